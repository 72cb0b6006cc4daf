// WATERSORT_FONT: "path" or "path:face". A face number the font library cannot take is refused
// with a message instead of reaching it (a number past the int range used to wrap to a negative
// face and crash the first text drawn).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/Font.h"

using engine::FontConfig;

namespace {

class FontEnvironment {
public:
    explicit FontEnvironment(const char* value) {
        if (const char* old = std::getenv("WATERSORT_FONT")) {
            had_ = true;
            old_ = old;
        }
        setenv("WATERSORT_FONT", value, 1);
        FontConfig::ResetForTests();
    }
    ~FontEnvironment() {
        if (had_) setenv("WATERSORT_FONT", old_.c_str(), 1);
        else unsetenv("WATERSORT_FONT");
        FontConfig::ResetForTests();
    }
    FontEnvironment(const FontEnvironment&) = delete;
    FontEnvironment& operator=(const FontEnvironment&) = delete;

private:
    bool had_ = false;
    std::string old_;
};

struct FontCase {
    const char* value;
    const char* path;
    int face;
    bool refused;
};

}  // namespace

TEST(FontConfigTest, EnvironmentValueGivesPathAndCheckedFace) {
    const FontCase cases[] = {
        {"/fonts/a.ttf", "/fonts/a.ttf", 0, false},
        {"/fonts/noto.ttc:2", "/fonts/noto.ttc", 2, false},
        {"/fonts/noto.ttc:65535", "/fonts/noto.ttc", 65535, false},
        {"/fonts/noto.ttc:65536", "/fonts/noto.ttc", 0, true},
        {"/fonts/noto.ttc:4294967295", "/fonts/noto.ttc", 0, true},
        {"/fonts/noto.ttc:99999999999999999999999", "/fonts/noto.ttc", 0, true},
        // Not a number after the colon: the colon belongs to the path.
        {"/fonts/odd:name.ttf", "/fonts/odd:name.ttf", 0, false},
        {"/fonts/noto.ttc:-1", "/fonts/noto.ttc:-1", 0, false},
    };
    for (const FontCase& c : cases) {
        FontEnvironment env(c.value);
        EXPECT_EQ(FontConfig::path(), c.path) << c.value;
        EXPECT_EQ(FontConfig::faceIndex(), c.face) << c.value;
        const std::string error = FontConfig::EnvironmentError();
        EXPECT_EQ(!error.empty(), c.refused) << c.value << ": " << error;
        if (c.refused) {
            EXPECT_NE(error.find("WATERSORT_FONT"), std::string::npos) << error;
        }
    }
}

TEST(FontConfigTest, SetFontKeepsTheFaceInRange) {
    FontConfig::SetFont("/fonts/a.ttc", -4);
    EXPECT_EQ(FontConfig::faceIndex(), 0);
    FontConfig::SetFont("/fonts/a.ttc", 70000);
    EXPECT_EQ(FontConfig::faceIndex(), 0);
    FontConfig::SetFont("/fonts/a.ttc", 3);
    EXPECT_EQ(FontConfig::faceIndex(), 3);
    EXPECT_TRUE(FontConfig::EnvironmentError().empty());
    FontConfig::ResetForTests();
}
