// The log's levels: stderr gets the lines at or above the echo minimum (warnings by default),
// subscribers get every line whatever the minimum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

class LogLevelsTest : public ::testing::Test {
protected:
    void TearDown() override { Log::ResetForTests(); }

    // What one line at `level` writes to stderr.
    static std::string Echoed(LogLevel level, const std::string& text) {
        ::testing::internal::CaptureStderr();
        Log::Write(level, text);
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(LogLevelsTest, ByDefaultOnlyWarningsAndWorseReachStderr) {
    Log::ResetForTests();
    struct Case {
        LogLevel level;
        bool echoed;
    };
    const Case cases[] = {{LogLevel::Debug, false},    {LogLevel::Info, false},      {LogLevel::Warning, true},
                          {LogLevel::Error, true},     {LogLevel::Exception, true},  {LogLevel::Assert, true}};
    for (const Case& c : cases) {
        const std::string out = Echoed(c.level, "line");
        EXPECT_EQ(!out.empty(), c.echoed) << engine::LogLevelName(c.level);
        if (c.echoed) {
            EXPECT_EQ(out, std::string("[") + engine::LogLevelName(c.level) + "] line\n");
        }
    }
}

TEST_F(LogLevelsTest, TheMinimumChoosesWhatIsEchoedAndSubscribersHearEverything) {
    struct Case {
        LogLevel minimum;
        LogLevel level;
        bool echoed;
    };
    const Case cases[] = {
        {LogLevel::Debug, LogLevel::Debug, true},  {LogLevel::Info, LogLevel::Debug, false},
        {LogLevel::Info, LogLevel::Info, true},    {LogLevel::Error, LogLevel::Warning, false},
        {LogLevel::Error, LogLevel::Assert, true},
    };
    std::vector<LogLevel> heard;
    Log::Subscribe([&](LogLevel level, const std::string&) { heard.push_back(level); });
    for (const Case& c : cases) {
        Log::SetEchoMinimum(c.minimum);
        EXPECT_EQ(Log::EchoMinimum(), c.minimum);
        EXPECT_EQ(!Echoed(c.level, "x").empty(), c.echoed)
            << engine::LogLevelName(c.level) << " at minimum " << engine::LogLevelName(c.minimum);
    }
    ASSERT_EQ(heard.size(), std::size(cases));
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i], cases[i].level);
}

TEST_F(LogLevelsTest, LevelNamesParseBackAndNothingElseDoes) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        EXPECT_EQ(engine::ParseLogLevel(engine::LogLevelName(level)), level);
    for (const char* bad : {"", "Debug", "WARNING", "warn", "exception", "assert", "info "})
        EXPECT_FALSE(engine::ParseLogLevel(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
