#include "engine/render/Resources.h"

#include <malloc.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

void Resources::UnloadUnusedAssets() {
    int released = Sprites::ReleaseDecodedPixels();
    Log::Info("UnloadUnusedAssets: decoded pixels of " + std::to_string(released) + " sprites released");
}

void Resources::CollectGarbage() {
#ifdef __EMSCRIPTEN__
    // The browser's heap (dlmalloc in WebAssembly memory) never gives pages back; only reported.
    auto inUse = [] { return static_cast<long long>(mallinfo().uordblks) / 1024; };
    long long before = inUse();
#else
    auto inUse = [] { return static_cast<long long>(mallinfo2().uordblks) / 1024; };
    long long before = inUse();
    malloc_trim(0);
#endif
    Log::Info("CollectGarbage: heap in use " + std::to_string(before) + " KB, now " + std::to_string(inUse()) + " KB");
}

}  // namespace engine
