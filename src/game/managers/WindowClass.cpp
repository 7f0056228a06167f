#include "game/managers/WindowClass.h"

#include <cassert>
#include <deque>

namespace game {
namespace {

// Descriptors never move once registered (a deque keeps their addresses).
std::deque<WindowClass>& registry() {
    static std::deque<WindowClass> classes;
    return classes;
}

}  // namespace

const WindowClass& WindowClass::add(WindowClass c) {
    auto& classes = registry();
    for (const auto& existing : classes) {
        assert(existing.qualifiedName() != c.qualifiedName() && "two window classes of one name");
        (void)existing;
    }
    classes.push_back(std::move(c));
    return classes.back();
}

const WindowClass* WindowClass::find(std::string_view name) {
    for (const auto& c : registry())
        if (c.qualifiedName() == name) return &c;
    for (const auto& c : registry())
        if (c.simpleName() == name) return &c;
    return nullptr;
}

std::vector<const WindowClass*> WindowClass::registered() {
    std::vector<const WindowClass*> out;
    for (const auto& c : registry()) out.push_back(&c);
    return out;
}

}  // namespace game
