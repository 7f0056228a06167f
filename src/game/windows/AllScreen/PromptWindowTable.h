#pragma once

namespace game::windows {

// Installs PromptWindows' lookup: each prompt of the managers to its window class.
void installPromptWindows();

}  // namespace game::windows
