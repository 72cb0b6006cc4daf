#include "engine/core/SoundFile.h"

#include <cstdint>

namespace engine {
namespace {

std::uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

unsigned Le16(std::string_view b, std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(b[at])) | static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8;
}

// Plain samples are decoded frame by frame: a block of fewer bytes than its channels' samples
// would make the decoder write many times the file's size (80 channels in 2-byte blocks, 16000
// bytes out of 100).
std::string FormatProblem(std::string_view fmt) {
    if (fmt.size() < 16) return "the \"fmt \" chunk has " + std::to_string(fmt.size()) + " bytes, fewer than 16";
    const unsigned tag = Le16(fmt, 0), channels = Le16(fmt, 2), block = Le16(fmt, 12), bits = Le16(fmt, 14);
    constexpr unsigned kPcm = 1, kFloat = 3, kExtensible = 0xfffe;
    if (tag != kPcm && tag != kFloat && tag != kExtensible) return {};
    if (channels == 0) return "no channels";
    const unsigned expected = channels * ((bits + 7) / 8);
    if (bits == 0 || block != expected)
        return "blocks of " + std::to_string(block) + " bytes for " + std::to_string(channels) + " channels of " + std::to_string(bits) +
               " bits";
    return {};
}

std::string Printable(std::string_view id) {
    std::string out;
    for (char c : id) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out;
}

}  // namespace

std::string WavProblem(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return "not a RIFF WAVE file";
    const std::uint64_t riff = Le32(bytes, 4);
    if (riff + 8 > bytes.size())
        return "the header claims " + std::to_string(riff + 8) + " bytes, the file has " + std::to_string(bytes.size());
    // Only the RIFF's own bytes hold chunks; what follows it is no part of the sound.
    const std::size_t end = static_cast<std::size_t>(riff + 8);
    bool format = false, data = false;
    std::size_t at = 12;
    while (at + 8 <= end) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = Le32(bytes, at + 4);
        const std::uint64_t left = end - at - 8;
        if (size > left)
            return "the chunk \"" + Printable(id) + "\" claims " + std::to_string(size) + " bytes, " +
                   std::to_string(left) + " follow it";
        if (id == "fmt " && !format) {
            std::string why = FormatProblem(bytes.substr(at + 8, static_cast<std::size_t>(size)));
            if (!why.empty()) return why;
        }
        format = format || id == "fmt ";
        data = data || id == "data";
        at += 8 + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    if (!format) return "no \"fmt \" chunk";
    if (!data) return "no \"data\" chunk";
    return {};
}

}  // namespace engine
