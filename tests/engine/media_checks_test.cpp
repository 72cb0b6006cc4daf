// Pictures and sounds are checked against what they claim before they are decoded: a small file
// must not make the game allocate gigabytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SoundFile.h"
#include "engine/render/Image.h"

namespace {

void Put32(std::string& s, std::uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xff : (v >> (8 * i)) & 0xff);
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Chunk(std::string& png, const std::string& type, const std::string& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()), true);
    png += type + data;
    Put32(png, Crc32(type + data), true);
}

// An RGBA PNG of w x h whose pixels all hold the given byte, stored without compression; or,
// without pixels, only the header that claims the size.
std::string Png(std::uint32_t w, std::uint32_t h, bool pixels, unsigned char value = 0) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Put32(ihdr, w, true);
    Put32(ihdr, h, true);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    Chunk(png, "IHDR", ihdr);
    if (pixels) {
        std::string raw;
        for (std::uint32_t y = 0; y < h; ++y) raw += '\0' + std::string(4 * w, static_cast<char>(value));
        std::string z = "\x78\x01";
        for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
            const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
            z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
            z += static_cast<char>(n & 0xff);
            z += static_cast<char>(n >> 8);
            z += static_cast<char>(~n & 0xff);
            z += static_cast<char>((~n >> 8) & 0xff);
            z += raw.substr(at, n);
            if (n == 0) break;
        }
        std::uint32_t a = 1, b = 0;
        for (unsigned char c : raw) {
            a = (a + c) % 65521;
            b = (b + a) % 65521;
        }
        Put32(z, (b << 16) | a, true);
        Chunk(png, "IDAT", z);
    }
    Chunk(png, "IEND", "");
    return png;
}

// A WAV of the given chunks; riffExtra is added to the size the RIFF header claims.
std::string Wav(const std::vector<std::pair<std::string, std::string>>& chunks, long riffExtra = 0,
                std::uint32_t dataClaim = 0) {
    std::string body = "WAVE";
    for (const auto& [id, data] : chunks) {
        body += id;
        Put32(body, id == "data" && dataClaim ? dataClaim : static_cast<std::uint32_t>(data.size()), false);
        body += data;
        if (data.size() % 2) body += '\0';
    }
    std::string wav = "RIFF";
    Put32(wav, static_cast<std::uint32_t>(static_cast<long>(body.size()) + riffExtra), false);
    return wav + body;
}

}  // namespace

TEST(MediaChecksTest, PicturesLargerThanAPhoneTakesAreRefusedBeforeDecoding) {
    struct Case {
        std::string bytes;
        const char* problem;  // empty: decoded
    };
    for (const Case& c : {Case{Png(3, 2, true, 200), ""}, Case{Png(4096, 1, true), ""},
                          Case{Png(16000, 16000, false), "16000 x 16000 pixels, more than the 4096 x 4096"},
                          Case{Png(4097, 1, false), "4097 x 1 pixels"}, Case{Png(1, 4097, false), "1 x 4097 pixels"},
                          Case{"not a picture", "not of any known type"}}) {
        std::string error;
        auto image = engine::DecodePng(c.bytes, error);
        if (*c.problem == '\0') {
            ASSERT_TRUE(image) << error;
            const std::size_t pixels = c.bytes == Png(3, 2, true, 200) ? 6 : 4096;
            ASSERT_EQ(image->rgba.size(), pixels * 4);
            EXPECT_EQ(image->rgba[0], pixels == 6 ? 200 : 0);
        } else {
            EXPECT_FALSE(image);
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
}

TEST(MediaChecksTest, PngChunksMustFitInTheFile) {
    // A chunk claiming 2 GB in a file of a hundred bytes: the decoder would allocate it.
    std::string claims = Png(3, 2, false);
    claims.insert(33, std::string("\x7f\xff\xff\xf0IDAT", 8) + std::string(20, 'x'));
    std::string error;
    EXPECT_FALSE(engine::DecodePng(claims, error));
    EXPECT_NE(error.find("a chunk claims 2147483632 bytes, "), std::string::npos) << error;
    // An empty IDAT chunk before the real one is legal and decodes.
    std::string empty = Png(3, 2, true, 90);
    std::string none;
    Chunk(none, "IDAT", "");
    empty.insert(33, none);
    auto image = engine::DecodePng(empty, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->rgba[5], 90);
}

namespace {

// A "fmt " chunk: tag, channels, rate, bytes a second, block size, bits a sample.
std::string Format(unsigned tag, unsigned channels, unsigned block, unsigned bits) {
    std::string f;
    for (unsigned v : {tag, channels}) f += {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    Put32(f, 8000, false);
    Put32(f, 8000 * block, false);
    for (unsigned v : {block, bits}) f += {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    return f;
}

}  // namespace

TEST(MediaChecksTest, WavFilesMustAgreeWithTheirOwnSize) {
    const std::string fmt(16, '\1'), samples(100, '\0');
    struct Case {
        std::string bytes;
        const char* problem;  // empty: agrees
    };
    for (const Case& c : {Case{Wav({{"fmt ", fmt}, {"data", samples}}), ""},
                          Case{Wav({{"fmt ", fmt}, {"LIST", "odd"}, {"data", samples}}), ""},
                          Case{Wav({{"fmt ", fmt}, {"data", samples}}) + "trailing", ""},
                          Case{Wav({{"fmt ", fmt}, {"data", samples}}, 0, 0xfffffff0u),
                               "the chunk \"data\" claims 4294967280 bytes, 100 follow it"},
                          Case{Wav({{"fmt ", fmt}, {"data", samples}}, 1000), "the header claims"},
                          Case{Wav({{"fmt ", fmt}}), "no \"data\" chunk"},
                          Case{Wav({{"data", samples}}), "no \"fmt \" chunk"},
                          Case{"RIFF", "not a RIFF WAVE file"}, Case{"OggS and more bytes", "not a RIFF WAVE file"},
                          Case{Wav({{"fmt ", Format(1, 2, 4, 16)}, {"data", samples}}), ""},
                          Case{Wav({{"fmt ", Format(1, 1, 3, 24)}, {"data", samples}}), ""},
                          Case{Wav({{"fmt ", Format(3, 2, 8, 32)}, {"data", samples}}), ""},
                          Case{Wav({{"fmt ", Format(2, 2, 512, 4)}, {"data", samples}}), ""},  // ADPCM: blocks of its own
                          Case{Wav({{"fmt ", Format(1, 80, 2, 24)}, {"data", samples}}), "blocks of 2 bytes for 80 channels of 24 bits"},
                          Case{Wav({{"fmt ", Format(0xfffe, 2, 2, 16)}, {"data", samples}}), "blocks of 2 bytes for 2 channels"},
                          Case{Wav({{"fmt ", Format(1, 0, 0, 16)}, {"data", samples}}), "no channels"},
                          Case{Wav({{"fmt ", Format(1, 1, 0, 0)}, {"data", samples}}), "blocks of 0 bytes"},
                          Case{Wav({{"fmt ", "short"}, {"data", samples}}), "has 5 bytes, fewer than 16"}}) {
        EXPECT_NE(engine::WavProblem(c.bytes).find(c.problem), std::string::npos)
            << c.problem << ": " << engine::WavProblem(c.bytes);
        if (*c.problem == '\0') {
            EXPECT_EQ(engine::WavProblem(c.bytes), "");
        }
    }
}
