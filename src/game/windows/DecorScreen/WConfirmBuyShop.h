#pragma once

#include "game/managers/WindowStatics.h"

#include <string>
#include <string_view>

namespace game::windows::DecorScreen {

// The market's question before a purchase: the goods and the price, then the amount held now.
// Yes buys the offer once.
class WConfirmBuyShop : public WindowStatics<WConfirmBuyShop> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WConfirmBuyShop";

    // The offer asked about, set at each opening.
    static inline int idx = 0;
    struct Shown {
        bool answered = false;  // Yes was pressed: a second press buys nothing more
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // The two-part body of offer n.
    static std::string body(int offer);
};

inline WConfirmBuyShop::Shown WConfirmBuyShop::shown;

}  // namespace game::windows::DecorScreen
