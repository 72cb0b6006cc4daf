#include "tools/soundgen/Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {

// libvorbis's encoder state, torn down in the reverse order of its set-up.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool dspReady = false, streamReady = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (streamReady) ogg_stream_clear(&stream);
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

void writePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

void writeOgg(const Buffer& b, const std::string& path, float quality) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, b.rate, quality) != 0) throw std::runtime_error("vorbis cannot encode at this rate: " + path);
  if (vorbis_analysis_init(&e.dsp, &e.info) != 0) throw std::runtime_error("vorbis encoder did not start: " + path);
  vorbis_block_init(&e.dsp, &e.block);
  e.dspReady = true;
  // A fixed stream serial number: the file is the same on every run.
  ogg_stream_init(&e.stream, 0x57534f47);
  e.streamReady = true;

  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  // The audio starts on a page of its own, as the format asks.
  while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);

  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
        ogg_stream_packetin(&e.stream, &packet);
        while (ogg_stream_pageout(&e.stream, &page) != 0) writePage(out, page);
      }
    }
  };
  constexpr size_t kChunk = 4096;
  for (size_t at = 0; at < b.samples.size(); at += kChunk) {
    const size_t n = std::min(kChunk, b.samples.size() - at);
    float** channels = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) channels[0][i] = std::clamp(b.samples[at + i], -1.0f, 1.0f);
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    drain();
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
  drain();
  while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace soundgen
