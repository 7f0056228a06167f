/*
 * Fills a set of static text settings from one XML document and two flags from a second,
 * downloaded one. readXML comes first, since it supplies the address that initSetting fetches; the
 * reply arrives in a callback, where readRemote sets the flags and they are then copied to
 * WrapperClass. Because the state is static, all users share one set of values, and reset returns
 * it to its defaults.
 */
#include "game/base/TSettings.h"

#include "game/utilities/WrapperClass.h"
#include "runtime/core/Log.h"
#include "runtime/core/Strings.h"
#include "runtime/net/HttpClient.h"
#include "runtime/xml/XmlDocument.h"

#include <vector>

namespace game {
namespace {

// Indexes count from 0, so (groups, 2, 1) is the second child of the third group. A missing group
// or child gives empty text instead of a read past the end.
std::string textAt(const std::vector<rt::XmlElement>& groups, std::size_t g, std::size_t e) {
    if (g >= groups.size()) return {};
    auto items = groups[g].children();
    if (e >= items.size()) return {};
    return items[e].text();
}

}  // namespace

bool TSettings::readXML(std::string_view text, std::string* error) {
    auto doc = rt::XmlDocument::parse(text, 0, error);
    if (!doc) return false;
    auto groups = doc->root().children();
    // Position alone decides the target, so an element inserted into one of the first four groups
    // shifts those after it.
    Name = textAt(groups, 0, 0);
    Version = textAt(groups, 0, 1);
    packageName = textAt(groups, 0, 2);
    textureSize = textAt(groups, 0, 3);
    embedAssets = textAt(groups, 0, 4);
    encryptAssets = textAt(groups, 0, 5);
    handleDeactivate = textAt(groups, 0, 6);
    platform = textAt(groups, 1, 0);
    publisher = textAt(groups, 1, 1);
    networkAds = textAt(groups, 1, 2);
    externalAds = textAt(groups, 1, 3);
    showStats = textAt(groups, 2, 0);
    trainingMode = textAt(groups, 2, 1);
    devName = textAt(groups, 3, 0);
    devWeb = textAt(groups, 3, 1);
    devSupport = textAt(groups, 3, 2);
    WrapperClass::Publisher = publisher;
    // Our own deployment values sit after the shipped groups and are found by name.
    remoteSettingsUrl.clear();
    serverClockUrl.clear();
    debugProfileNames = "GrAbEvErY,PaNtHeRkItEs";
    // Cleared before the group is looked for, so a second read without it keeps nothing of the
    // first.
    billingPublicKey = socialAppId = socialPageId = shareLink = sharePicture = {};
    if (groups.size() > 4) {
        auto d = groups[4];
        remoteSettingsUrl = d.child("RemoteSettingsUrl").text();
        serverClockUrl = d.child("ServerClockUrl").text();
        if (d.child("DebugProfiles")) debugProfileNames = d.child("DebugProfiles").text();
        billingPublicKey = d.child("BillingPublicKey").text();
        socialAppId = d.child("SocialAppId").text();
        socialPageId = d.child("SocialPageId").text();
        shareLink = d.child("ShareLink").text();
        sharePicture = d.child("SharePicture").text();
    }
    // Outside the branch, so the facade's copies are emptied as well when the group is absent.
    WrapperClass::billingPublicKey = billingPublicKey;
    WrapperClass::socialAppId = socialAppId;
    WrapperClass::socialPageId = socialPageId;
    WrapperClass::shareLink = shareLink;
    WrapperClass::sharePicture = sharePicture;
    return true;
}

bool TSettings::isHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // The bare scheme is 8 characters and is refused; at least one character must follow it.
    if (url.size() <= scheme.size()) return false;
    return rt::equalsIgnoreCase(url.substr(0, scheme.size()), scheme);
}

void TSettings::initSetting() {
    testingMode = false;
    debugMode = false;
    // No address configured: the document counts as unreachable and both flags stay false.
    auto* http = rt::net::HttpClient::find();
    if (remoteSettingsUrl.empty() || !http) return;
    // The document switches the services' test mode: only a server that proves who it is may.
    if (!isHttps(remoteSettingsUrl)) {
        rt::Log::warning("remote settings: " + remoteSettingsUrl + " is not an https address; not fetched");
        return;
    }
    rt::net::HttpRequest request;
    request.url = remoteSettingsUrl;
    request.timeoutSeconds = 20;
    request.maxBodyBytes = kRemoteLimit;
    http->get(request, [](const rt::net::HttpResponse& response) {
        if (!response.ok() || !response.success()) return;  // ignored: the game never waits for it
        // When the body does not parse, readRemote leaves the flags alone and the copies below
        // pass on their current values.
        readRemote(response.body);
        WrapperClass::testingMode = testingMode;
        WrapperClass::debugMode = debugMode;
    });
}

void TSettings::readRemote(std::string_view text) {
    std::string error;
    auto doc = rt::XmlDocument::parse(text, kRemoteLimit, &error);
    if (!doc) {
        rt::Log::info("remote settings ignored: " + error);
        return;
    }
    auto flags = doc->root().children();
    // Each flag is set only if its child exists: a single child "true" turns testingMode on and
    // leaves debugMode as it was. "True" or "1" gives false.
    if (flags.size() > 0) testingMode = flags[0].text() == "true";
    if (flags.size() > 1) debugMode = flags[1].text() == "true";
}

void TSettings::reset() {
    Name = Version = packageName = textureSize = embedAssets = encryptAssets = handleDeactivate = {};
    platform = publisher = networkAds = externalAds = {};
    showStats = trainingMode = devName = devWeb = devSupport = {};
    remoteSettingsUrl = serverClockUrl = {};
    billingPublicKey = socialAppId = socialPageId = shareLink = sharePicture = {};
    // The same default stands in readXML and in the header; all three change together.
    debugProfileNames = "GrAbEvErY,PaNtHeRkItEs";
    testingMode = debugMode = false;
}

}  // namespace game
