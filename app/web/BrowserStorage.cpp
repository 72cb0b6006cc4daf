#include "app/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/core/ReplaceFile.h"

namespace web {

void InstallBrowserStorage() {
    // web/pre.js queues the copy: IDBFS allows one at a time, and a write during one is copied by
    // the next.
    engine::SetFileReplacedHook([](const std::string&) { EM_ASM({ Module.watersortPersist(); }); });
}

}  // namespace web
