#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Mesa unloads its driver modules at exit, and LeakSanitizer then reports the
// allocations they made as leaks it can no longer attribute. Keeping them loaded
// makes those reports go away without hiding real leaks.
void pinGlDrivers() {
    const char* libs[] = {
        "libEGL_mesa.so.0",
        "libGLX_mesa.so.0",
        "libglapi.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so",
    };
    for (const char* lib : libs) {
        // Deliberately never closed.
        (void)dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    pinGlDrivers();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
