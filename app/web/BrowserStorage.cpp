#include "app/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

namespace web {

void InstallBrowserStorage() {
    engine::SetFileReplacedHook([](const std::string& path) {
        const int refused = EM_ASM_INT({ return Module.watersortStore(); });
        if (refused == 0) return;
        // The page shows the player why; the log says which write it was.
        const char* why = refused == 1   ? "the stored game could not be read at start and is kept as it is"
                          : refused == 2 ? "another tab has stored a newer game"
                                         : "this browser offers no storage that takes it";
        engine::Log::Error("BrowserStorage: " + path + " was written but is not kept by the browser: " + why);
    });
}

}  // namespace web
