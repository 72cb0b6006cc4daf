#pragma once
// Reading a file that has to be an ordinary one. A FIFO, device, socket or folder put where a
// save, content or asset file belongs is refused at once with a message saying what it is:
// opening a FIFO for reading waits for a writer for good, and a device reads without end.
#include <cstddef>
#include <string>

namespace engine {

// Why path cannot be read as a regular file ("... is a folder, not a file", "... is a FIFO,
// not a regular file"), or empty when it is one or does not exist at all. Follows links.
std::string NotRegularFile(const std::string& path);

// The whole file into out. False, with the reason in why, when it cannot be opened, is not a
// regular file, is larger than maxBytes or cannot be read; out is then unchanged.
bool ReadRegularFile(const std::string& path, std::string& out, std::string& why,
                     std::size_t maxBytes = static_cast<std::size_t>(-1));

}  // namespace engine
