// Screenshots written a strip of rows at a time: the file decodes to the very pixels given,
// however the rows were cut, and a picture left unfinished leaves no file behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/sdl/PngWriter.h"

namespace {

namespace fs = std::filesystem;

// Every channel of every pixel different from its neighbours', alpha included.
std::vector<std::uint8_t> Pattern(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4));
    // Neighbouring bytes differ by 37 or 38 modulo 251, and the same channel of the next pixel by
    // 148 or 149, so swapped channels or shifted pixels cannot pass unseen.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i * 37 + i / 7) % 251);
    return px;
}

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder,
        // which TearDown removes whole.
        dir_ = fs::temp_directory_path() / ("png_file_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(PngFileTest, StripsOfAnyHeightDecodeToTheSamePixels) {
    const int w = 37, h = 23;
    const std::vector<std::uint8_t> px = Pattern(w, h);
    // For 23 rows, 1 goes row by row, 5 leaves a last strip of 3, 22 leaves a single row, and 23
    // is the whole picture at once.
    for (int strip : {1, 5, 22, 23}) {
        const std::string path = Path("strip" + std::to_string(strip) + ".png");
        engine::sdl::PngFile png;
        std::string error;
        ASSERT_TRUE(png.Open(path, w, h, error)) << error;
        for (int top = 0; top < h; top += strip)
            ASSERT_TRUE(png.WriteRows(px.data() + static_cast<size_t>(top * w * 4), std::min(strip, h - top), error)) << error;
        // The file is loaded only after Close has reported success.
        ASSERT_TRUE(png.Close(error)) << error;
        engine::StbImageLoader loader;
        auto img = loader.Load(path, error);
        ASSERT_TRUE(img) << error;
        EXPECT_EQ(img->width, w);
        EXPECT_EQ(img->height, h);
        EXPECT_TRUE(img->rgba == px) << "strips of " << strip;
    }
    std::string error;
    // The one-call writer must give the same pixels as the strips.
    ASSERT_TRUE(engine::sdl::WritePng(Path("whole.png"), px, w, h, error)) << error;
    auto whole = engine::StbImageLoader().Load(Path("whole.png"), error);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->rgba == px);
}

TEST_F(PngFileTest, AnUnfinishedOrOverfullPictureLeavesNoFile) {
    const std::vector<std::uint8_t> px = Pattern(8, 6);
    std::string error;
    {
        // The inner block ends the writer's life before the folder is checked, so its destructor
        // has had its turn.
        engine::sdl::PngFile png;
        ASSERT_TRUE(png.Open(Path("short.png"), 8, 6, error));
        ASSERT_TRUE(png.WriteRows(px.data(), 5, error));
        EXPECT_FALSE(png.Close(error));
        // The message tells how many rows came and how many were promised.
        EXPECT_NE(error.find("5 of 6"), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(Path("short.png")));
    {
        engine::sdl::PngFile png;
        // The pattern has 6 rows, so reading 4 stays inside the buffer; just the declared height
        // of 3 is exceeded.
        ASSERT_TRUE(png.Open(Path("long.png"), 8, 3, error));
        EXPECT_FALSE(png.WriteRows(px.data(), 4, error));
        // Once a write has been refused, Close fails as well.
        EXPECT_FALSE(png.Close(error));
    }
    EXPECT_FALSE(fs::exists(Path("long.png")));
    {
        // Given up half-way (the frame could not be read back): gone with the writer.
        engine::sdl::PngFile png;
        ASSERT_TRUE(png.Open(Path("dropped.png"), 8, 6, error));
        // Close is not called here, so removing the file is left to the destructor.
        ASSERT_TRUE(png.WriteRows(px.data(), 2, error));
    }
    EXPECT_FALSE(fs::exists(Path("dropped.png")));
    engine::sdl::PngFile png;
    EXPECT_FALSE(png.Open(Path("no/such/folder/x.png"), 8, 6, error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
    // A width of zero is refused at Open.
    EXPECT_FALSE(png.Open(Path("empty.png"), 0, 6, error));
}

}  // namespace
