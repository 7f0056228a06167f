#pragma once

#include "game/base/ScreenId.h"

#include <memory>
#include <string_view>

namespace game {

class ScreenBase;

// One line of the screen table: a screen class's id, class name and how to make its one
// instance. A screen class names both itself:
//
//   class ExampleScreen : public ScreenBase {
//   public:
//       static constexpr ScreenId kId = ScreenId::EXAMPLE_ID;
//       static constexpr std::string_view kClassName = "ExampleScreen";
//       ExampleScreen() : ScreenBase(kId, kClassName) {}
//   };
//
// and ScreenClass::of<ExampleScreen>() is its line in screens/ScreenTable.cpp.
struct ScreenClass {
    ScreenId id;
    std::string_view className;
    std::unique_ptr<ScreenBase> (*make)();

    template <typename S>
    static constexpr ScreenClass of() {
        return {S::kId, S::kClassName, [] { return std::unique_ptr<ScreenBase>(new S()); }};
    }
};

}  // namespace game
