#pragma once

#include "game/managers/WindowClass.h"

#include <memory>

namespace rt {
class Container;
}

namespace game {

// The statics every window class repeats, one set per class W (a window derives from
// WindowStatics<W>): the container the layout call gives and the named widgets.
template <typename W>
class WindowStatics {
public:
    static inline std::shared_ptr<rt::Container> container;
    static inline ObjectsDictionary objectsDictionary;
};

// The same for a window with no named widgets of its own.
template <typename W>
class WindowContainer {
public:
    static inline std::shared_ptr<rt::Container> container;
};

}  // namespace game
