/*
 * Detaches each instance from its parent before disposing it, then empties the list.
 */
#include "game/hiddenobject/HOObject.h"

namespace game {

void HOObject::dispose() {
    for (const HOImagePtr& item : items) {
        item->removeFromParent();
        item->dispose();
    }
    items.clear();
}

}  // namespace game
