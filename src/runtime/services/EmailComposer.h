#pragma once

#include <string>

namespace rt::services {

// The platform's e-mail composer: opens a prepared message for the player to send.
class EmailComposer {
public:
    virtual ~EmailComposer() = default;
    virtual bool available() const = 0;
    virtual void compose(const std::string& to, const std::string& subject, const std::string& body) = 0;
};

}  // namespace rt::services
