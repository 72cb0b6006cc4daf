#include "engine/core/DriverLeaks.h"

#if defined(__SANITIZE_ADDRESS__)
#define WATERSORT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WATERSORT_ASAN 1
#endif
#endif

#ifdef WATERSORT_ASAN
#include <dlfcn.h>

#include <string>

// Our own allocations are still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libLLVM\nleak:libgallium\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n"
           "leak:libEGL.so\nleak:libGLESv2\nleak:libGLdispatch\nleak:libX11\nleak:libdbus\n";
}
#endif

namespace engine {

void KeepDriverMapped() {
#ifdef WATERSORT_ASAN
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib64", "/usr/lib"})
        for (const char* lib : {"/dri/swrast_dri.so", "/dri/kms_swrast_dri.so", "/libEGL_mesa.so.0", "/libGLX_mesa.so.0"})
            dlopen((std::string(dir) + lib).c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
#endif
}

}  // namespace engine
