/*
 * Keeps the one registry of window descriptors and looks them up by name. A descriptor goes in
 * through add(), which WindowClass::of() calls once per window class, and its address there is
 * what find() and registered() hand out. The resets work through a descriptor's pointers on the
 * window class's own statics; the descriptors themselves stay registered.
 */
#include "game/managers/WindowClass.h"

#include "runtime/core/Json.h"
#include "runtime/core/Log.h"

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
    std::vector<const WindowClass*> simple;
    for (const auto& c : registry()) {
        if (c.qualifiedName() == name) return &c;
        // A simple match is only noted, since a later entry may still match the full name or share
        // the simple one.
        if (c.simpleName() == name) simple.push_back(&c);
    }
    if (simple.size() == 1) return simple.front();
    if (simple.size() > 1) {
        std::string names;
        for (const WindowClass* c : simple) names += (names.empty() ? "" : ", ") + c->qualifiedName();
        rt::Log::error("the window name " + std::string(name) + " is more than one class (" + names +
                       "): name it by its qualified name");
    }
    return nullptr;
}

rt::Json WindowClass::state() const { return m_state ? m_state() : rt::Json(); }

void WindowClass::resetStatics() const {
    if (m_container) m_container->reset();
    if (m_dictionary) m_dictionary->clear();
    if (m_resetShown) m_resetShown();
    // Runs last, so the class's own reset() finds the container, dictionary and Shown already
    // cleared.
    if (m_reset) m_reset();
}

void WindowClass::resetAll() {
    for (const auto& c : registry()) c.resetStatics();
}

std::vector<const WindowClass*> WindowClass::registered() {
    std::vector<const WindowClass*> out;
    for (const auto& c : registry()) out.push_back(&c);
    return out;
}

}  // namespace game
