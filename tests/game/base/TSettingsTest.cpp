/*
 * Covers how the settings document is parsed and how the remote document switches the testing and
 * debug flags. Shipped values are taken by element position, deployment values by name, and remote
 * flags from the first two children whatever their names. Results land in static members of
 * TSettings, some of them copied on to WrapperClass, so the fixture resets both classes around
 * each test. The remote tests first feed text straight to readRemote, then go through initSetting
 * with a fake HTTP client that delivers its answer on poll.
 */
#include "game/base/TSettings.h"

#include "game/utilities/WrapperClass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps the given Product children in a complete document. Both arguments are inserted as raw XML
// without escaping, and extra lands after Support, behind the groups that are read by position.
std::string settingsXml(const std::string& product, const std::string& extra = {}) {
    return "<?xml version=\"1.0\"?>\n<Settings xmlns=\"urn:any\">\n"
           "  <Product>" +
           product +
           "</Product>\n"
           "  <Publishing><Platform>Other</Platform><Publisher>NONE</Publisher><NetworkAds>NONE</NetworkAds>"
           "<ExternalAds>NONE</ExternalAds></Publishing>\n"
           "  <Debug><ShowStats>false</ShowStats><TrainingMode>false</TrainingMode></Debug>\n"
           "  "
           "<Support><DevName>Dev</DevName><DevWebsite>web</DevWebsite><DevSupport>help@example.org</DevSupport></"
           "Support>\n" +
           extra + "</Settings>\n";
}

// The comment node between Name and Version would shift every later value if it were counted as a
// child. The capital in True is deliberate, since the flag test depends on it.
const std::string kProduct =
    "<Name>Brindlewick 2</Name><!-- comments are not children --><Version>1.0.6b</Version>"
    "<PackageName>pkg</PackageName><TextureSize>hd</TextureSize><EmbedAssets>false</EmbedAssets>"
    "<EncryptAssets>True</EncryptAssets><handleDeactivateEvent>true</handleDeactivateEvent>";

class TSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        game::TSettings::reset();
        game::WrapperClass::reset();
    }
    void TearDown() override {
        game::TSettings::reset();
        game::WrapperClass::reset();
    }
};

TEST_F(TSettingsTest, reads_values_by_position_only) {
    ASSERT_TRUE(game::TSettings::readXML(settingsXml(kProduct)));
    EXPECT_EQ(game::TSettings::Name, "Brindlewick 2");
    EXPECT_EQ(game::TSettings::Version, "1.0.6b");
    EXPECT_EQ(game::TSettings::textureSize, "hd");
    EXPECT_EQ(game::TSettings::encryptAssets, "True");
    EXPECT_FALSE(game::TSettings::isTrue(game::TSettings::encryptAssets));  // only exact "true"
    EXPECT_TRUE(game::TSettings::isTrue(game::TSettings::handleDeactivate));
    EXPECT_EQ(game::TSettings::publisher, "NONE");
    EXPECT_EQ(game::WrapperClass::Publisher, "NONE");  // handed over before the facade starts
    EXPECT_EQ(game::TSettings::devSupport, "help@example.org");

    // An element inserted before TextureSize shifts every later value by one.
    ASSERT_TRUE(game::TSettings::readXML(
        settingsXml("<Name>N</Name><Extra>x</Extra>" + kProduct.substr(kProduct.find("<Version>")))));
    // Extra takes the second place, where Version is read. PackageName then falls into the texture
    // size slot, and the false of EmbedAssets into the encryptAssets slot.
    EXPECT_EQ(game::TSettings::Version, "x");
    EXPECT_EQ(game::TSettings::textureSize, "pkg");
    EXPECT_EQ(game::TSettings::encryptAssets, "false");

    // A missing element leaves its field empty.
    ASSERT_TRUE(game::TSettings::readXML(settingsXml("<Name>N</Name>")));
    // The previous read left "pkg" here, so this also shows that a new read does not keep old
    // values.
    EXPECT_EQ(game::TSettings::textureSize, "");
}

TEST_F(TSettingsTest, deployment_values_are_read_by_name_after_the_shipped_groups) {
    ASSERT_TRUE(game::TSettings::readXML(settingsXml(kProduct,
                                                     "<Deployment><ServerClockUrl>http://127.0.0.1:1/</"
                                                     "ServerClockUrl><DebugProfiles></DebugProfiles></Deployment>")));
    EXPECT_EQ(game::TSettings::serverClockUrl, "http://127.0.0.1:1/");
    EXPECT_EQ(game::TSettings::remoteSettingsUrl, "");
    // An element that is present but empty clears the list, while a document without a Deployment
    // group falls back to the built-in names checked below.
    EXPECT_EQ(game::TSettings::debugProfileNames, "");
    ASSERT_TRUE(game::TSettings::readXML(settingsXml(kProduct)));
    EXPECT_EQ(game::TSettings::debugProfileNames, "GrAbEvErY,PaNtHeRkItEs");
}

