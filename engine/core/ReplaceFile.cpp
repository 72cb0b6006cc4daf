/*
 * Replaces a file so that readers see either the old content or the new, never a half-written mix.
 * The content goes to a temporary file beside the target, is flushed to disk, and is then renamed
 * over it; the hook runs only after the rename succeeds. On failure the target is untouched and
 * why holds the reason.
 */
#include "engine/core/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept only part: if 4 of 10 bytes go out, the loop continues with the other
        // 6.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::function<void(const std::string&)>& ReplacedHook() {
    // Never destroyed: the save writer may still finish a write while statics go at exit.
    static auto* hook = new std::function<void(const std::string&)>();
    return *hook;
}

}  // namespace

void SetFileReplacedHook(std::function<void(const std::string& path)> hook) { ReplacedHook() = std::move(hook); }

bool ReplaceFile(const std::string& path, std::string_view content, std::string& why) {
    static std::atomic<unsigned> writes{0};
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Process id and atomic counter keep concurrent writers apart, as in save.42-0.tmp.
        // Staying in the target's folder keeps the rename within one file system.
        tmp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(writes++) + ".tmp";
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;  // a leftover of an earlier run: try the next name
    }
    if (fd < 0) {
        why = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        why = "cannot write " + tmp + ": " + std::strerror(savedErrno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        why = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last through a power loss. This is best effort,
    // and its failure does not change the result.
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (ReplacedHook()) ReplacedHook()(path);
    return true;
}

}  // namespace engine
