#pragma once
// The one writer of save files. The main thread hands in the finished JSON text of a save; the
// writer encrypts it and replaces the file (temporary file, flush, rename) on a thread of its own,
// so the disk's flush never holds a frame. Saves are written in the order they came; while one is
// being written, later ones for the same file fold into the newest (each is a whole record).
// Failures are kept for the main thread to log: the writer itself never touches the game or the log.
// The browser build has no threads and writes at once, as does any build with background writes off.
#include <optional>
#include <string>
#include <vector>

namespace SaveWriter {

// Queues the save (or, writing at once, writes it): the reason when a write made now failed.
std::optional<std::string> Write(const std::string& fileName, std::string json);
// Returns once every save handed in so far is on the disk (or has failed). Any thread.
void WaitForPendingSaves();
// The reasons of the background writes that failed since the last call, oldest first.
std::vector<std::string> TakeFailures();

// Off: every save is written at once on the caller's thread (always off in the browser build).
void SetBackground(bool on);
bool Background();

}  // namespace SaveWriter
