#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

// A small JSON value for the harness dumps (tree, state, save) and for tests reading them.
// Objects keep their insertion order. Text is read and written by nlohmann/json.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;  // null
    Json(std::nullptr_t) {}
    Json(bool b) : m_v(b) {}
    Json(int i) : m_v(static_cast<double>(i)) {}
    Json(std::int64_t i) : m_v(static_cast<double>(i)) {}
    Json(unsigned i) : m_v(static_cast<double>(i)) {}
    Json(double d) : m_v(d) {}
    Json(std::string s) : m_v(std::move(s)) {}
    Json(std::string_view s) : m_v(std::string(s)) {}
    Json(const char* s) : m_v(std::string(s)) {}
    Json(Array a) : m_v(std::move(a)) {}
    Json(Object o) : m_v(std::move(o)) {}

    static Json object() { return Json(Object{}); }
    static Json array() { return Json(Array{}); }

    bool isNull() const { return m_v.index() == 0; }
    bool isBool() const { return m_v.index() == 1; }
    bool isNumber() const { return m_v.index() == 2; }
    bool isString() const { return m_v.index() == 3; }
    bool isArray() const { return m_v.index() == 4; }
    bool isObject() const { return m_v.index() == 5; }

    bool asBool(bool def = false) const { return isBool() ? std::get<bool>(m_v) : def; }
    double asNumber(double def = 0) const { return isNumber() ? std::get<double>(m_v) : def; }
    std::string asString(std::string def = {}) const { return isString() ? std::get<std::string>(m_v) : def; }
    const Array& asArray() const;
    const Object& asObject() const;
    Array& asArray();
    Object& asObject();

    // Object access: set replaces an existing key or appends; find gives nullptr when absent.
    Json& set(std::string key, Json value);
    const Json* find(std::string_view key) const;
    // Follows a dotted path ("TPlayerData.coins"); nullptr when any step is absent.
    const Json* path(std::string_view dotted) const;
    Json& push(Json value);

    std::string dump(int indent = -1) const;
    // Text form of a scalar the way the harness compares it: strings bare, numbers
    // without a trailing ".0", Booleans "true"/"false", null "null"; others as dump().
    std::string scalarText() const;
    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);

    bool operator==(const Json& o) const { return m_v == o.m_v; }

private:
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> m_v;
};

}  // namespace rt
