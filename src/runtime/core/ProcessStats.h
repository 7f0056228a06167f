#pragma once

#include <cstdint>

namespace rt {

// What this process holds, as the system reports it; -1 where it cannot say.
std::int64_t residentKilobytes();
int openFileCount();

}  // namespace rt
