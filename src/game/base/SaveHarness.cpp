/*
 * Connects the game's saves to the script harness in both directions. For reading, it turns live
 * class fields and the stored file into JSON sections. For writing, it registers commands that
 * create, choose, delete and restart profiles, save both classes and set single fields. Commands
 * report failure by throwing HarnessError with the command's name in front. Those that touch the
 * player's data first check that a profile slot is chosen, which TSaveData::currentSlot() shows by
 * a value of zero or more.
 */
#include "game/base/SaveHarness.h"

#include "game/PlayerProfiles.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "runtime/app/App.h"
#include "runtime/harness/Harness.h"
#include "runtime/store/StoreDatabase.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

namespace game {

namespace {

// Converts a value recursively, so nested arrays and objects keep their shape. The result is for
// reading: undefined and null both become JSON null, and a date becomes a plain number.
rt::Json toJson(const rt::Value& v) {
    switch (v.kind()) {
        case rt::Value::Kind::Undefined:
        case rt::Value::Kind::Null: return rt::Json();
        case rt::Value::Kind::Bool: return rt::Json(v.toBool());
        case rt::Value::Kind::Int: return rt::Json(static_cast<int>(v.toInt()));
        // JSON has no form for NaN or infinity, so those come out as null.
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

// Works for a class that offers static fieldNames() and fieldValue(name); a field the class lists
// there shows up in the dump without a change here.
template <typename Class>
rt::Json fieldsOf() {
    rt::Json o = rt::Json::object();
    for (const std::string& name : Class::fieldNames()) o.set(name, toJson(Class::fieldValue(name)));
    return o;
}

// The fields are listed by hand, so a new member of the state appears in the dump only once it is
// added here.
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
    // A time that is unset or not finite is dumped as null, so the key is there in either case.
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
    // A second connection to the same file shows what was written to it, not what the game holds
    // in memory.
    std::unique_ptr<rt::StoreDatabase> db = g.database() ? rt::StoreDatabase::open(g.database()->file()) : nullptr;
    // With no database, or one that doesn't open, both sections are null and there is no
    // "profileSlot" key.
    if (!db) {
        out.set("universal", rt::Json());
        out.set("profile", rt::Json());
        return out;
    }
    out.set("universal", storeJson(db->store(TGlobalClass::gameSaveName)));
    int slot = TSaveData::currentSlot();
    out.set("profileSlot", slot);
    // A negative slot means no profile is chosen, so there is no player store to name.
    out.set("profile", slot >= 0 ? storeJson(db->store(TPlayerData::storeName(slot))) : rt::Json());
    return out;
}

const char* createText(PlayerProfiles::CreateResult r) {
    switch (r) {
        case PlayerProfiles::CreateResult::Created: return "created";
        case PlayerProfiles::CreateResult::SameName: return "the name is taken";
        case PlayerProfiles::CreateResult::Full: return "five profiles exist";
        case PlayerProfiles::CreateResult::BadName: return "not a valid name";
        case PlayerProfiles::CreateResult::WriteFailed: return "the saves could not be written";
    }
    return "failed";
}

// Takes exactly one argument and checks only that it is a whole number; whether the row exists is
// left to the caller.
int rowOf(const rt::harness::Command& c, const std::string& command) {
    if (c.args.size() != 1) throw rt::harness::HarnessError(command + ": needs the row number");
    try {
        std::size_t used = 0;
        const int row = std::stoi(c.args[0], &used);
        // stoi stops at the first character it can't read: "2x" gives 2 with one character used
        // out of two, and is refused.
        if (used == c.args[0].size()) return row;
    } catch (const std::exception&) {
    }
    throw rt::harness::HarnessError(command + ": not a number: " + c.args[0]);
}

// A script's value: JSON (numbers, true, false, null, lists) or else the text as it stands.
rt::Value valueOf(const std::string& text) {
    const auto json = rt::Json::parse(text);
    // Text that isn't JSON is taken literally, so a plain word needs no quotes in a script.
    if (!json) return rt::Value(text);
    // A std::function rather than auto, because the lambda calls itself for the elements of a
    // list.
    std::function<rt::Value(const rt::Json&)> convert = [&](const rt::Json& j) -> rt::Value {
        if (j.isBool()) return rt::Value(j.asBool());
        if (j.isNumber()) {
            const double n = j.asNumber();
            // Whole numbers in the 32-bit range become Int, the rest stay Double: 5.0 gives the
            // integer 5, while 2.5 and 2147483648 remain doubles.
            if (std::isfinite(n) && n == std::floor(n) && n >= INT32_MIN && n <= INT32_MAX)
                return rt::Value(static_cast<std::int32_t>(n));
            return rt::Value(n);
        }
        if (j.isString()) return rt::Value(j.asString());
        // A date field takes {"date": epoch milliseconds}.
        if (const rt::Json* ms = j.isObject() ? j.find("date") : nullptr; ms && ms->isNumber())
            return rt::Value(rt::Value::DateMs{ms->asNumber()});
        if (j.isArray()) {
            rt::Value::Array a;
            for (const rt::Json& e : j.asArray()) a.push_back(convert(e));
            return rt::Value(std::move(a));
        }
        // JSON null ends here, and so does an object without a numeric "date".
        return rt::Value::null();
    };
    return convert(*json);
}

}  // namespace

void installSaveHarness(rt::harness::Harness& harness) {
    using rt::harness::Command;
    using rt::harness::Harness;
    using rt::harness::HarnessError;

    // The sections are registered as functions, so a dump shows the fields as they are when it is
    // asked for.
    harness.setStateSection("TSaveData", [] { return fieldsOf<TSaveData>(); });
    harness.setStateSection("TPlayerData", [] { return fieldsOf<TPlayerData>(); });
    harness.setStateSection("TGlobalClass", globalState);
    harness.setSaveDumper(saveDump);

    harness.registerCommand("profile-create", [](Harness&, const Command& c) {
        std::string name = c.args.empty() ? std::string() : c.args[0];
        // The arguments are joined again with single spaces, so a name of several words works: Ann
        // and Lee make "Ann Lee".
        for (std::size_t i = 1; i < c.args.size(); ++i) name += " " + c.args[i];
        auto r = PlayerProfiles::create(name);
        if (r != PlayerProfiles::CreateResult::Created)
            throw HarnessError("profile-create: " + std::string(createText(r)));
    });
    harness.registerCommand("profile-choose", [](Harness&, const Command& c) {
        if (!PlayerProfiles::choose(rowOf(c, "profile-choose")))
            throw HarnessError("profile-choose: no profile in row " + c.args[0]);
    });
    harness.registerCommand("profile-delete", [](Harness&, const Command& c) {
        if (!PlayerProfiles::remove(rowOf(c, "profile-delete")))
            throw HarnessError("profile-delete: no profile in row " + c.args[0]);
    });
    harness.registerCommand("profile-new-game", [](Harness&, const Command&) {
        // Checked first, so that a missing profile gets its own message and isn't reported as a
        // failed write.
        if (TSaveData::currentSlot() < 0) throw HarnessError("profile-new-game: no profile is chosen");
        if (!PlayerProfiles::startAnew()) throw HarnessError("profile-new-game: the saves could not be written");
    });
    // A full save of both classes, as the game makes after a bigger change.
    harness.registerCommand("save", [](Harness&, const Command&) {
        bool ok = TSaveData::save();
        // The save stands before "&& ok" so that it runs even when the first one failed; the other
        // order would skip the player's data.
        if (TSaveData::currentSlot() >= 0) ok = TPlayerData::save() && ok;
        if (!ok) throw HarnessError("save: the saves could not be written");
    });
    // Puts a state in place for an acceptance run; never in a window a player uses.
    harness.registerCommand("set-field", [](Harness& h, const Command& c) {
        if (!h.app().options().headless) throw HarnessError("set-field: only in headless runs");
        if (c.args.size() < 2) throw HarnessError("set-field: needs CLASS.FIELD VALUE");
        std::string text = c.args[1];
        // A value with spaces arrives in pieces and is put together before it is parsed: "[1," and
        // "2]" become the list "[1, 2]".
        for (std::size_t i = 2; i < c.args.size(); ++i) text += " " + c.args[i];
        const std::string& path = c.args[0];
        const auto dot = path.find('.');
        // Splits at the first dot. Without one, the whole path is taken as the class and the field
        // name stays empty.
        const std::string cls = path.substr(0, dot);
        const std::string field = dot == std::string::npos ? std::string() : path.substr(dot + 1);
        const rt::Value value = valueOf(text);
        bool ok = false;
        if (cls == "TSaveData") {
            ok = TSaveData::setField(field, value);
        } else if (cls == "TPlayerData") {
            // Player fields belong to the chosen profile, so they can't be set while the slot is
            // negative.
            if (TSaveData::currentSlot() < 0) throw HarnessError("set-field: no profile is chosen");
            ok = TPlayerData::setField(field, value);
        } else {
            throw HarnessError("set-field: CLASS is TSaveData or TPlayerData, not " + cls);
        }
        // setField answers false both for an unknown name and for a value of the wrong kind, so
        // the message names both.
        if (!ok) throw HarnessError("set-field: " + path + " is no field, or " + text + " does not fit it");
    });
}

}  // namespace game
