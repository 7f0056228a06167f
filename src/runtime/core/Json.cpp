#include "runtime/core/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

void escapeTo(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

std::string numberText(double d) {
    if (!std::isfinite(d)) return "null";
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    // Shortest form that reads back the same.
    for (int prec = 1; prec <= 17; ++prec) {
        char b2[32];
        std::snprintf(b2, sizeof b2, "%.*g", prec, d);
        if (std::strtod(b2, nullptr) == d) return b2;
    }
    return buf;
}

struct Parser {
    std::string_view s;
    std::size_t i = 0;
    std::string err;
    int depth = 0;

    void ws() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
    }
    bool fail(const char* m) {
        if (err.empty()) err = std::string(m) + " at offset " + std::to_string(i);
        return false;
    }
    bool literal(std::string_view lit) {
        if (s.substr(i, lit.size()) != lit) return false;
        i += lit.size();
        return true;
    }
    bool str(std::string& out) {
        if (i >= s.size() || s[i] != '"') return fail("expected string");
        ++i;
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= s.size()) return fail("bad escape");
            char e = s[i++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (i + 4 > s.size()) return fail("bad escape");
                    unsigned cp = static_cast<unsigned>(std::strtoul(std::string(s.substr(i, 4)).c_str(), nullptr, 16));
                    i += 4;
                    if (cp < 0x80) {
                        out += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        out += static_cast<char>(0xC0 | (cp >> 6));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (cp >> 12));
                        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                default: out += e;
            }
        }
        if (i >= s.size()) return fail("unterminated string");
        ++i;
        return true;
    }
    bool value(Json& out) {
        if (++depth > 200) return fail("too deep");
        ws();
        if (i >= s.size()) return fail("unexpected end");
        char c = s[i];
        bool ok = true;
        if (c == '{') {
            ++i;
            out = Json::object();
            ws();
            if (i < s.size() && s[i] == '}') {
                ++i;
            } else {
                while (true) {
                    ws();
                    std::string key;
                    if (!str(key)) return false;
                    ws();
                    if (i >= s.size() || s[i] != ':') return fail("expected ':'");
                    ++i;
                    Json v;
                    if (!value(v)) return false;
                    out.asObject().emplace_back(std::move(key), std::move(v));
                    ws();
                    if (i < s.size() && s[i] == ',') {
                        ++i;
                        continue;
                    }
                    if (i < s.size() && s[i] == '}') {
                        ++i;
                        break;
                    }
                    return fail("expected ',' or '}'");
                }
            }
        } else if (c == '[') {
            ++i;
            out = Json::array();
            ws();
            if (i < s.size() && s[i] == ']') {
                ++i;
            } else {
                while (true) {
                    Json v;
                    if (!value(v)) return false;
                    out.asArray().push_back(std::move(v));
                    ws();
                    if (i < s.size() && s[i] == ',') {
                        ++i;
                        continue;
                    }
                    if (i < s.size() && s[i] == ']') {
                        ++i;
                        break;
                    }
                    return fail("expected ',' or ']'");
                }
            }
        } else if (c == '"') {
            std::string str_;
            ok = str(str_);
            out = Json(std::move(str_));
        } else if (literal("true")) {
            out = Json(true);
        } else if (literal("false")) {
            out = Json(false);
        } else if (literal("null")) {
            out = Json();
        } else {
            const char* begin = s.data() + i;
            char* end = nullptr;
            std::string tmp(s.substr(i, 64));
            double d = std::strtod(tmp.c_str(), &end);
            std::size_t n = static_cast<std::size_t>(end - tmp.c_str());
            if (n == 0) return fail("unexpected character");
            (void)begin;
            i += n;
            out = Json(d);
        }
        --depth;
        return ok;
    }
};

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
    std::string out;
    dumpTo(out, indent, 0);
    return out;
}

std::string Json::scalarText() const {
    if (isString()) return std::get<std::string>(m_v);
    if (isNumber()) return numberText(std::get<double>(m_v));
    if (isBool()) return asBool() ? "true" : "false";
    if (isNull()) return "null";
    return dump();
}

void Json::dumpTo(std::string& out, int indent, int depth) const {
    auto newline = [&](int d) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * d), ' ');
    };
    switch (m_v.index()) {
        case 0: out += "null"; break;
        case 1: out += std::get<bool>(m_v) ? "true" : "false"; break;
        case 2: out += numberText(std::get<double>(m_v)); break;
        case 3: escapeTo(out, std::get<std::string>(m_v)); break;
        case 4: {
            const auto& a = std::get<Array>(m_v);
            out += '[';
            for (std::size_t k = 0; k < a.size(); ++k) {
                if (k) out += ',';
                newline(depth + 1);
                a[k].dumpTo(out, indent, depth + 1);
            }
            if (!a.empty()) newline(depth);
            out += ']';
            break;
        }
        case 5: {
            const auto& o = std::get<Object>(m_v);
            out += '{';
            for (std::size_t k = 0; k < o.size(); ++k) {
                if (k) out += ',';
                newline(depth + 1);
                escapeTo(out, o[k].first);
                out += indent < 0 ? ":" : ": ";
                o[k].second.dumpTo(out, indent, depth + 1);
            }
            if (!o.empty()) newline(depth);
            out += '}';
            break;
        }
    }
}

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
    Parser p;
    p.s = text;
    Json out;
    if (!p.value(out)) {
        if (error) *error = p.err;
        return std::nullopt;
    }
    p.ws();
    if (p.i != text.size()) {
        if (error) *error = "trailing characters at offset " + std::to_string(p.i);
        return std::nullopt;
    }
    return out;
}

}  // namespace rt
