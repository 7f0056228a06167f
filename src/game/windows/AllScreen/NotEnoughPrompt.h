#pragma once

#include "game/managers/WindowStatics.h"

#include <string>

namespace game::windows::AllScreen {

// The body of the prompts where a price cannot be paid, one per currency: with purchases on
// (and unless the opener asks for the plain form) No / Yes, Yes opening the currency's shop
// once the prompt is gone; else a plain OK.
class NotEnoughPrompt {
public:
    struct Currency {
        const char* titleKey;
        const char* offerInfoKey;
        // The plain form's text: a localisation key, or the text itself when not `plainIsKey`.
        const char* plainInfo;
        bool plainIsKey;
        const WindowClass& (*shop)();
    };
    static bool offersPurchase(const WindowData* data);
    static void show(const Currency& c, const WindowData* data);
    static void handleButton(const Currency& c, const std::string& id);
};

// A prompt W names its currency().
template <typename W>
class NotEnoughWindow : public WindowStatics<W> {
public:
    static void show(const WindowData* data) { NotEnoughPrompt::show(W::currency(), data); }
    static void handleButton(const std::string& id) { NotEnoughPrompt::handleButton(W::currency(), id); }
    // The offer form (No / Yes) for this data, else the plain form (OK).
    static bool offersPurchase(const WindowData* data) { return NotEnoughPrompt::offersPurchase(data); }
};

}  // namespace game::windows::AllScreen
