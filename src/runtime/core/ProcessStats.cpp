/*
 * Reads this process's memory use and open descriptors from Linux's /proc.
 */
#include "runtime/core/ProcessStats.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace rt {

std::int64_t residentKilobytes() {
    std::ifstream in("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    // Both fields count pages; the total size is read only to reach the resident figure after it.
    if (!(in >> size >> resident)) return -1;
    const long page = sysconf(_SC_PAGESIZE);
    // 500 resident pages of 4096 bytes give 2000.
    return page > 0 ? resident * page / 1024 : -1;
}

int openFileCount() {
    std::error_code ec;
    std::filesystem::directory_iterator it("/proc/self/fd", ec);
    if (ec) return -1;
    int n = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return -1;
        ++n;
    }
    // The listing holds its own handle on the folder.
    return n > 0 ? n - 1 : 0;
}

}  // namespace rt
