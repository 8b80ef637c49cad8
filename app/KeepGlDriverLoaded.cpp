// Under the address sanitizer, Mesa's software driver is unloaded before the leak check runs, and
// what it keeps for the life of the process then shows up as leaks in an unnamed module that no
// suppression can match. Holding the driver loaded keeps those blocks reachable, so the leak check
// stays on for every program that draws, the game itself included.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {
[[gnu::constructor]] void KeepGlDriverLoaded() {
    // All of Mesa's DRI drivers are one file under several names; loading one pins them all.
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) != nullptr) return;
}
}  // namespace
#endif
