#include "app/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"
#include "record/RecordManager.h"

namespace web {

void InstallBrowserStorage() {
    engine::SetFileReplacedHook([](const std::string& path) {
        const int refused = EM_ASM_INT({ return Module.watersortStore(); });
        if (refused == 0) {
            RecordManager::NoteSaveKept("");
            return;
        }
        // The page shows the player why; the log says which write it was.
        const char* why = refused == 1   ? "the game stored in this browser could not be read at start"
                          : refused == 2 ? "another tab has stored a newer game"
                                         : "this browser offers no storage that takes it";
        engine::Log::Error("BrowserStorage: " + path + " was written but is not kept by the browser: " + why);
        // Nothing that moves money outside the game starts while the browser keeps no save.
        RecordManager::NoteSaveKept(why);
        // For the rest of the run every save would be refused the same way: the game knows it
        // cannot save (a transient failure, 3, may pass and is not).
        if (refused != 3)
            if (auto* records = engine::FindObjectOfType<RecordManager>()) records->RefuseSaves(why);
    });
}

}  // namespace web
