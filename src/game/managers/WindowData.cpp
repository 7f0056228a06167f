/*
 * Reads typed values out of a window's data record. The getters go through find() and answer with
 * the caller's default when the key is absent or the value's kind does not fit.
 */
#include "game/managers/WindowData.h"

#include <cmath>
#include <limits>

namespace game {

const WindowData::Value* WindowData::find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

int WindowData::getInt(std::string_view key, int def) const {
    const Value* v = find(key);
    if (!v) return def;
    if (const int* i = std::get_if<int>(v)) return *i;
    if (const double* d = std::get_if<double>(v)) {
        // Casting a double that int cannot hold is undefined, so NaN, infinities and magnitudes
        // from 2147483647 up give the default: 3.9 reads as 3 and -3.9 as -3, but 3e9 gives def.
        if (!std::isfinite(*d) || std::fabs(*d) >= static_cast<double>(std::numeric_limits<int>::max())) return def;
        return static_cast<int>(*d);
    }
    return def;
}

double WindowData::getNumber(std::string_view key, double def) const {
    const Value* v = find(key);
    if (!v) return def;
    if (const int* i = std::get_if<int>(v)) return *i;
    if (const double* d = std::get_if<double>(v)) return *d;
    return def;
}

bool WindowData::getBool(std::string_view key, bool def) const {
    const Value* v = find(key);
    if (const bool* b = v ? std::get_if<bool>(v) : nullptr) return *b;
    return def;
}

std::string WindowData::getString(std::string_view key, std::string def) const {
    const Value* v = find(key);
    if (const std::string* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return def;
}

}  // namespace game
