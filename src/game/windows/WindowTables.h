#pragma once

#include <span>
#include <vector>

namespace game {
class WindowClass;
}

namespace game::windows {

// The windows of one folder, one line each, in its WindowTable.cpp. A new window is its own
// files plus one line there; a new folder is one line in WindowTables.cpp.
using WindowTable = std::span<const WindowClass* const>;
namespace AllScreen {
WindowTable windowTable();
}
namespace DecorScreen {
WindowTable windowTable();
}
namespace HiddenObjectScreen {
WindowTable windowTable();
}
namespace LevelSelectScreen {
WindowTable windowTable();
}
namespace Macth3HexScreen {
WindowTable windowTable();
}
namespace MainMenuScreen {
WindowTable windowTable();
}
namespace Match3Screen {
WindowTable windowTable();
}
namespace PlumberScreen {
WindowTable windowTable();
}

// Every folder's table.
std::vector<WindowTable> windowTables();
// Registers every window of the tables, so that each is found by name from the first frame
// (start-up, beside the screen table; more calls change nothing).
void registerWindowTables();

}  // namespace game::windows
