#pragma once
// Plays a list of touches on one level of a content file with no window and prints the board:
// for quality checks and bug reports.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace rules_runner {

enum class ItemKind { Bottle, Tap, Undo, AddBottle, Restart, Wait };
struct Item {
    ItemKind kind;
    int bottle = -1;  // Bottle and Tap
    int frames = 0;   // Wait
};

// Longest wait of one item: ten simulated minutes.
inline constexpr int kMaxWaitFrames = 60 * 600;

// "0,1,t2,u,+,r,w30" -> items; nothing and a message when malformed.
std::optional<std::vector<Item>> ParseItems(const std::string& text, std::string& error);

// Runs the whole command; returns the exit code. Output goes to out, one-line errors to err.
int Run(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rules_runner
