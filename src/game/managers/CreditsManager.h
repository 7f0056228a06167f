#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"

#include <memory>

namespace rt {
class TextureAtlas;
}

namespace game {

// The credits overlay of the main menu: a dark veil with the studio's people, its logo and
// the version line. A touch that begins anywhere on it removes and disposes it.
class CreditsManager : public rt::Container {
public:
    // The logo comes from the given atlas (the main menu's), when it has one.
    static std::shared_ptr<CreditsManager> create(const std::shared_ptr<rt::TextureAtlas>& atlas);

protected:
    CreditsManager() = default;

private:
    void build(const std::shared_ptr<rt::TextureAtlas>& atlas);
    rt::Connection m_touch;
};

}  // namespace game
