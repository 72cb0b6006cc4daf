#include "engine/core/ReadFile.h"

#include <filesystem>
#include <fstream>

namespace engine {

std::optional<std::string> ReadSmallFile(const std::string& path, std::uintmax_t largest, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path + " cannot be read: " + ec.message();
        return std::nullopt;
    }
    if (size > largest) {
        error = path + " is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(largest) + ")";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
        error = path + " cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
