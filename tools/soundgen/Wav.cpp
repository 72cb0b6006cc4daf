/*
 * Writes a buffer as a WAV file: a fixed 44-byte header, then the samples as 16-bit integers. The
 * sizes in the header are computed from the sample count beforehand, so nothing has to be patched
 * afterwards. Every number goes through put16 or put32, which emit the low byte first as the
 * format requires, whatever the machine's own byte order.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace soundgen {
namespace {

void put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                         static_cast<char>((v >> 24) & 0xFF)};
  out.write(bytes, 4);
}

}  // namespace

void writeWav(const Buffer& b, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  const auto dataBytes = static_cast<std::uint32_t>(b.samples.size() * 2);
  out.write("RIFF", 4);
  // Counts everything after this field: 36 more header bytes plus the data. A clip of 3969 samples
  // has 7938 data bytes and gives 7974 here.
  put32(out, 36 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  put32(out, 16);                                      // PCM format chunk size
  put16(out, 1);                                       // PCM
  put16(out, 1);                                       // mono
  put32(out, static_cast<std::uint32_t>(b.rate));
  put32(out, static_cast<std::uint32_t>(b.rate * 2));  // bytes per second
  put16(out, 2);                                       // block align
  put16(out, 16);                                      // bits per sample
  out.write("data", 4);
  put32(out, dataBytes);
  for (float s : b.samples) {
    // Clamping comes first so the value always fits 16 bits; full scale is 32767 either way, and
    // 0.5 becomes 16384.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  // Stream errors stick, so one check covers the writes that have failed so far.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace soundgen
