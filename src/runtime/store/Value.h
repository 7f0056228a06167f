#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

// A dynamically typed value as the saved stores and their AMF 3 backups hold it.
// Arrays and objects are shared (copy is cheap); an object keeps its property order.
class Value {
public:
    enum class Kind { Undefined, Null, Bool, Int, Double, String, Date, Array, Object };

    using Array = std::vector<Value>;
    using Object = std::vector<std::pair<std::string, Value>>;

    struct DateMs {
        double ms = 0;
        bool operator==(const DateMs&) const = default;
    };

    Value() = default;  // undefined
    static Value null();
    Value(bool b);
    Value(int32_t i);
    Value(double d);
    Value(std::string s);
    Value(const char* s);
    Value(DateMs d);
    Value(Array a);
    Value(Object o);
    // Avoid silent bool conversion of pointers and narrowing of 64-bit ints.
    Value(const void*) = delete;

    Kind kind() const;
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Double; }

    // Reading accepts an integer or a double for a number; anything else gives the default.
    double toNumber(double def = 0) const;
    // Truncates toward zero; a non-number or a non-finite number gives the default.
    int32_t toInt(int32_t def = 0) const;
    bool toBool(bool def = false) const;
    std::string toString(std::string def = {}) const;

    const std::string* asString() const;
    const Array* asArray() const;
    const Object* asObject() const;
    const DateMs* asDate() const;

    // Property of an object by name, or nullptr.
    const Value* get(std::string_view key) const;

    bool operator==(const Value& o) const;

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    std::variant<std::monostate, NullTag, bool, int32_t, double, std::string, DateMs, std::shared_ptr<const Array>,
                 std::shared_ptr<const Object>>
        m_v;
};

}  // namespace rt
