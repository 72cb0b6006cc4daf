#pragma once
// Writes RGBA pixels (top row first) as a PNG file, for screenshots. `PngFile` takes the rows a
// strip at a time, so that a screen-sized picture need never be held whole: the screenshot is
// the last frame of a measured run, and a whole frame read back and encoded at once was some
// 8 MB of its peak.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdl {

class PngFile {
public:
    PngFile();
    ~PngFile();
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    bool Open(const std::string& path, int width, int height, std::string& error);
    // `rows` rows of width * 4 bytes, top row first, going on from the last call.
    bool WriteRows(const std::uint8_t* rgba, int rows, std::string& error);
    // Ends the file; false (and no file left) when rows are missing or writing failed.
    bool Close(std::string& error);

    struct State;  // the encoder's, kept out of this header

private:
    std::unique_ptr<State> s_;
};

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, std::string& error);

}  // namespace engine::sdl
