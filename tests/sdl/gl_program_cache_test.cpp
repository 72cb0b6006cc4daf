// Programs kept on disk: a renderer whose programs are loaded back draws the very pixels of one
// that compiled them, and a kept file the driver refuses is compiled again and replaced.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/GLProgram.h"
#include "engine/sdl/ProgramCache.h"
#include "tests/sdl/gl_test_window.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Checks the on-disk program cache by comparing whole frames from renderers that compiled their
// programs with frames from renderers that could load them. SetUp points the cache at an empty
// directory only after the base fixture has made its own renderer, so that one leaves no files
// behind. From then on DrawWithNewRenderer() is what fills the cache, reads it back or repairs it,
// while Scene() stays the same so the pixels can be compared exactly.
class GLProgramCache : public gltest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        // The process id keeps test processes running side by side out of each other's files, and
        // the removal below clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("gl_program_cache_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        sdl::ProgramCache::SetDirectory(dir_.string());
    }
    void TearDown() override {
        sdl::ProgramCache::SetDirectory("");
        fs::remove_all(dir_);
        GLTest::TearDown();
    }
    // A sprite and a bottle of water: the sprite and water programs both draw.
    void Scene() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->setPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        c->orthographicSize = 1.2f;
        c->backgroundColor = {0.2f, 0.1f, 0.3f, 1};
        GameObject* quad = GameObject::Create("quad");
        quad->transform()->setPosition({-0.4f, 0.5f, 0});
        auto* r = quad->AddComponent<SpriteRenderer>();
        r->sprite = Solid("white", 10, 10, 20);
        r->color = {1, 0.5f, 0, 0.7f};
        GameObject* waterGo = GameObject::Create("water");
        waterGo->transform()->setLocalEulerAngles({0, 0, -20});
        auto* water = waterGo->AddComponent<SpriteRenderer>();
        water->sprite = Solid("waterShape", 10, 20, 10);
        water->sharedMaterial = std::make_shared<Material>(kShaderWater);
        Material* m = water->material();
        m->SetFloat("_SurfaceLight", 0.5f);
        for (int n = 1; n <= 4; ++n) {
            m->SetColor("_Layer" + std::to_string(n) + "Color", {n % 2 ? 0.0f : 1.0f, 0.3f * n, 1, 1});
            // The amounts rise by 0.3 per layer: -0.5, -0.2, 0.1 and 0.4.
            m->SetFloat("_Layer" + std::to_string(n) + "Amount", -0.8f + 0.3f * n);
        }
    }
    std::vector<std::uint8_t> DrawWithNewRenderer() {
        // The new renderer is built before the assignment destroys the old one, so for a moment
        // both exist.
        renderer_ = std::make_unique<sdl::GLRenderer>();
        EXPECT_TRUE(renderer_->ok());
        Frame();
        EXPECT_EQ(renderer_->glErrors(), 0);
        return pixels_;
    }
    size_t KeptFiles() const {
        size_t n = 0;
        // Empty files are not counted, so a file that was created but never filled does not pass
        // as kept.
        for (auto& e : fs::directory_iterator(dir_)) n += e.path().extension() == ".bin" && fs::file_size(e.path()) > 0;
        return n;
    }
    fs::path dir_;
};

TEST_F(GLProgramCache, LoadedProgramsDrawTheSamePixelsAsCompiledOnes) {
    // The fixture's renderer compiled with the cache off: nothing kept, nothing to load.
    EXPECT_EQ(sdl::ProgramCache::Load(sdl::shaders::kVertex, sdl::shaders::kSpriteFragment), 0u);
    Scene();
    const std::vector<std::uint8_t> compiled = DrawWithNewRenderer();
    ASSERT_EQ(KeptFiles(), 5u);  // sprite, water, wave, plain, mask
    const GLuint loaded = sdl::ProgramCache::Load(sdl::shaders::kVertex, sdl::shaders::kWaterFragment);
    EXPECT_NE(loaded, 0u);
    glDeleteProgram(loaded);
    EXPECT_EQ(sdl::ProgramCache::Load(sdl::shaders::kVertex, "#version 300 es\nvoid main() {}\n"), 0u) << "other sources";
    const std::vector<std::uint8_t> again = DrawWithNewRenderer();
    ASSERT_FALSE(compiled.empty());
    EXPECT_TRUE(again == compiled);
}

TEST_F(GLProgramCache, ARefusedFileIsCompiledAgainAndReplaced) {
    Scene();
    const std::vector<std::uint8_t> compiled = DrawWithNewRenderer();
    ASSERT_EQ(KeptFiles(), 5u);
    for (auto& e : fs::directory_iterator(dir_)) {
        std::ofstream out(e.path(), std::ios::binary | std::ios::trunc);
        out << "not a program binary, but long enough to be read as one";
    }
    EXPECT_EQ(sdl::ProgramCache::Load(sdl::shaders::kVertex, sdl::shaders::kSpriteFragment), 0u);
    EXPECT_TRUE(DrawWithNewRenderer() == compiled);
    const GLuint loaded = sdl::ProgramCache::Load(sdl::shaders::kVertex, sdl::shaders::kSpriteFragment);
    EXPECT_NE(loaded, 0u) << "the refused file was replaced";
    glDeleteProgram(loaded);
}

}  // namespace
