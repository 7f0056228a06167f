#pragma once

// A window class for tests: FakeWindow<"windows.Folder::WName"> is a class of static members
// as WindowClass describes, one class per qualified name. It lays out a small window titled
// with its simple name (or runs onShow), records what happened to it and can be reset.

#include "game/base/Global.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowManager.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A qualified window name as a template argument.
template <std::size_t N>
struct WindowName {
    char text[N];
    constexpr WindowName(const char (&s)[N]) { std::copy_n(s, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <WindowName Name>
struct FakeWindow {
    static constexpr std::string_view qualifiedName = Name.view();
    static inline std::shared_ptr<rt::Container> container;
    static inline game::ObjectsDictionary objectsDictionary;
    // "show", "button <id>" and "kill", in order.
    static inline std::vector<std::string> calls;
    // Replaces the default layout when set.
    static inline std::function<void(const game::WindowData*)> onShow;
    // Runs after a button is recorded; by default the window closes.
    static inline std::function<void(const std::string&)> onButton;

    static std::string simpleName() {
        const auto colon = qualifiedName.find_last_of(':');
        return std::string(qualifiedName.substr(colon + 1));
    }
    static void show(const game::WindowData* data) {
        calls.emplace_back("show");
        if (onShow) return onShow(data);
        game::Global::getInstance().windowManager->showSmallWindow(simpleName());
    }
    static void handleButton(const std::string& id) {
        calls.push_back("button " + id);
        if (onButton) return onButton(id);
        game::Global::getInstance().windowManager->hideCurrentActiveWindow();
    }
    static void kill() { calls.emplace_back("kill"); }
    static const game::WindowClass& windowClass() { return game::WindowClass::of<FakeWindow>(); }
    static void reset() {
        container.reset();
        objectsDictionary.clear();
        calls.clear();
        onShow = nullptr;
        onButton = nullptr;
    }
};

}  // namespace testsupport
