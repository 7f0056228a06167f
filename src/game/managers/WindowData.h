#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace game {

// The data record handed to a window's show(): named plain values ({sceneID: 3},
// {title: "...", info: "..."}). Readers give a default for an absent key or another kind.
class WindowData {
public:
    using Value = std::variant<bool, int, double, std::string>;

    WindowData() = default;
    WindowData(std::initializer_list<std::pair<const std::string, Value>> values) : m_values(values) {}

    bool has(std::string_view key) const { return m_values.find(key) != m_values.end(); }
    void set(std::string key, Value value) { m_values.insert_or_assign(std::move(key), std::move(value)); }
    bool empty() const { return m_values.empty(); }

    // Numbers read as either kind (an int from a double truncates toward zero).
    int getInt(std::string_view key, int def = 0) const;
    double getNumber(std::string_view key, double def = 0) const;
    bool getBool(std::string_view key, bool def = false) const;
    std::string getString(std::string_view key, std::string def = {}) const;
    const Value* find(std::string_view key) const;

    bool operator==(const WindowData&) const = default;

private:
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace game
