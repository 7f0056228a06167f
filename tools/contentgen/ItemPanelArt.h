#pragma once

namespace contentgen {

class Atlas;

// The throne room's item-collection panel, into the room's atlas: the board half
// "item_collection_bg" (the upper copy is its mirror), the row box "item_collection_box",
// the glass half "item_collection_glass", the tabs "item_collection_tab" and
// "item_collection_tab_off", the claim button "item_collection_btn_right" and the arrow
// "item_collection_btn_up". Drawn to the panel's hit grid: pictures every 50 units from
// x 33 of a row, the gift at 333, the claim button at 275.
void addItemPanelArt(Atlas& atlas);

}  // namespace contentgen
