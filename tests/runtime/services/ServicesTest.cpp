/*
 * Checks the set of platform services in its two forms: switched off, where calls are accepted and
 * nothing follows, and simulated, where calls are logged and events can be posted by hand. The
 * fixture connects one listener to ads, billing and social, and they write into a shared list of
 * strings, so that a test can compare what arrived and in which order. Events wait until the app
 * steps a frame, so a test first acts, then runs frames, then looks at the list.
 */
#include "runtime/services/Services.h"

#include "runtime/app/App.h"
#include "runtime/services/AdConnector.h"
#include "runtime/services/BillingService.h"
#include "runtime/services/EmailComposer.h"
#include "runtime/services/SimAdConnector.h"
#include "runtime/services/SimBillingService.h"
#include "runtime/services/SimEmailComposer.h"
#include "runtime/services/SimSocialService.h"
#include "runtime/services/SocialService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rt::services {
namespace {

class ServicesTest : public ::testing::Test {
protected:
    static Options options(const char* services) {
        Options o;
        o.headless = true;
        o.services = services;
        return o;
    }

    // Listens to every connector, writing "kind:event:detail" per delivered event.
    void listen(Services& s) {
        // The three handlers append to one list, which keeps the order of delivery across
        // services. The connections are stored in the fixture because they have to outlast this
        // method.
        m_connections.push_back(s.ads().onEvent([this](const AdEvent& e) {
            m_events.push_back(std::string("ad:") + adEventName(e.type) + ":" + adFamilyName(e.family) + ":" + e.text);
        }));
        m_connections.push_back(s.billing().onEvent([this](const BillingEvent& e) {
            m_events.push_back(std::string("billing:") + billingEventName(e.type) + ":" + e.productId);
        }));
        m_connections.push_back(s.social().onEvent([this](const SocialEvent& e) {
            m_events.push_back(std::string("share:") + socialEventName(e.type) + ":" + e.text);
        }));
    }
    // Stepping the app is what delivers queued events; without it the list stays empty.
    void frames(int n) {
        for (int i = 0; i < n; ++i) m_app.step();
    }

