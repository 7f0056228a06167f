#pragma once

#include "runtime/services/EmailComposer.h"

namespace rt::services {

// No e-mail composer on this platform.
class NoEmailComposer final : public EmailComposer {
public:
    bool available() const override { return false; }
    void compose(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace rt::services
