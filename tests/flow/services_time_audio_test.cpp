// Game speed, the sound switch and the colour-blind aid's switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "flow/services/AudioController.h"
#include "flow/services/ColorAid.h"
#include "flow/services/DelayedObjectDisabler.h"
#include "flow/services/TimeController.h"
#include "tests/support/CleanSlate.h"

class ServicesTimeTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
};

TEST_F(ServicesTimeTest, SpeedSettingsDriveTheGlobalTimeScale) {
    ASSERT_NE(TimeController::Instance(), nullptr);
    // This is 1/60 of a second as a float, the length of one frame.
    EXPECT_FLOAT_EQ(TimeController::DeltaTime, 0.016666668f);
    TimeController::SpeedUpGame(2);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    // Both clocks are read first and compared as differences, because they need not stand at zero.
    // Sixty frames of 1/60 s make 1 s of real time, which at scale 2 is 2 s of game time.
    const double game = engine::Time::time(), real = engine::Time::realtimeSinceStartup();
    testsupport::StepFrames(60);
    EXPECT_NEAR(engine::Time::time() - game, 2.0, 1e-4) << "game time runs double";
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - real, 1.0, 1e-4) << "real time does not";
    TimeController::PauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // StartGame goes back to normal speed, not to the double speed that was set before the pause.
    TimeController::StartGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ServicesTimeTest, DelayedObjectDisablerDeactivatesAfterItsDelayEachTime) {
    engine::GameObject* go = engine::GameObject::Create("Tip");
    // The object is switched off before the component is added, so the delay is in place before
    // activation starts the countdown.
    go->SetActive(false);
    auto* disabler = go->AddComponent<DelayedObjectDisabler>();
    disabler->delay = 1.0f;
    go->SetActive(true);
    // The two steps straddle the 1 s delay: still shown at 0.9 s, hidden by 1.1 s.
    testsupport::StepSeconds(0.9);
    EXPECT_TRUE(go->activeSelf());
    testsupport::StepSeconds(0.2);
    EXPECT_FALSE(go->activeSelf());

    // Shown again: a fresh delay, on game time (half the frames at double speed).
    TimeController::SpeedUpGame(2);
    go->SetActive(true);
    // At double speed a frame moves game time by 1/30 s, so 28 frames give about 0.93 s and 32
    // give about 1.07 s. Counted in real time, 32 frames would be only 0.53 s and the object would
    // still be active.
    testsupport::StepFrames(28);
    EXPECT_TRUE(go->activeSelf());
    testsupport::StepFrames(4);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ServicesTimeTest, HidingTheObjectEarlyCancelsThePendingDisable) {
    engine::GameObject* go = engine::GameObject::Create("Tip");
    go->SetActive(false);
    go->AddComponent<DelayedObjectDisabler>()->delay = 1.0f;
    go->SetActive(true);
    testsupport::StepSeconds(0.8);
    go->SetActive(false);
    go->SetActive(true);  // shown again: the old countdown must not cut this showing short
    // The first countdown would have ended 0.2 s after the second showing, so still being active
    // at 0.5 s proves it was dropped. The new one runs out between 0.5 s and 1.1 s.
    testsupport::StepSeconds(0.5);
    EXPECT_TRUE(go->activeSelf());
    testsupport::StepSeconds(0.6);
    EXPECT_FALSE(go->activeSelf());
}

class ServicesAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        // Vibration is observed through the log: rfind with position 0 matches only at the start
        // of the message, so this works as a prefix test.
        engine::Log::Subscribe([this](engine::LogLevel, const std::string& m) {
            if (m.rfind("Vibrate", 0) == 0) vibrations.push_back(m);
        });
    }
    std::vector<std::string> vibrations;
};

TEST_F(ServicesAudioTest, SoundIsOnWhenTheSettingIsAbsent) {
    // Asked before the controller is created, so the answer cannot depend on an instance.
    EXPECT_TRUE(AudioController::SoundEnabled());
    AudioController::Instance();
    EXPECT_TRUE(engine::Audio::IsMusicPlaying()) << "a random track starts with the controller";
    AudioController::PlaySound(AudioController::Sounds.Click);
    // The Pour list counts from 0 while its clip names count from 1, so index 2 is "Pour_3".
    AudioController::PlaySound(AudioController::Sounds.Pour[2]);
    // Music is already playing, yet only the two effects are listed: the track is not among the
    // recent clips.
    EXPECT_EQ(engine::Audio::RecentClips(), (std::vector<std::string>{"Click", "Pour_3"}));
    AudioController::Vibrate(20);
    EXPECT_EQ(vibrations, std::vector<std::string>{"Vibrate 20 ms"});
}

