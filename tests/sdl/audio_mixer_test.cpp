// SDL_mixer back end on the dummy driver (CI has no sound card): clips and music by name, and a
// mix of many loud clips that can never reach past full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/sdl/MixerAudio.h"
#include "tests/support/CleanSlate.h"

namespace {

// A short 16-bit mono sine as a WAV file.
void WriteWav(const std::string& path, int samples, double amplitude = 8000) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t rate = 22050, bytes = static_cast<std::uint32_t>(samples) * 2;
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(amplitude * std::sin(i * 0.1))));
}

// Signal to noise of a decoded Ogg against its WAV. The pour clips, filtered noise, come lowest
// (about 18 dB: Vorbis keeps how noise sounds, not its waveform); the tones 20 to 38 dB.
constexpr double kMinSnrDb = 15;

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::CleanSlate() + "/sounds";
        std::filesystem::create_directories(dir_);
        // The last argument, 0, keeps a driver already set in the environment. This must run
        // before a test opens MixerAudio, as SDL reads the variable when it starts audio.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    std::string dir_;
};

TEST_F(MixerTest, PlaysNamedClipsAndMusicAndWarnsOnceForAMissingClip) {
    WriteWav(dir_ + "/Click.wav", 2000);
    WriteWav(dir_ + "/music_0.wav", 22050 * 3);
    std::ofstream(dir_ + "/Broken.wav") << "not a wav";
    engine::sdl::MixerAudio audio;
    std::string error;
    ASSERT_TRUE(audio.Open(dir_, error)) << error;
    int warnings = 0;
    // The lambda holds warnings by reference, so the subscription has to end before the test
    // returns.
    int h = engine::Log::Subscribe([&](engine::LogLevel l, const std::string&) { warnings += l == engine::LogLevel::Warning; });
    audio.PlayClip("Click", 1.0f);
    audio.PlayClip("Click", 0.5f);
    EXPECT_EQ(warnings, 0);
    // The second miss of the same name adds no warning, so the count stays at 1; Broken.wav, which
    // exists but cannot be decoded, then brings it to 2.
    audio.PlayClip("PourNegeative", 1.0f);
    audio.PlayClip("PourNegeative", 1.0f);
    EXPECT_EQ(warnings, 1);
    audio.PlayClip("Broken", 1.0f);
    EXPECT_EQ(warnings, 2);
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.PlayMusic("music_0", true, 0.6f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.PlayMusic("music_9", true, 0.6f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    engine::Log::Unsubscribe(h);
}

// The loudest the playing clips can add up to: each channel's volume times its clip's peak.
double LoudestSum(double peak) {
    double sum = 0;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel)) sum += peak * Mix_Volume(channel, -1) / MIX_MAX_VOLUME;
    return sum;
}

TEST_F(MixerTest, ClipsPlayedTogetherNeverAddUpPastFullScale) {
    constexpr double kPeak = 30000.0 / 32768.0;
    WriteWav(dir_ + "/Loud.wav", 22050 * 5, 30000);  // long enough to be playing still when checked
    engine::sdl::MixerAudio audio;
    std::string error;
    ASSERT_TRUE(audio.Open(dir_, error)) << error;
    // One clip alone plays at the volume asked for.
    audio.PlayClip("Loud", 0.5f);
    EXPECT_NEAR(LoudestSum(kPeak), kPeak * 0.5, 0.01);
    // A win's burst of clips at full volume: turned down together, never past the top.
    for (int k = 0; k < 12; ++k) {
        audio.PlayClip("Loud", 1.0f);
        EXPECT_LE(LoudestSum(kPeak), 1.0) << "after clip " << k;
    }
    EXPECT_GE(LoudestSum(kPeak), 0.8) << "turned down more than the sum needs";
}

// The browser build ships the Ogg Vorbis twin of every WAV file (tools/soundgen): each must decode,
// through SDL_mixer as the game loads clips, to the WAV's samples, lossy but close, and as long.
TEST_F(MixerTest, EveryShippedOggDecodesCloseToItsWav) {
    engine::sdl::MixerAudio audio;
    std::string error;
    ASSERT_TRUE(audio.Open(dir_, error)) << error;
    const std::string shipped = std::string(WATERSORT_CONTENT_DIR) + "/sounds";
    auto load = [](const std::string& path) {
        std::vector<std::int16_t> out;
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!c) return out;
        out.resize(c->alen / 2);  // the device's 16-bit samples
        std::memcpy(out.data(), c->abuf, out.size() * 2);
        Mix_FreeChunk(c);
        return out;
    };
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++pairs;
        const std::vector<std::int16_t> wav = load(entry.path().string()), ogg = load(shipped + "/" + name + ".ogg");
        ASSERT_FALSE(wav.empty());
        ASSERT_FALSE(ogg.empty()) << "no Ogg twin, or it does not decode";
        ASSERT_EQ(ogg.size(), wav.size());
        double signal = 0, noise = 0;
        for (size_t i = 0; i < wav.size(); ++i) {
            const double w = wav[i], d = w - ogg[i];
            signal += w * w;
            noise += d * d;
        }
        ASSERT_GT(signal, 0);
        EXPECT_GT(10 * std::log10(signal / std::max(noise, 1.0)), kMinSnrDb);
    }
    EXPECT_GT(pairs, 0);
}

}  // namespace
