#pragma once
// Replacing a file whole: the content goes to a temporary file beside the target, is flushed to
// the disk and renamed over the target, and the folder entry is flushed too. At every instant the
// target is either the old file or the new one, whatever crash or full disk comes in between.
// Every write makes a temporary file of its own (named by process and write, created
// exclusively), so two processes on one folder never write into each other's.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// False, with the reason in why and no temporary file left, when anything failed; the target is
// then as it was.
bool ReplaceFile(const std::string& path, std::string_view content, std::string& why);

// Called with the target's path after every replacement that succeeded: the browser build copies
// the data folder to the page's lasting storage then. None by default.
void SetFileReplacedHook(std::function<void(const std::string& path)> hook);

}  // namespace engine