TEST_F(ServicesAudioTest, SwitchedOffMeansNoSoundNoMusicNoVibration) {
    // Must be set before the controller is created, because creating it starts the music when
    // sound is on.
    engine::Settings::SetInt("sound", 0);
    AudioController::Instance();
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
    AudioController::PlaySound("Click");
    AudioController::Vibrate(20);
    // An explicit request for music is refused too, not just the automatic start.
    AudioController::PlayMusic();
    EXPECT_TRUE(engine::Audio::RecentClips().empty());
    EXPECT_TRUE(vibrations.empty());
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());

    // The argument is the new state, not a request to flip the old one.
    AudioController::ToggleSound(true);
    // The fallback of -1 keeps a missing setting apart from a stored 0 or 1, so these checks prove
    // that the switch was really written.
    EXPECT_EQ(engine::Settings::GetInt("sound", -1), 1);
    EXPECT_TRUE(engine::Audio::IsMusicPlaying()) << "music starts at once";
    AudioController::ToggleSound(false);
    EXPECT_EQ(engine::Settings::GetInt("sound", -1), 0);
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
}

TEST_F(ServicesAudioTest, AnyValueButOneCountsAsOff) {
    // The setting is compared with 1 exactly; treating any nonzero value as on would break this.
    engine::Settings::SetInt("sound", 2);
    EXPECT_FALSE(AudioController::SoundEnabled());
    AudioController::PlaySound("Click");
    EXPECT_TRUE(engine::Audio::RecentClips().empty());
}

TEST_F(ServicesAudioTest, NoClipPlaysNothing) {
    AudioController::PlaySound("");
    EXPECT_TRUE(engine::Audio::RecentClips().empty());
}

TEST_F(ServicesAudioTest, TheSoundSetComesFromThePlayerSettings) {
    SoundSet custom;
    custom.Click = "tap";
    // The settings are handed over before the controller is created, and with a single track the
    // random choice has just one outcome.
    custom.Music = {"OnlyTrack"};
    AudioController::SetPlayerSettings(custom);
    AudioController::Instance();
    EXPECT_EQ(AudioController::Sounds.Click, "tap");
    AudioController::PlaySound(AudioController::Sounds.Click);
    EXPECT_EQ(engine::Audio::RecentClips(), std::vector<std::string>{"tap"});
}

TEST(ServicesSoundSet, EveryDefaultClipHasItsFileInTheContent) {
    // The names are listed by hand, so a clip field added to SoundSet is checked only once it is
    // added here. Pour and Music are lists and are appended whole, so new entries in them are
    // covered automatically.
    SoundSet sounds;
    std::vector<std::string> names = {sounds.Click,        sounds.Open,    sounds.Close,         sounds.PopUp,
                                      sounds.Equip,        sounds.RandomResult, sounds.Withdrawal, sounds.Victory,
                                      sounds.FillUp,       sounds.PourNegeative, sounds.Fail,      sounds.Bottle,
                                      sounds.Random};
    names.insert(names.end(), sounds.Pour.begin(), sounds.Pour.end());
    names.insert(names.end(), sounds.Music.begin(), sounds.Music.end());
    EXPECT_EQ(sounds.Pour.size(), 4u) << "a pour moves at most four units";
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::exists(std::string(WATERSORT_CONTENT_DIR) + "/sounds/" + name + ".wav")) << name;
}

TEST(ServicesColorAid, OffUntilSwitchedOnStoredBesideSoundAndKeptOverARestart) {
    testsupport::CleanSlate();
    EXPECT_FALSE(ColorAid::Enabled()) << "nothing stored";
    // Asking for the state must not write a default into the settings.
    EXPECT_FALSE(engine::Settings::HasKey("colorAid"));

    ColorAid::Toggle(true);
    EXPECT_EQ(engine::Settings::GetInt("colorAid", -1), 1);
    EXPECT_TRUE(AudioController::SoundEnabled()) << "a switch of its own";
    // Passes only if Toggle got the value as far as the file; a value held just in memory would be
    // lost here.
    engine::Settings::Reload();  // the next run reads the settings file again
    EXPECT_TRUE(ColorAid::Enabled());

    ColorAid::Toggle(false);
    EXPECT_EQ(engine::Settings::GetInt("colorAid", -1), 0);
    engine::Settings::Reload();
    EXPECT_FALSE(ColorAid::Enabled());

    // As with the sound switch, only 1 is on.
    for (int stored : {2, -1}) {
        engine::Settings::SetInt("colorAid", stored);
        EXPECT_FALSE(ColorAid::Enabled()) << stored;
    }
    // The stored type matters as well as the value: the text "1" does not count as the number 1.
    engine::Settings::SetString("colorAid", "1");
    EXPECT_FALSE(ColorAid::Enabled()) << "not an integer";
}
