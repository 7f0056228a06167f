/*
 * Keeps the prompt lookup in a function-local static, built on first use, so it can be installed
 * early in start-up.
 */
#include "game/managers/PromptWindows.h"

#include <utility>

namespace game {
namespace {
PromptWindows::Lookup& lookup() {
    static PromptWindows::Lookup l;
    return l;
}
}  // namespace

PromptWindows::Lookup PromptWindows::setLookup(Lookup l) { return std::exchange(lookup(), std::move(l)); }

const WindowClass* PromptWindows::of(Prompt prompt) { return lookup() ? lookup()(prompt) : nullptr; }

}  // namespace game