TEST_F(TSettingsTest, broken_documents_are_refused) {
    std::string error;
    // The cases are an empty text, unclosed elements, plain text without markup, and a document
    // type that declares an entity. The last one is refused as a whole instead of having its
    // entity expanded.
    for (const char* bad :
         {"", "<Settings><Product>", "not xml", "<!DOCTYPE x [<!ENTITY e \"boom\">]><Settings>&e;</Settings>"}) {
        // Cleared for each document so that a message left by the previous one cannot satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(game::TSettings::readXML(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(TSettingsTest, remote_flags_need_the_exact_text_true) {
    // The first child sets testing and the second sets debug, independently: a first child of
    // "True" leaves testing false while debug still becomes true.
    struct Case {
        const char* doc;
        bool testing, debug;
    } cases[] = {
        {"<r><a>true</a><b>true</b></r>", true, true},
        {"<r><a>True</a><b>true</b></r>", false, true},
        {"<r><a>true</a></r>", true, false},  // fewer than two children
        {"<r/>", false, false},
        {"garbage", false, false},
    };
    for (const auto& c : cases) {
        // Starts both flags at false, so a row cannot pass on values left by the row before it.
        game::TSettings::testingMode = game::TSettings::debugMode = false;
        game::TSettings::readRemote(c.doc);
        EXPECT_EQ(game::TSettings::testingMode, c.testing) << c.doc;
        EXPECT_EQ(game::TSettings::debugMode, c.debug) << c.doc;
    }
}

}  // namespace

#include "runtime/net/FakeHttpClient.h"

namespace {

TEST_F(TSettingsTest, the_remote_document_arrives_later_and_failures_leave_the_flags_false) {
    struct Case {
        const char* name;
        const char* url;
        bool reachable;
        const char* body;
        bool testing, debug;
        // How many requests must reach the client. This separates an address that was refused,
        // with 0, from a fetch that was tried and failed, with 1.
        std::size_t requests;
    } cases[] = {
        {"no address", "", true, "<r><a>true</a><b>true</b></r>", false, false, 0},
        {"unreachable", "https://127.0.0.1:9/remote.xml", false, "", false, false, 1},
        {"one child", "https://127.0.0.1:9/remote.xml", true, "<r><a>true</a></r>", true, false, 1},
        {"capital True", "https://127.0.0.1:9/remote.xml", true, "<r><a>True</a><b>true</b></r>", false, true, 1},
        {"both", "HTTPS://127.0.0.1:9/remote.xml", true, "<r><x>true</x><y>true</y></r>", true, true, 1},
        // Plain http, or no scheme at all, is never fetched.
        {"http refused", "http://127.0.0.1:9/remote.xml", true, "<r><a>true</a><b>true</b></r>", false, false, 0},
        {"no scheme", "127.0.0.1:9/remote.xml", true, "<r><a>true</a><b>true</b></r>", false, false, 0},
        {"scheme only", "https://", true, "<r><a>true</a><b>true</b></r>", false, false, 0},
    };
    for (const auto& c : cases) {
        // A fresh client per row starts the request count at zero. It has to exist before
        // initSetting, which is not handed the client.
        rt::net::FakeHttpClient http;
        game::WrapperClass::reset();
        game::TSettings::remoteSettingsUrl = c.url;
        // The unreachable row gets no answer prepared, so its request fails.
        if (c.reachable) http.respond("", rt::net::FakeHttpClient::answer(200, {}, c.body));
        game::TSettings::initSetting();
        // TSettings is not reset between rows, and the "one child" row leaves testingMode true.
        // The next row therefore also needs the old flag to be cleared before this check.
        EXPECT_FALSE(game::TSettings::testingMode) << c.name;  // never inside the call
        http.poll();
        EXPECT_EQ(http.requests().size(), c.requests) << c.name;
        EXPECT_EQ(game::TSettings::testingMode, c.testing) << c.name;
        EXPECT_EQ(game::TSettings::debugMode, c.debug) << c.name;
        EXPECT_EQ(game::WrapperClass::testingMode, c.testing) << c.name;
    }
    game::WrapperClass::reset();
}

}  // namespace
