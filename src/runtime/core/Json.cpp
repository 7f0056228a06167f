#include "runtime/core/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {
// Parsing and printing go through nlohmann/json; this value type is what the harness and the tests
// build and read, with objects in insertion order.
namespace {

// Builds a Json straight from the library's parser events, so no second tree is made; the nesting is
// bounded, as outside text may be anything.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    static constexpr std::size_t kMaxDepth = 200;

    bool null() override { return put(Json()); }
    bool boolean(bool b) override { return put(Json(b)); }
    bool number_integer(number_integer_t n) override { return put(Json(static_cast<double>(n))); }
    bool number_unsigned(number_unsigned_t n) override { return put(Json(static_cast<double>(n))); }
    bool number_float(number_float_t d, const string_t&) override { return put(Json(d)); }
    bool string(string_t& s) override { return put(Json(std::move(s))); }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override {
        m_key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        return fail(e.what());
    }

    Json& result() { return m_root; }
    const std::string& error() const { return m_error; }

private:
    bool fail(std::string why) {
        if (m_error.empty()) m_error = std::move(why);
        return false;
    }
    // Places a value in the open container (or as the root) and answers where it went.
    Json* place(Json v) {
        if (m_stack.empty()) {
            m_root = std::move(v);
            return &m_root;
        }
        Json& top = *m_stack.back();
        if (top.isArray()) return &top.push(std::move(v));
        // Appended as read, as the old reader did: a repeated key stays a second entry.
        auto& members = top.asObject();
        members.emplace_back(std::move(m_key), std::move(v));
        return &members.back().second;
    }
    bool put(Json v) {
        place(std::move(v));
        return true;
    }
    bool open(Json container) {
        if (m_stack.size() >= kMaxDepth) return fail("nested deeper than " + std::to_string(kMaxDepth));
        m_stack.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        m_stack.pop_back();
        return true;
    }

    Json m_root;
    std::vector<Json*> m_stack;
    std::string m_key;
    std::string m_error;
};

nlohmann::ordered_json toLibrary(const Json& j) {
    if (j.isNull()) return nullptr;
    if (j.isBool()) return j.asBool();
    if (j.isNumber()) {
        const double d = j.asNumber();
        // Whole numbers print without a fraction, as every reader of the dumps expects.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<std::int64_t>(d);
        return d;  // non-finite numbers print as null
    }
    if (j.isString()) return j.asString();
    if (j.isArray()) {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (const Json& v : j.asArray()) a.push_back(toLibrary(v));
        return a;
    }
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    // Appended in order without a lookup per key: the members are already unique.
    auto& members = o.get_ref<nlohmann::ordered_json::object_t&>();
    members.reserve(j.asObject().size());
    for (const auto& [k, v] : j.asObject()) members.emplace_back(k, toLibrary(v));
    return o;
}

}  // namespace

const Json::Array& Json::asArray() const {
    static const Array empty;
    return isArray() ? std::get<Array>(m_v) : empty;
}
const Json::Object& Json::asObject() const {
    static const Object empty;
    return isObject() ? std::get<Object>(m_v) : empty;
}
Json::Array& Json::asArray() {
    if (!isArray()) m_v = Array{};
    return std::get<Array>(m_v);
}
Json::Object& Json::asObject() {
    if (!isObject()) m_v = Object{};
    return std::get<Object>(m_v);
}

Json& Json::set(std::string key, Json value) {
    auto& o = asObject();
    for (auto& [k, v] : o) {
        if (k == key) {
            v = std::move(value);
            return v;
        }
    }
    o.emplace_back(std::move(key), std::move(value));
    return o.back().second;
}

const Json* Json::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (auto& [k, v] : std::get<Object>(m_v))
        if (k == key) return &v;
    return nullptr;
}

const Json* Json::path(std::string_view dotted) const {
    const Json* cur = this;
    while (cur && !dotted.empty()) {
        auto dot = dotted.find('.');
        auto part = dotted.substr(0, dot);
        if (cur->isArray()) {
            char* end = nullptr;
            std::string p(part);
            long idx = std::strtol(p.c_str(), &end, 10);
            if (end == p.c_str() || *end || idx < 0 || static_cast<std::size_t>(idx) >= cur->asArray().size())
                return nullptr;
            cur = &cur->asArray()[static_cast<std::size_t>(idx)];
        } else {
            cur = cur->find(part);
        }
        dotted = dot == std::string_view::npos ? std::string_view{} : dotted.substr(dot + 1);
    }
    return cur;
}

Json& Json::push(Json value) {
    auto& a = asArray();
    a.push_back(std::move(value));
    return a.back();
}

std::string Json::dump(int indent) const {
    // Text that is not UTF-8 (a damaged content file) prints with replacement characters.
    return toLibrary(*this).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Json::scalarText() const {
    if (isString()) return std::get<std::string>(m_v);
    if (isNumber()) return toLibrary(*this).dump();
    if (isBool()) return asBool() ? "true" : "false";
    if (isNull()) return "null";
    return dump();
}

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
    Builder builder;
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) {
        if (error) *error = builder.error().empty() ? "not JSON" : builder.error();
        return std::nullopt;
    }
    return std::move(builder.result());
}

}  // namespace rt
