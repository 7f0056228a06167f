/*
 * Runs text scripts through the harness and checks that the ad, billing and share commands reach
 * the simulated services and come back as events. A command posts an event, the app runs a frame,
 * and the listener connected by the test notes what arrived, sometimes calling back into the
 * service as a game would. The same activity is then read from the harness state dump. Commands
 * must be installed on the harness before a script can use them.
 */
#include "runtime/services/ServiceCommands.h"

#include "runtime/app/App.h"
#include "runtime/harness/Harness.h"
#include "runtime/harness/Script.h"
#include "runtime/services/AdConnector.h"
#include "runtime/services/BillingService.h"
#include "runtime/services/Services.h"
#include "runtime/services/SimAdConnector.h"
#include "runtime/services/SocialService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt::services {
namespace {

class ServiceCommandsTest : public ::testing::Test {
protected:
    static Options simulated() {
        Options o;
        o.headless = true;
        o.services = "sim";
        return o;
    }

    // Runs the script under the name "test", which is the prefix of reported error positions.
    // Stderr is captured around the run and kept in m_stderr, so that a failed check can print the
    // script's own message; a later run overwrites it.
    int run(const std::string& script) {
        testing::internal::CaptureStderr();
        int status = m_harness.runCommands(harness::parseScript(script), "test");
        m_stderr = testing::internal::GetCapturedStderr();
        return status;
    }

    // The order of these members matters: the app is built from the options and the harness from
    // the app, and members are constructed in the order they are declared.
    Options m_options = simulated();
    App m_app{m_options};
    harness::Harness m_harness{m_app};
    std::unique_ptr<Services> m_services = Services::create(m_options);
    std::string m_stderr;
};

TEST_F(ServiceCommandsTest, a_script_drives_a_simulated_advertisement) {
    installHarnessCommands(m_harness, *m_services);
    // A stand-in for the game's facade: prepares, shows when ready, grants.
    std::vector<std::string> seen;
    // Showing from inside the Ready handler matters to the script below: "ad granted" and "ad
    // dismissed" name no family, and their events carry that of the last ad shown, here helper.
    Connection c = m_services->ads().onEvent([&](const AdEvent& e) {
        seen.push_back(std::string(adEventName(e.type)) + " " + adFamilyName(e.family) + " " + e.text);
        if (e.type == AdEvent::Type::Ready) m_services->ads().show(e.family, "", e.text);
    });
    m_services->ads().prepareHelper("Too Tired!", "Restore energy to keep going!", "Restore Energy",
                                    "Tap to get refreshments!", false);

    const std::uint64_t before = m_app.frameCount();
    ASSERT_EQ(run("ad ready helper level two\n"
                  "ad granted\n"
                  "ad dismissed\n"
                  "ad failed neutral\n"),
              0)
        << m_stderr;
    EXPECT_EQ(seen, (std::vector<std::string>{"ready helper level two", "granted helper ", "dismissed helper ",
                                              "failed neutral "}));
    EXPECT_EQ(m_app.frameCount() - before, 4u);  // each command ran its frame
    // The words after the family form one text, spaces included, which the handler passed on to
    // show.
    EXPECT_EQ(m_services->simAds()->log().last("show")->args, (std::vector<std::string>{"helper", "", "level two"}));

    Json state = m_harness.stateDump();
    // Call 0 is prepareHelper, so the show made by the handler is call 1.
    ASSERT_NE(state.path("services.ads.calls.1.call"), nullptr);
    EXPECT_EQ(state.path("services.ads.calls.1.call")->scalarText(), "show");
    EXPECT_EQ(run("expect-field services.ads.lastShown helper\n"), 0) << m_stderr;
}

TEST_F(ServiceCommandsTest, billing_and_share_commands_post_their_events) {
    installHarnessCommands(m_harness, *m_services);
    std::vector<std::string> seen;
    Connection b = m_services->billing().onEvent([&](const BillingEvent& e) {
        seen.push_back(std::string(billingEventName(e.type)) + " " + e.productId);
        // The answer to this consume does not come within the call but on a following frame, which
        // the script's "frames 1" provides before the next billing command.
        if (e.type == BillingEvent::Type::PurchaseSucceeded) m_services->billing().consume(e.productId);
    });
    Connection s = m_services->social().onEvent(
        [&](const SocialEvent& e) { seen.push_back(std::string(socialEventName(e.type)) + " " + e.text); });
    ASSERT_EQ(run("billing success coins1000\n"
                  "frames 1\n"
                  "billing failure gems10\n"
                  "share finished\n"
                  "share logged-in\n"),
              0)
        << m_stderr;
    EXPECT_EQ(seen, (std::vector<std::string>{"success coins1000", "consumed coins1000", "failure gems10", "finished ",
                                              "logged-in "}));
    EXPECT_TRUE(m_services->social().loggedIn());
}

TEST_F(ServiceCommandsTest, bad_commands_stop_the_script) {
    installHarnessCommands(m_harness, *m_services);
    const char* bad[] = {
        "ad\n",
        "ad exploded\n",
        "ad ready\n",
        "ad granted\n",  // nothing was shown yet
        "billing success\n",
        "billing refund coins1000\n",
        "billing auto-consume maybe\n",
        "share liked\n",
    };
    // A script that fails returns 1 and reports its name and line, so these one-line scripts
    // report "test:1:".
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        EXPECT_EQ(run(line), 1);
        EXPECT_NE(m_stderr.find("test:1:"), std::string::npos) << m_stderr;
    }

    // Installing again on the same harness makes both the commands and the state dump follow the
    // new services. With the services off, the command fails and its message names the option that
    // turns on the simulation.
    Services none(Services::Kind::None);
    installHarnessCommands(m_harness, none);
    EXPECT_EQ(run("ad ready helper\n"), 1);
    EXPECT_NE(m_stderr.find("--services sim"), std::string::npos) << m_stderr;
    EXPECT_EQ(m_harness.stateDump().path("services.kind")->scalarText(), "none");
}

}  // namespace
}  // namespace rt::services