    App m_app{options("")};
    std::vector<Connection> m_connections;
    std::vector<std::string> m_events;
};

TEST_F(ServicesTest, kind_follows_the_option_and_the_latest_is_current) {
    EXPECT_EQ(Services::kindFor(options("sim")), Services::Kind::Simulated);
    EXPECT_EQ(Services::kindFor(options("none")), Services::Kind::None);
    // An empty option counts as off, the same as "none".
    EXPECT_EQ(Services::kindFor(options("")), Services::Kind::None);
    auto none = Services::create(options(""));
    EXPECT_EQ(&Services::current(), none.get());
    {
        // A newer set takes over as the current one, and when it is destroyed at the end of the
        // block the earlier set is current again.
        Services sim(Services::Kind::Simulated);
        EXPECT_EQ(&Services::current(), &sim);
    }
    EXPECT_EQ(&Services::current(), none.get());
}

TEST_F(ServicesTest, none_is_off_and_answers_nothing) {
    Services s(Services::Kind::None);
    listen(s);
    EXPECT_FALSE(s.ads().available());
    EXPECT_FALSE(s.billing().available());
    EXPECT_FALSE(s.social().supported());
    EXPECT_FALSE(s.social().networkSupported());
    EXPECT_FALSE(s.social().shareSheetAvailable());
    EXPECT_FALSE(s.email().available());
    EXPECT_EQ(s.simAds(), nullptr);
    EXPECT_EQ(s.simBilling(), nullptr);

    // With the services off, these calls must be harmless: no event, no purchase in the inventory
    // and no login, even after several frames in which a late answer could have come.
    s.ads().prepareHelper("Too Tired!", "a", "b", "c", false);
    s.ads().show(AdFamily::Helper, "", "");
    s.billing().start("key");
    s.billing().purchase("coins1000");
    s.billing().consume("coins1000");
    s.social().login();
    s.social().shareDialog("t", "x", "l", "k", "p");
    s.email().compose("a@b.c", "s", "b");
    frames(5);
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(s.billing().inventory().empty());
    EXPECT_FALSE(s.social().loggedIn());
    // The summary holds the kind alone, with no sections for the separate services.
    EXPECT_EQ(s.summary().dump(), R"({"kind":"none"})");
}

TEST_F(ServicesTest, simulated_events_arrive_on_the_next_frame_never_inside_the_call) {
    Services s(Services::Kind::Simulated);
    listen(s);
    SimAdConnector& ads = *s.simAds();
    SimBillingService& billing = *s.simBilling();
    SimSocialService& social = *s.simSocial();

    ads.post({AdEvent::Type::Ready, AdFamily::Neutral, "box"});
    billing.post({BillingEvent::Type::PurchaseSucceeded, "gems50"});
    social.post({SocialEvent::Type::LoggedIn, ""});
    // State waits together with the event. Posting a purchase or a login changes neither the
    // inventory nor loggedIn until the frame that delivers it, so a handler and a later query
    // agree.
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(billing.inventory().empty());
    EXPECT_FALSE(social.loggedIn());
    frames(1);
    // One frame delivers all three, in the order they were posted.
    EXPECT_EQ(m_events,
              (std::vector<std::string>{"ad:ready:neutral:box", "billing:success:gems50", "share:logged-in:"}));
    EXPECT_EQ(billing.inventory(), std::vector<std::string>{"gems50"});
    EXPECT_TRUE(social.loggedIn());

    // Consuming answers by itself: consumed when owned, else failed.
    m_events.clear();
    // gems50 was bought above and coins1000 was not, so one call takes each path. Both answers
    // come on the same frame, in call order.
    billing.consume("gems50");
    billing.consume("coins1000");
    EXPECT_TRUE(m_events.empty());
    frames(1);
    EXPECT_EQ(m_events, (std::vector<std::string>{"billing:consumed:gems50", "billing:consume-failed:coins1000"}));
    EXPECT_TRUE(billing.inventory().empty());

    // With auto-consume off the result waits to be posted.
    m_events.clear();
    billing.setAutoConsume(false);
    // gems50 is no longer owned, so with auto-consume on this would have answered consume-failed;
    // an empty list therefore shows that the answer is held back.
    billing.consume("gems50");
    frames(3);
    EXPECT_TRUE(m_events.empty());
    frames(1);
    // The log counts calls, not answers: two from before and the unanswered one.
    EXPECT_EQ(billing.log().count("consume"), 3u);
}

TEST_F(ServicesTest, simulated_calls_are_recorded_for_the_dump) {
    Services s(Services::Kind::Simulated);
    s.ads().prepareHelper("Too Tired!", "Restore energy to keep going!", "Restore Energy", "Tap to get refreshments!",
                          false);
    s.ads().show(AdFamily::Helper, "", "f1");
    s.ads().reportLeaveGameState();
    s.ads().reportEnterGameState("Playing", false);
    s.ads().suspendAds(-1);
    // The key is logged by its length, so the dump shows "392 characters" in place of the text.
    // The search for "KKKK" further down makes sure that no part of it appears elsewhere in the
    // dump.
    s.billing().start(std::string(392, 'K'));
    s.billing().purchase("coins4000");
    s.social().postPhoto("/tmp/shot.jpg", "Take a look");
    s.email().compose("support@example.org", "Hello", "Body");

    EXPECT_EQ(s.simAds()->lastShown(), AdFamily::Helper);
    EXPECT_EQ(s.simAds()->prepared(AdFamily::Helper).front(), "Too Tired!");
    // A family that was not prepared gives an empty list.
    EXPECT_TRUE(s.simAds()->prepared(AdFamily::Success).empty());
    EXPECT_EQ(s.simAds()->suspendedHours(), -1);
    EXPECT_TRUE(s.simBilling()->started());

    Json j = s.summary();
    // A path that does not exist yields "<absent>", so a wrong path fails as a readable mismatch
    // and not as a null pointer access.
    auto text = [&](const char* path) {
        const Json* v = j.path(path);
        return v ? v->scalarText() : std::string("<absent>");
    };
    EXPECT_EQ(text("kind"), "sim");
    EXPECT_EQ(text("ads.calls.0.call"), "prepareHelper");
    // Arguments are logged as text in call order, so the fifth one, a bool, reads "false".
    EXPECT_EQ(text("ads.calls.0.args.4"), "false");
    EXPECT_EQ(text("ads.calls.1.args.0"), "helper");
    EXPECT_EQ(text("ads.calls.1.args.2"), "f1");
    EXPECT_EQ(text("ads.gameState"), "Playing");
    EXPECT_EQ(text("ads.overlaysAllowed"), "false");
    EXPECT_EQ(text("ads.lastShown"), "helper");
    // The entry exists with a null value for an unprepared family, which differs from "<absent>".
    EXPECT_EQ(text("ads.prepared.success"), "null");
    EXPECT_EQ(text("ads.suspendedHours"), "-1");
    EXPECT_EQ(text("billing.calls.0.args.0"), "392 characters");
    EXPECT_EQ(j.dump().find("KKKK"), std::string::npos);
    EXPECT_EQ(text("billing.calls.1.args.0"), "coins4000");
    EXPECT_EQ(text("social.calls.0.args.0"), "/tmp/shot.jpg");
    EXPECT_EQ(text("social.loggedIn"), "false");
    EXPECT_EQ(text("email.calls.0.args.1"), "Hello");
}

TEST_F(ServicesTest, an_event_queued_for_a_destroyed_connector_is_dropped) {
    {
        // Two events are still queued when this block ends: the posted grant and the automatic
        // answer to the consume. The connectors die first, and the frames afterwards must neither
        // deliver those events nor touch the destroyed objects. The listeners' connections outlive
        // the connectors too, and are dropped only once those are gone.
        Services s(Services::Kind::Simulated);
        listen(s);
        s.simAds()->post({AdEvent::Type::Granted, AdFamily::Helper, ""});
        s.simBilling()->consume("coins1000");
    }
    m_connections.clear();
    frames(2);
    EXPECT_TRUE(m_events.empty());
}

}  // namespace
}  // namespace rt::services
