#include "game/utilities/WrapperClass.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "runtime/core/Log.h"
#include "runtime/core/Signal.h"
#include "runtime/services/AdConnector.h"
#include "runtime/services/BillingService.h"
#include "runtime/services/Services.h"

#include <algorithm>
#include <array>
#include <vector>

namespace game {
namespace {

using rt::services::BillingEvent;

constexpr std::array<WrapperClass::Product, 12> kProducts{{
    {"coins1000", 1000, 0, false},
    {"coins4000", 4000, 0, false},
    {"coins10000", 10000, 0, true},
    {"coins20000", 20000, 0, true},
    {"coins50000", 50000, 0, true},
    {"coins100000", 100000, 0, true},
    {"gems10", 0, 10, false},
    {"gems25", 0, 25, false},
    {"gems50", 0, 50, true},
    {"gems100", 0, 100, true},
    {"gems150", 0, 150, true},
    {"gems500", 0, 500, true},
}};

rt::services::BillingService* billing() {
    auto* s = rt::services::Services::find();
    return s ? &s->billing() : nullptr;
}

rt::Connection& billingLink() {
    static rt::Connection link;
    return link;
}

// The consumptions asked for and not yet answered, one entry per request: only these are
// credited, so a consumed report nobody asked for (or a second one) credits nothing.
std::vector<std::string>& consuming() {
    static std::vector<std::string> c;
    return c;
}

bool takeConsuming(const std::string& productId) {
    auto& c = consuming();
    auto it = std::find(c.begin(), c.end(), productId);
    if (it == c.end()) return false;
    c.erase(it);
    return true;
}

}  // namespace

const WrapperClass::Product* WrapperClass::findProduct(std::string_view id) {
    for (const Product& p : kProducts)
        if (p.id == id) return &p;
    return nullptr;
}

void WrapperClass::startBilling() {
    auto* b = billing();
    if (!b) return;
    billingLink() = b->onEvent([](const BillingEvent& e) { onBillingEvent(e); });
    b->start(billingPublicKey);
}

void WrapperClass::resetBilling() {
    billingLink().disconnect();
    consuming().clear();
}

void WrapperClass::PurchaseItem(const std::string& productId) {
    if (!servicesOn()) return;
    if (!findProduct(productId)) {
        rt::Log::warning("purchase: no product " + productId);
        return;
    }
    if (auto* b = billing()) b->purchase(productId);
}

void WrapperClass::ConsumeItem(const std::string& productId) {
    if (!servicesOn()) return;
    auto* b = billing();
    if (!b) return;
    consuming().push_back(productId);
    b->consume(productId);
}

void WrapperClass::consumePendingPurchases() {
    if (!servicesOn()) return;
    auto* b = billing();
    // Without a profile the credit would have nowhere to go: the store keeps the purchase.
    if (!b || TSaveData::currentSlot() < 0) return;
    std::vector<std::string> asked = consuming();
    for (const std::string& id : b->inventory()) {
        // One already being consumed is answered by its own request.
        if (auto it = std::find(asked.begin(), asked.end(), id); it != asked.end()) {
            asked.erase(it);
            continue;
        }
        if (!findProduct(id)) continue;  // not one of ours: left alone
        rt::Log::info("purchase: consuming " + id + ", bought earlier and never credited");
        ConsumeItem(id);
    }
}

void WrapperClass::onBillingEvent(const BillingEvent& e) {
    if (!servicesOn()) return;
    switch (e.type) {
        case BillingEvent::Type::PurchaseSucceeded:
            // A product the game cannot credit stays with the store rather than being used up.
            if (findProduct(e.productId))
                ConsumeItem(e.productId);
            else
                rt::Log::warning("purchase: bought an unknown product " + e.productId + "; not consumed");
            break;
        case BillingEvent::Type::ConsumeSucceeded:
            if (takeConsuming(e.productId)) onConsumed(e.productId);
            break;
        case BillingEvent::Type::ConsumeFailed:
            // Stays owned and uncredited; the next start consumes it.
            (void)takeConsuming(e.productId);
            rt::Log::info("purchase: consuming " + e.productId + " failed");
            break;
        case BillingEvent::Type::PurchaseFailed: rt::Log::info("purchase: " + e.productId + " failed"); break;
        case BillingEvent::Type::NotSupported: rt::Log::info("purchase: the store is not supported here"); break;
    }
}

void WrapperClass::onConsumed(const std::string& productId) {
    const Product* p = findProduct(productId);
    if (!p) return;
    if (p->coins) TGlobalClass::setTotalCoins(p->coins);
    if (p->gems) TGlobalClass::setTotalGems(p->gems);
    TPlayerData::save();
    if (p->suspendsAds)
        if (auto* s = rt::services::Services::find()) s->ads().suspendAds(-1);
}

}  // namespace game
