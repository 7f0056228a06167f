/*
 * Builds, reads and compares dynamically typed values held in one variant. The constructors and
 * null() choose the alternative, and the readers look at which one is held, so asking for another
 * type gives the default or nullptr instead of a conversion. Only the number readers cross types,
 * between integer and double. Arrays and objects sit behind shared pointers to const, so copies of
 * a value point at the same contents.
 */
#include "runtime/store/Value.h"

#include <cmath>
#include <limits>

namespace rt {

Value Value::null() {
    Value v;
    v.m_v = NullTag{};
    return v;
}

Value::Value(bool b) : m_v(b) {}
Value::Value(int32_t i) : m_v(i) {}
Value::Value(double d) : m_v(d) {}
Value::Value(std::string s) : m_v(std::move(s)) {}
Value::Value(const char* s) : m_v(std::string(s ? s : "")) {}
Value::Value(DateMs d) : m_v(d) {}
Value::Value(Array a) : m_v(std::make_shared<const Array>(std::move(a))) {}
Value::Value(Object o) : m_v(std::make_shared<const Object>(std::move(o))) {}

Value::Kind Value::kind() const {
    // The variant's alternatives are listed in the order of Kind.
    return static_cast<Kind>(m_v.index());
}

double Value::toNumber(double def) const {
    if (const auto* i = std::get_if<int32_t>(&m_v)) return *i;
    if (const auto* d = std::get_if<double>(&m_v)) return *d;
    return def;
}

int32_t Value::toInt(int32_t def) const {
    if (const auto* i = std::get_if<int32_t>(&m_v)) return *i;
    if (const auto* d = std::get_if<double>(&m_v)) {
        if (!std::isfinite(*d)) return def;
        // Out-of-range numbers saturate instead of overflowing.
        const double t = std::trunc(*d);
        // The limits are handled before the cast, because casting a double outside the int32_t
        // range is undefined: 3e9 gives 2147483647, while -7.9 becomes -7.
        if (t <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        if (t >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(t);
    }
    return def;
}

bool Value::toBool(bool def) const {
    if (const auto* b = std::get_if<bool>(&m_v)) return *b;
    return def;
}

std::string Value::toString(std::string def) const {
    if (const auto* s = std::get_if<std::string>(&m_v)) return *s;
    return def;
}

const std::string* Value::asString() const { return std::get_if<std::string>(&m_v); }

const Value::Array* Value::asArray() const {
    const auto* p = std::get_if<std::shared_ptr<const Array>>(&m_v);
    return p ? p->get() : nullptr;
}

const Value::Object* Value::asObject() const {
    const auto* p = std::get_if<std::shared_ptr<const Object>>(&m_v);
    return p ? p->get() : nullptr;
}

const Value::DateMs* Value::asDate() const { return std::get_if<DateMs>(&m_v); }

const Value* Value::get(std::string_view key) const {
    const Object* o = asObject();
    if (!o) return nullptr;
    // Properties are a list, not a map, so the first of two equal names wins.
    for (const auto& [k, v] : *o) {
        if (k == key) return &v;
    }
    return nullptr;
}

bool Value::operator==(const Value& o) const {
    // Kinds must match first, so the integer 1 and the double 1.0 differ.
    if (m_v.index() != o.m_v.index()) return false;
    if (const Array* a = asArray()) {
        const Array* b = o.asArray();
        // Copies sharing one array match by pointer; otherwise the elements are compared, since
        // comparing the variants would compare only the pointers.
        return a == b || *a == *b;
    }
    if (const Object* a = asObject()) {
        const Object* b = o.asObject();
        return a == b || *a == *b;
    }
    return m_v == o.m_v;
}

}  // namespace rt
