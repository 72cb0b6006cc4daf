#pragma once
// Static state a test must be able to clear: each holder registers its reset in the .cpp that
// defines its members, so the reset is linked whenever the holder is, and no list kept by hand
// can miss a new one. The registration runs before main:
//     namespace { const StaticReset kReset{"GameController", &GameController::ResetStatics}; }
#include <string>
#include <vector>

class StaticReset {
public:
    StaticReset(const char* holder, void (*reset)());
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;

    // Runs every registered reset, in the order they registered.
    static void RunAll();
    // The holders registered in this program, in that order (tests).
    static std::vector<std::string> Holders();
};
