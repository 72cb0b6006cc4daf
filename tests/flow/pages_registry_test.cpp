// The page registry: one row per page id in creation order; every built row's layout exists,
// reads and binds, its template makes its class; a missing or broken layout stops start-up with
// a message naming the page and the widget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/assembly/GameScenes.h"
#include "app/assembly/PageRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/UIFactory.h"
#include "flow/UIController.h"
#include "tests/support/CleanSlate.h"

namespace {

namespace fs = std::filesystem;

// Checks the registry against the layout files and then against the live pages. For the failure
// cases it copies the real ui folder to a scratch folder, breaks one file there and points the
// game's content path at the copy. That path is shared by the whole program, so SetUp notes the
// real one before a test redirects it, and later copies start from that note. TearDown deletes the
// scratch folder.
class PageRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        realContent = engine::Paths::ContentPath();
    }
    void TearDown() override {
        if (!scratch.empty()) fs::remove_all(scratch);
        testsupport::CleanSlate();
    }

    // A content folder whose ui/ is a copy of the real one, changed by edit; the game reads it.
    void UseEditedLayouts(const std::function<void(const fs::path& ui)>& edit) {
        // The process id keeps test programs running side by side out of each other's folder.
        // Within one process the name repeats, so the old folder is removed first: a break from
        // the previous case would otherwise remain, and the copy would fail on files already
        // there.
        scratch = fs::temp_directory_path() / ("pages_registry_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::copy(fs::path(realContent) / "ui", scratch / "ui", fs::copy_options::recursive);
        edit(scratch / "ui");
        // Redirected once the edit is done. Just ui/ was copied, so other content, such as the
        // puzzle database, must still be named through realContent.
        engine::Paths::SetContentPath(scratch.string());
    }

    static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        // Stops when the text to change is no longer in the layout, since the case would then test
        // an unbroken file. The assertion leaves this helper only; the calling test goes on.
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        text.replace(at, from.size(), to);
        // Opening for output empties the file, which is why the whole text was read beforehand.
        // Just the first match has been changed.
        std::ofstream(file) << text;
    }

    std::string realContent;
    fs::path scratch;
};

TEST_F(PageRegistryTest, EveryPageIdHasOneRowAndEveryBuiltRowItsLayout) {
    std::set<UIPageId> ids;
    for (const PageRow& row : GamePageRegistry()) {
        // insert reports false in second when the id was there already, which is how a duplicate
        // row is found.
        EXPECT_TRUE(ids.insert(row.id).second) << row.name() << " has two rows";
        if (!row.built()) continue;
        // An assertion rather than an expectation, because the layout name is handed to ReadLayout
        // just below.
        ASSERT_NE(row.layout, nullptr) << row.name();
        ASSERT_NE(row.check, nullptr) << row.name();
        // The file's root is named like the file, so a message's widget path starts at the page.
        EXPECT_EQ(engine::ui::ReadLayout(row.layout).root.name, row.layout);
    }
    // Every page but the splash, which is no managed page.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kUIPageIdCount - 1));
    // With no duplicates and one id fewer than exist, the absence of the splash means that every
    // other id has its row.
    EXPECT_FALSE(ids.contains(UIPageId::Splash));

    std::string error;
    EXPECT_TRUE(CheckGamePages(error)) << error;
}

TEST_F(PageRegistryTest, EveryBuiltRowMakesItsPageInRegistryOrder) {
    engine::Canvas* canvas = engine::ui::CreateCanvas("UICanvas");
    canvas->gameObject()->AddComponent<UIController>(GamePageTemplates());

    // Moves on for built rows alone, so a page is compared with the last one that really exists,
    // however many unbuilt rows lie between.
    int previous = -1;
    for (const PageRow& row : GamePageRegistry()) {
        UIBasePage* page = UIController::GetPage(row.id);
        if (!row.built()) {
            EXPECT_EQ(page, nullptr) << row.name();
            continue;
        }
        ASSERT_NE(page, nullptr) << row.name();
        // The object takes its name from the root of the layout, not from the page id.
        EXPECT_EQ(page->gameObject()->name(), row.layout);
        EXPECT_FALSE(UIController::IsOpened(row.id)) << row.name();
        EXPECT_GT(page->transform()->GetSiblingIndex(), previous) << row.name();
        previous = page->transform()->GetSiblingIndex();
    }
}

TEST_F(PageRegistryTest, StartUpStopsOnAMissingOrBrokenLayoutNamingPageAndWidget) {
    struct Case {
        std::function<void(const fs::path&)> edit;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[](const fs::path& ui) { fs::remove(ui / "TipsPage.json"); },
         R"(page Tips: layout "TipsPage": cannot open )"},
        {[](const fs::path& ui) {
             fs::remove(ui / "TipsPage.json");
             fs::create_directory(ui / "TipsPage.json");
         },
         R"(TipsPage.json is a folder, not a file)"},
        {[](const fs::path& ui) { Replace(ui / "StartPage.json", R"("name": "PrivacyButton")", R"("name": "PrivacyLink")"); },
         R"(page Start: layout "StartPage", widget "PrivacyButton": no such widget in the layout)"},
        {[](const fs::path& ui) { Replace(ui / "TipsPage.json", R"("text": {)", R"("image": {}, "txt": {)"); },
         R"(page Tips: layout "TipsPage", widget "Panel/Text": unknown field "txt")"},
        {[](const fs::path& ui) { Replace(ui / "MaskPage.json", R"("image": {"color": [0, 0, 0, 0]})", R"("canvasGroup": {})"); },
         R"(page Mask: layout "MaskPage", widget "MaskPage": is CanvasGroup, not Image)"},
        {[](const fs::path& ui) { fs::remove(ui / "LoadingPage.json"); }, R"(page Loading: layout "LoadingPage": cannot open )"},
        {[](const fs::path& ui) { Replace(ui / "SplashPage.json", R"("name": "Logo")", R"("name": "Picture")"); },
         R"(page Splash: layout "SplashPage", widget "Logo": no such widget in the layout)"},
        {[](const fs::path& ui) { Replace(ui / "recipes.json", R"("recipes": {)", R"("recipes": [)"); },
         R"(the recipes file is not valid JSON)"},
    };
    for (const Case& c : cases) {
        testsupport::CleanSlate();
        UseEditedLayouts(c.edit);
        std::string error;
        EXPECT_FALSE(CheckGamePages(error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;

        std::string startError;
        EXPECT_FALSE(GameScenes::RegisterAndLoad(realContent + "/puzzle_database.json", startError));
        EXPECT_EQ(startError, error);
    }
}

}  // namespace
