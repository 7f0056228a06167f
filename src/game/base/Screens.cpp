/*
 * Holds the screen registry, built from the table on first use and built anew by the first
 * getInstance() after a reset().
 */
#include "game/base/Screens.h"

#include "game/base/ScreenBase.h"

namespace game {
namespace {
std::unique_ptr<Screens>& instance() {
    static std::unique_ptr<Screens> s;
    return s;
}
}  // namespace

Screens::Screens() {
    for (const ScreenClass& line : screenTable()) m_screens.push_back(line.make());
}

// Defined here because destroying the screens needs the full ScreenBase type, which the header
// only declares.
Screens::~Screens() = default;

Screens& Screens::getInstance() {
    auto& s = instance();
    if (!s) s.reset(new Screens());
    return *s;
}

void Screens::reset() {
    instance().reset();
    currentSceneID = ScreenId::LOADINGSCREEN_ID;
}

ScreenBase* Screens::byId(ScreenId id) const {
    for (const auto& s : m_screens)
        if (s->id == id) return s.get();
    return nullptr;
}

}  // namespace game
