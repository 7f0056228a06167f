// The hints of the scene engine.
#include "game/hiddenobject/HOClass.h"

#include "game/hiddenobject/HOImage.h"
#include "runtime/display/Container.h"

namespace game {

bool HOClass::useHint(int type) {
    if (type < 1 || type > 3) return false;
    // Something to show: a listed, wanted item not found yet and visible in a view.
    for (const auto& box : {zoomContainer, zoomContainerRight}) {
        if (!box) continue;
        for (int i = 0; i < box->numChildren(); ++i)
            if (auto* item = dynamic_cast<HOImage*>(box->childAt(i).get()))
                if (item->listed() && !item->found && item->custIndex > 0 && item->visible()) return true;
    }
    return false;
}

}  // namespace game
