// The sound asked for before the device opens: the music last asked for starts on the device.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeldAudio.h"

namespace {

// A device that writes down every call.
class RecordingDevice : public engine::IAudioBackend {
public:
    explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}
    void PlayClip(const std::string& name, float) override { calls_.push_back("clip " + name); }
    void PlayMusic(const std::string& name, bool loop, float volume) override {
        calls_.push_back("music " + name + (loop ? " loop " : " once ") + std::to_string(static_cast<int>(volume * 100)));
    }
    void StopMusic() override { calls_.push_back("stop"); }
    bool IsMusicPlaying() const override { return false; }

private:
    std::vector<std::string>& calls_;
};

}  // namespace

TEST(HeldAudioTest, OnlyTheMusicStillAskedForReachesTheDevice) {
    struct Case {
        const char* what;
        std::function<void(engine::HeldAudioBackend&)> before;
        bool playing;
        std::vector<std::string> device;
    };
    const std::vector<Case> cases = {
        {"nothing asked", [](engine::HeldAudioBackend&) {}, false, {}},
        {"clips only", [](engine::HeldAudioBackend& h) { h.PlayClip("Click", 1.0f); }, false, {}},
        {"one track", [](engine::HeldAudioBackend& h) { h.PlayMusic("music_1", true, 0.6f); }, true, {"music music_1 loop 60"}},
        {"the last of two, played once",
         [](engine::HeldAudioBackend& h) {
             h.PlayMusic("music_1", true, 0.6f);
             h.PlayClip("Pour", 1.0f);
             h.PlayMusic("music_2", false, 0.25f);
         },
         true,
         {"music music_2 once 25"}},
        {"stopped again",
         [](engine::HeldAudioBackend& h) {
             h.PlayMusic("music_1", true, 0.6f);
             h.StopMusic();
         },
         false,
         {}},
        {"stopped, then asked again",
         [](engine::HeldAudioBackend& h) {
             h.PlayMusic("music_1", true, 0.6f);
             h.StopMusic();
             h.PlayMusic("music_3", true, 0.5f);
         },
         true,
         {"music music_3 loop 50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::HeldAudioBackend held;
        c.before(held);
        EXPECT_EQ(held.IsMusicPlaying(), c.playing);
        std::vector<std::string> calls;
        auto device = held.HandOver(std::make_unique<RecordingDevice>(calls));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(calls, c.device);
    }
}

TEST(HeldAudioTest, NoDeviceLeavesNothingToHandOver) {
    engine::HeldAudioBackend held;
    held.PlayMusic("music_1", true, 0.6f);
    EXPECT_EQ(held.HandOver(nullptr), nullptr);
}

// The window run closes the device on a thread of its own at the exit: what it takes is the
// device installed, and what the game asks for after goes to a silent one, not to the device.
TEST(HeldAudioTest, TheDeviceTakenAwayLeavesASilentOneInItsPlace) {
    std::vector<std::string> calls;
    auto device = std::make_unique<RecordingDevice>(calls);
    const engine::IAudioBackend* installed = device.get();
    engine::Audio::SetBackend(std::move(device));
    engine::Audio::PlayClip("pour");
    std::unique_ptr<engine::IAudioBackend> taken = engine::Audio::TakeBackend();
    engine::Audio::PlayClip("win");
    engine::Audio::StopMusic();
    EXPECT_EQ(taken.get(), installed);
    EXPECT_EQ(calls, std::vector<std::string>{"clip pour"});
    EXPECT_NE(dynamic_cast<const engine::SilentAudioBackend*>(&engine::Audio::Backend()), nullptr);
    engine::Audio::ResetForTests();
}
