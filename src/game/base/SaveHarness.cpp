#include "game/base/SaveHarness.h"

#include "game/PlayerProfiles.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "runtime/harness/Harness.h"
#include "runtime/store/StoreDatabase.h"

#include <cmath>
#include <memory>

namespace game {

namespace {

rt::Json toJson(const rt::Value& v) {
    switch (v.kind()) {
        case rt::Value::Kind::Undefined:
        case rt::Value::Kind::Null: return rt::Json();
        case rt::Value::Kind::Bool: return rt::Json(v.toBool());
        case rt::Value::Kind::Int: return rt::Json(static_cast<int>(v.toInt()));
        case rt::Value::Kind::Double: return std::isfinite(v.toNumber()) ? rt::Json(v.toNumber()) : rt::Json();
        case rt::Value::Kind::String: return rt::Json(*v.asString());
        case rt::Value::Kind::Date: return rt::Json(v.asDate()->ms);
        case rt::Value::Kind::Array: {
            rt::Json a = rt::Json::array();
            for (const rt::Value& e : *v.asArray()) a.push(toJson(e));
            return a;
        }
        case rt::Value::Kind::Object: {
            rt::Json o = rt::Json::object();
            for (const auto& [key, e] : *v.asObject()) o.set(key, toJson(e));
            return o;
        }
    }
    return rt::Json();
}

template <typename Class>
rt::Json fieldsOf() {
    rt::Json o = rt::Json::object();
    for (const std::string& name : Class::fieldNames()) o.set(name, toJson(Class::fieldValue(name)));
    return o;
}

rt::Json globalState() {
    const TGlobalClass::State& s = TGlobalClass::state();
    rt::Json o = rt::Json::object();
    o.set("arcadeMode", s.arcadeMode);
    o.set("extrasMode", s.extrasMode);
    o.set("HOisQuest", s.HOisQuest);
    o.set("HOGameMode", s.HOGameMode);
    o.set("HOSearchMode", s.HOSearchMode);
    o.set("HODifficulty", s.HODifficulty);
    o.set("M3GameMode", s.M3GameMode);
    o.set("localTime", s.localTime && std::isfinite(*s.localTime) ? rt::Json(*s.localTime) : rt::Json());
    o.set("serverTime", s.serverTime && std::isfinite(*s.serverTime) ? rt::Json(*s.serverTime) : rt::Json());
    o.set("currentMusicPlaying", s.currentMusicPlaying);
    o.set("minimized", s.minimized);
    o.set("desktopVersion", s.desktopVersion);
    o.set("FlowerHarvestCooldown", s.FlowerHarvestCooldown);
    o.set("GetMaterialCooldown", s.GetMaterialCooldown);
    o.set("CleanAisleCooldown", s.CleanAisleCooldown);
    o.set("EnergyRefillCooldown", s.EnergyRefillCooldown);
    o.set("energyCost", s.energyCost);
    o.set("EnablePurchaseCoins", s.EnablePurchaseCoins);
    o.set("EnableCrossPromo", s.EnableCrossPromo);
    o.set("EnableMoregamesBtn", s.EnableMoregamesBtn);
    o.set("EnableHintParticle", s.EnableHintParticle);
    o.set("EnableFoundItemParticle", s.EnableFoundItemParticle);
    return o;
}

rt::Json storeJson(rt::Store& store) {
    rt::Json o = rt::Json::object();
    for (const std::string& key : store.keys())
        if (auto v = store.get(key)) o.set(key, toJson(*v));
    return o;
}

// The saves as a fresh connection reads them from the database file: what survives an exit now.
rt::Json saveDump() {
    rt::Json out = rt::Json::object();
    Global& g = Global::getInstance();
    std::unique_ptr<rt::StoreDatabase> db = g.database() ? rt::StoreDatabase::open(g.database()->file()) : nullptr;
    if (!db) {
        out.set("universal", rt::Json());
        out.set("profile", rt::Json());
        return out;
    }
    out.set("universal", storeJson(db->store(TGlobalClass::gameSaveName)));
    int slot = TSaveData::currentSlot();
    out.set("profileSlot", slot);
    out.set("profile", slot >= 0 ? storeJson(db->store(TPlayerData::storeName(slot))) : rt::Json());
    return out;
}

const char* createText(PlayerProfiles::CreateResult r) {
    switch (r) {
        case PlayerProfiles::CreateResult::Created: return "created";
        case PlayerProfiles::CreateResult::SameName: return "the name is taken";
        case PlayerProfiles::CreateResult::Full: return "five profiles exist";
        case PlayerProfiles::CreateResult::BadName: return "not a valid name";
    }
    return "failed";
}

}  // namespace

void installSaveHarness(rt::harness::Harness& harness) {
    using rt::harness::Command;
    using rt::harness::Harness;
    using rt::harness::HarnessError;

    harness.setStateSection("TSaveData", [] { return fieldsOf<TSaveData>(); });
    harness.setStateSection("TPlayerData", [] { return fieldsOf<TPlayerData>(); });
    harness.setStateSection("TGlobalClass", globalState);
    harness.setSaveDumper(saveDump);

    harness.registerCommand("profile-create", [](Harness&, const Command& c) {
        std::string name = c.args.empty() ? std::string() : c.args[0];
        for (std::size_t i = 1; i < c.args.size(); ++i) name += " " + c.args[i];
        auto r = PlayerProfiles::create(name);
        if (r != PlayerProfiles::CreateResult::Created)
            throw HarnessError("profile-create: " + std::string(createText(r)));
    });
    harness.registerCommand("profile-choose", [](Harness&, const Command& c) {
        if (c.args.size() != 1) throw HarnessError("profile-choose: needs the row number");
        int row = -1;
        try {
            row = std::stoi(c.args[0]);
        } catch (const std::exception&) {
            throw HarnessError("profile-choose: not a number: " + c.args[0]);
        }
        if (!PlayerProfiles::choose(row)) throw HarnessError("profile-choose: no profile in row " + c.args[0]);
    });
}

}  // namespace game
