#include "app/WindowModule.h"

#ifdef WATERSORT_WINDOW_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>

int RunWindowModule(const AppOptions& options, const std::function<void()>& bootGame,
                    const std::function<std::optional<int>()>& finished) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path = (ec ? std::filesystem::path(".") : exe.parent_path()) / WATERSORT_WINDOW_MODULE;
    // Never closed: the engine keeps pointers into it (the renderer, sound) until the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        std::cerr << "watersort: the window cannot start: " << (why ? why : path) << "\n";
        return 2;
    }
    auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntry));
    if (!entry) {
        std::cerr << "watersort: " << path << " has no " << kWindowModuleEntry << "\n";
        return 2;
    }
    return entry(&options, &bootGame, &finished);
}
#endif
