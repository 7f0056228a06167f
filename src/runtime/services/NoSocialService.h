/*
 * Gives callers a social service to hold where the platform has none; Services picks it for every
 * kind but Simulated. login() and the share calls raise no event, so code that waits for a result
 * should ask supported() first.
 */
#pragma once

#include "runtime/services/SocialService.h"

namespace rt::services {

// No social sharing on this platform: unsupported, and every call does nothing.
class NoSocialService final : public SocialService {
public:
    bool supported() const override { return false; }
    bool networkSupported() const override { return false; }
    void initNetwork(const std::string&, const std::string&) override {}
    // Stays false after login() too, as no state is kept here.
    bool loggedIn() const override { return false; }
    void login() override {}
    void openPage(const std::string&) override {}
    void shareDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&) override {}
    void postPhoto(const std::filesystem::path&, const std::string&) override {}
    bool shareSheetAvailable() const override { return false; }
    void shareSheet(const std::string&, const std::string&, const std::filesystem::path&) override {}
};

}  // namespace rt::services
