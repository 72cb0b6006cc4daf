#pragma once
// Registers the game's scenes with the engine and loads the first.
#include <string>

#include "app/assembly/StartScenes.h"

namespace GameScenes {

// Loads the content (contentFile, or the content folder's database when empty); on invalid
// content or an unknown start scene returns false with the reason, and nothing is loaded.
// With start.contentAfterFirstFrame the content is read later and its failure is StartFailure's.
bool RegisterAndLoad(const std::string& contentFile, std::string& error, const StartOptions& start = {});

// Why content read after the first frame could not be loaded (the run has been asked to quit);
// empty while all is well.
const std::string& StartFailure();

// Starts reading the puzzle database RegisterAndLoad will be given (contentFile, as there) on a
// thread of its own, so that it is read while the window opens; RegisterAndLoad takes the result,
// and its checks and failures are the same. Does nothing where there are no threads (a browser).
void ReadDatabaseAhead(const std::string& contentFile);

}  // namespace GameScenes
