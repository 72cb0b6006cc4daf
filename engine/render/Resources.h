#pragma once
// Freeing memory on request (the debug console's memory page).
namespace engine {

class Resources {
public:
    // Frees loaded data that can be had again from its file; logs what went.
    static void UnloadUnusedAssets();
    // Hands freed heap memory back to the system; logs the heap in use before and after.
    static void CollectGarbage();
};

}  // namespace engine
