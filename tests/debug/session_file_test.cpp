// Session files: what is written reads back the same, a file that is not a sound session of this
// format is refused with its reason, and the content hash tells contents apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "debug/SessionFile.h"
#include "engine/core/Input.h"

namespace {

using nlohmann::json;

Session Sample() {
    Session s;
    s.seed = 4000000000u;
    s.contentHash = "0123456789abcdef";
    s.width = 1280;
    s.height = 720;
    s.language = "ChineseSimplified";
    s.scene = "loading";
    s.debug = true;
    s.save = "c2F2ZWQ=";
    s.settings = std::nullopt;
    s.steps = {{3, 1.0f / 60.0f, 1.0 / 60.0}, {2, 0.1f, 0.734}};
    s.resizes = {{4, 720, 1280}};
    s.frames = {{2, {{engine::Key::Escape, true}, {engine::Key::Equals, false}}, {}},
                {5,
                 {},
                 {{engine::PointerEventType::Down, {100.25f, 3.1f}, 0},
                  {engine::PointerEventType::Wheel, {0.1f, 1e-3f}, -2.5f},
                  {engine::PointerEventType::Up, {100.25f, 3.1f}, 0}}}};
    return s;
}

TEST(SessionFileTest, WhatIsWrittenReadsBackTheSame) {
    const Session s = Sample();
    std::string error;
    const std::optional<Session> back = SessionFromJson(SessionToJson(s), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, s.seed);
    EXPECT_EQ(back->contentHash, s.contentHash);
    EXPECT_EQ(back->width, 1280);
    EXPECT_EQ(back->height, 720);
    EXPECT_EQ(back->language, s.language);
    EXPECT_TRUE(back->debug);
    EXPECT_EQ(back->save, s.save);
    EXPECT_FALSE(back->settings);
    EXPECT_EQ(back->FrameCount(), 5);
    ASSERT_EQ(back->steps.size(), 2u);
    // Time steps and positions are floats: they must come back bit for bit, or a replay drifts.
    EXPECT_EQ(back->steps[0].unscaledDt, 1.0f / 60.0f);
    EXPECT_EQ(back->steps[1].realDt, 0.734);
    ASSERT_EQ(back->resizes.size(), 1u);
    EXPECT_EQ(back->resizes[0].frame, 4);
    ASSERT_EQ(back->frames.size(), 2u);
    ASSERT_EQ(back->frames[0].keys.size(), 2u);
    EXPECT_EQ(back->frames[0].keys[0].key, engine::Key::Escape);
    EXPECT_FALSE(back->frames[0].keys[1].down);
    ASSERT_EQ(back->frames[1].pointer.size(), 3u);
    EXPECT_EQ(back->frames[1].pointer[1].type, engine::PointerEventType::Wheel);
    EXPECT_EQ(back->frames[1].pointer[1].position.y, 1e-3f);
    EXPECT_EQ(back->frames[1].pointer[1].wheel, -2.5f);
    EXPECT_EQ(back->frames[1].pointer[0].position.x, 100.25f);
}

TEST(SessionFileTest, ASaveThatIsNoTextIsLeftOutRatherThanBroken) {
    Session s = Sample();
    s.save = std::string("\xff\xfe binary", 9);
    std::string error;
    const std::optional<Session> back = SessionFromJson(SessionToJson(s), error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->save);
}

TEST(SessionFileTest, ForeignAndDamagedFilesAreRefusedWithTheirReason) {
    const json good = json::parse(SessionToJson(Sample()));
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"another program's JSON", [](json& j) { j = json{{"name", "x"}}; }, "not a watersort session"},
        {"a list", [](json& j) { j = json::array(); }, "not a JSON object"},
        {"a later version", [](json& j) { j["version"] = 2; }, "version"},
        {"no seed", [](json& j) { j.erase("seed"); }, "no \"seed\""},
        {"a negative seed", [](json& j) { j["seed"] = -1; }, "seed is out of range"},
        {"a hash of another kind", [](json& j) { j["content"] = "xyz"; }, "content hash"},
        {"a window too small", [](json& j) { j["size"] = {10, 10}; }, "size is out of range"},
        {"the size as text", [](json& j) { j["size"] = "720x1280"; }, "size is not a list"},
        {"a step of no frames", [](json& j) { j["steps"][0][0] = 0; }, "step count is out of range"},
        {"a negative time step", [](json& j) { j["steps"][0][1] = -0.5; }, "a step is out of range"},
        {"more than a day of frames", [](json& j) { j["steps"][0][0] = 60L * 60 * 60 * 24 + 1; }, "out of range"},
        {"frames out of order", [](json& j) { j["frames"][1]["frame"] = 1; }, "frame number is out of range"},
        {"a frame past the end", [](json& j) { j["frames"][1]["frame"] = 6; }, "frame number is out of range"},
        {"a key of no name", [](json& j) { j["frames"][0]["keys"][0][0] = "Hyper"; }, "no such name"},
        {"a touch of no kind", [](json& j) { j["frames"][1]["pointer"][0][0] = "pinch"; }, "no such kind"},
        {"a touch far off", [](json& j) { j["frames"][1]["pointer"][0][1] = 1e300; }, "x is out of range"},
        {"an empty frame", [](json& j) { j["frames"][0].erase("keys"); }, "holds nothing"},
        {"a resize past the end", [](json& j) { j["resizes"][0][0] = 99; }, "resize's frame is out of range"},
        {"the save as a number", [](json& j) { j["save"] = 3; }, "save is not a text"},
        {"debug as a number", [](json& j) { j["debug"] = 1; }, "debug is not true or false"},
    };
    for (const Case& c : cases) {
        json spoiled = good;
        c.spoil(spoiled);
        std::string error;
        EXPECT_FALSE(SessionFromJson(spoiled.dump(), error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
    std::string error;
    EXPECT_FALSE(SessionFromJson("{\"format\": \"watersort-session\", ", error));
    EXPECT_EQ(error, "it is not JSON");
}

TEST(SessionFileTest, TheContentHashFollowsEveryRuleFileAndNothingElse) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("session-hash-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir / "ui");
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; };
    write(dir / "puzzle_database.json", "{\"LevelData\": []}");
    write(dir / "game_define.json", "{}");
    write(dir / "ui" / "Main.json", "{\"a\": 1}");
    write(dir / "sound.wav", "RIFF");
    std::string error;
    const std::string database = (dir / "puzzle_database.json").string();
    const std::string first = ContentHash(database, dir.string(), error);
    ASSERT_EQ(first.size(), 16u) << error;
    EXPECT_EQ(ContentHash(database, dir.string(), error), first);
    write(dir / "sound.wav", "RIFF but another");  // no rule in it
    EXPECT_EQ(ContentHash(database, dir.string(), error), first);
    write(dir / "ui" / "Main.json", "{\"a\": 2}");
    const std::string second = ContentHash(database, dir.string(), error);
    EXPECT_NE(second, first);
    write(dir / "puzzle_database.json", "{\"LevelData\": [1]}");
    EXPECT_NE(ContentHash(database, dir.string(), error), second);
    EXPECT_TRUE(ContentHash((dir / "missing.json").string(), dir.string(), error).empty());
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
