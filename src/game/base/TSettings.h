#pragma once

#include <string>
#include <string_view>

namespace game {

// The deployment settings of data/settings.xml, read by position, and the two flags of
// the remote settings document. Every value is kept as the text it reads.
class TSettings {
public:
    // Product
    static inline std::string Name, Version, packageName, textureSize, embedAssets, encryptAssets, handleDeactivate;
    // Publishing
    static inline std::string platform, publisher, networkAds, externalAds;
    // Debug
    static inline std::string showStats, trainingMode;
    // Support
    static inline std::string devName, devWeb, devSupport;
    // Deployment (our own group after the shipped ones; read by element name)
    static inline std::string remoteSettingsUrl, serverClockUrl;
    // The platform services' keys and addresses, handed to the services facade; the billing
    // key is a secret of the build and is never logged or dumped.
    static inline std::string billingPublicKey, socialAppId, socialPageId, shareLink, sharePicture;
    static inline std::string debugProfileNames = "GrAbEvErY,PaNtHeRkItEs";
    // Remote settings document
    static inline bool testingMode = false;
    static inline bool debugMode = false;

    // Parses the settings text, copies the values by position and hands the publisher to
    // the services facade. False (and a reason) when the text does not parse; the values
    // are then left as they were.
    [[nodiscard]] static bool readXML(std::string_view text, std::string* error = nullptr);
    // Both remote flags false, then the remote document is requested (when an https address
    // is set; any other address is refused with a log line).
    static void initSetting();
    static bool isHttps(std::string_view url);
    // The largest remote document read.
    static constexpr std::size_t kRemoteLimit = 64 * 1024;
    // Applies the remote document's text: children 0 and 1 set testingMode and debugMode.
    static void readRemote(std::string_view text);

    // Only the exact text "true" counts as true.
    static bool isTrue(const std::string& s) { return s == "true"; }
    static void reset();
};

}  // namespace game
