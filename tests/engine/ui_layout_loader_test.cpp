// The page layout loader: reading and checking a file, folding recipes in, building the objects
// and binding widgets by name, with every failure naming the page and the widget.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;

namespace {

// Feeds page layouts written as inline JSON to the UI layout parser and builder, and checks the
// objects, bindings and error texts that come out. Parse joins a layout with the recipes below;
// Build goes on to make the objects under a new canvas, which the fixture keeps so that tests can
// compare parents. Failure cases go through ErrorOf, which turns a thrown LayoutError into its
// text for string comparison. The recipe values are traced by the folding test, so a change here
// shifts its expected numbers, and "loop" names itself on purpose to reach the nesting limit.
const char* kRecipes = R"({
  "recipes": {
    "label": {"text": {"color": [1, 1, 1, 1], "outline": 2, "outlineColor": [0.1, 0.2, 0.4, 0.8], "wrap": false}},
    "bigLabel": {"recipe": "label", "text": {"size": 60}},
    "glossyButton": {
      "image": {"fallback": [1, 0.5, 0, 1]},
      "button": {},
      "children": [{"name": "Text", "rect": {"stretch": [16, 8, 16, 12]}, "text": {"size": 36, "bestFit": true}}]
    },
    "loop": {"recipe": "loop"}
  }
})";

// The message of the LayoutError the call throws ("" when it throws none).
template <typename F>
std::string ErrorOf(F call) {
    // Only LayoutError is caught; another exception type leaves the helper and fails the test
    // through gtest.
    try {
        call();
    } catch (const ui::LayoutError& e) {
        return e.what();
    }
    // The empty string cannot match the non-empty texts the tests expect, so a call that wrongly
    // succeeds still fails its check.
    return "";
}

// The layout read from text with the recipes above; a layout meant to read well fails the test
// with its reason.
ui::LayoutFile Parse(const std::string& layout) {
    engine::Loaded<ui::LayoutFile> file = ui::ParseLayout("TestPage", layout, kRecipes);
    EXPECT_TRUE(file.ok()) << file.error;
    return file ? *file : ui::LayoutFile{};
}

// Why the texts do not read ("" when they do).
std::string ReadError(const std::string& layout, const std::string& recipes = kRecipes, const std::string& page = "TestPage") {
    return ui::ParseLayout(page, layout, recipes).error;
}

// Inherits the clean engine and the 720 x 1280 window from UiTest, which the tests that make
// objects rely on.
class LayoutLoaderTest : public uitest::UiTest {
protected:
    // The canvas has to exist first because its object is the parent handed to BuildLayout. A
    // second call in one test would replace the canvas pointer.
    ui::Layout Build(const std::string& layout) {
        canvas = ui::CreateCanvas("Canvas");
        ui::LayoutContext context;
        // The brackets make a looked-up term differ from its raw key: "idt_Title" becomes
        // "<idt_Title>", so a key copied straight into the text would be noticed.
        context.term = [](const std::string& key) { return "<" + key + ">"; };
        return ui::BuildLayout(Parse(layout), canvas->gameObject(), context);
    }
    // Null until Build runs, so a test that only parses must not use it.
    Canvas* canvas = nullptr;
};

TEST_F(LayoutLoaderTest, BuildsTheTreeWithItsPartsAndLeavesTheRootHidden) {
    ui::Layout layout = Build(R"({
      "name": "TestPage", "canvasGroup": {"alpha": 0.5},
      "children": [
        {"name": "Dim", "rect": {"stretch": true}, "image": {"color": [0, 0, 0, 0.5]}},
        {"name": "Panel", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -40], "size": [600, 300]},
         "image": {"sprite": "no_such_sprite.png", "fallback": [0.2, 0.4, 0.6, 1], "raycast": false},
         "children": [
           {"name": "Title", "text": {"term": "idt_Title", "size": 40, "style": "Bold", "align": "UpperLeft"}},
           {"name": "Hint", "active": false, "scale": 2, "rotation": 15, "text": {"value": "hello"}},
           {"name": "Bar", "rect": {"size": [400, 40]}, "image": {"color": [0.3, 0.3, 0.3, 1]},
            "slider": {"fill": "Area/Fill", "interactable": false, "value": 0.25},
            "children": [{"name": "Area", "rect": {"stretch": [4, 4, 4, 4]},
                          "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5]},
                                        "image": {}}]}]},
           {"name": "Ring", "image": {"type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.3, "fillClockwise": false}}
         ]}
      ]
    })");

    // ASSERT and not EXPECT, because the next lines dereference the root.
    ASSERT_NE(layout.root(), nullptr);
    // The root comes back inactive, yet the lookups below still find its widgets.
    EXPECT_FALSE(layout.root()->activeSelf());
    EXPECT_EQ(layout.root()->transform()->parent(), canvas->transform());
    EXPECT_FLOAT_EQ(layout.root()->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(ui::Rect(layout.root())->anchorMax(), (Vec2{1, 1}));  // a page's root covers its parent

    // A bare name is found at any depth as long as one widget carries it; Title, inside Panel, is
    // found the same way.
    Image* panel = layout.Get<Image>("Panel");
    EXPECT_EQ(panel->color, (Color{0.2f, 0.4f, 0.6f, 1}));  // the sprite is missing: its fallback shows
    EXPECT_FALSE(panel->raycastTarget);
    // The single "anchor" pair in the file supplies the anchor minimum; with the pivot also at the
    // top edge, position -40 hangs the panel 40 units below its parent's top.
    EXPECT_EQ(panel->rectTransform()->anchorMin(), (Vec2{0.5f, 1}));
    EXPECT_EQ(panel->rectTransform()->pivot(), (Vec2{0.5f, 1}));
    EXPECT_EQ(panel->rectTransform()->anchoredPosition(), (Vec2{0, -40}));
    EXPECT_EQ(panel->rectTransform()->sizeDelta(), (Vec2{600, 300}));

    Text* title = layout.Get<Text>("Title");
    EXPECT_EQ(title->text, "<idt_Title>");  // terms go through the game's lookup
    EXPECT_EQ(title->fontStyle, FontStyle::Bold);
    EXPECT_EQ(title->alignment, TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(title->fontSize, 40);
    // A path starts below the root: "Panel/Hint", without "TestPage" in front.
    Text* hint = layout.Get<Text>("Panel/Hint");
    EXPECT_EQ(hint->text, "hello");
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    // The file gives scale as one number, 2, and it reaches the local scale's x.
    EXPECT_FLOAT_EQ(hint->transform()->localScale().x, 2);

    auto* bar = layout.Get<Slider>("Bar");
    Image* fill = layout.Get<Image>("Fill");
    // The fill is written as "Area/Fill", a path counted from the slider's own widget. Comparing
    // pointers proves the slider holds the built child itself and not a copy.
    EXPECT_EQ(bar->fillRect, fill->rectTransform());
    EXPECT_FALSE(bar->interactable());
    // The value from the file is applied even though the slider is not interactable.
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // Area has no parts of its own, so it is asked for as a GameObject.
    EXPECT_EQ(layout.Get<GameObject>("Panel/Bar/Area")->transform()->parent(), bar->transform());
    Image* ring = layout.Get<Image>("Ring");
    EXPECT_EQ(ring->type, ImageType::Filled);
    EXPECT_EQ(ring->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.3f);
    EXPECT_FALSE(ring->fillClockwise);
}

// Two depths of folding are covered: Score uses bigLabel, which itself uses label, while Go merges
// a recipe that brings its own children.
TEST_F(LayoutLoaderTest, RecipesAreFoldedInUnderTheWidgetsOwnFields) {
    ui::Layout layout = Build(R"({
      "name": "TestPage",
      "children": [
        {"name": "Score", "recipe": "bigLabel", "text": {"value": "12", "outline": 4}},
        {"name": "Go", "recipe": "glossyButton", "image": {"color": [0, 1, 0, 1]},
         "children": [{"name": "Text", "text": {"term": "idt_Go", "size": 50}}, {"name": "Badge", "text": {"value": "!"}}]}
      ]
    })");

    Text* score = layout.Get<Text>("Score");
    EXPECT_FLOAT_EQ(score->fontSize, 60);           // from the recipe's recipe
    EXPECT_FLOAT_EQ(score->outlineWidth, 4);        // the widget's value wins
    // Only label sets this colour, so it has to pass through bigLabel and survive the widget's own
    // "text" part, which overrides the outline width from 2 to 4.
    EXPECT_EQ(score->outlineColor, (Color{0.1f, 0.2f, 0.4f, 0.8f}));  // the rest of the part is kept
    // "wrap": false in label arrives as the Overflow mode.
    EXPECT_EQ(score->horizontalOverflow, HorizontalWrapMode::Overflow);

    auto* go = layout.Get<Button>("Go");
    // The recipe's "button" is empty, so the target graphic is the image on the same object.
    EXPECT_EQ(go->targetGraphic, go->gameObject()->GetComponent<Image>());
    EXPECT_EQ(go->gameObject()->GetComponent<Image>()->color, (Color{0, 1, 0, 1}));
    // The recipe's label and the widget's child of the same name are one object.
    Text* label = layout.Get<Text>("Go/Text");
    EXPECT_EQ(label->text, "<idt_Go>");
    EXPECT_FLOAT_EQ(label->fontSize, 50);
    // Set only in the recipe's child; it stays although the widget's child gives its own term and
    // size.
    EXPECT_TRUE(label->resizeTextForBestFit);
    // The widget's size 50 gives 25; taking half of the recipe's 36 before folding would give 18.
    EXPECT_FLOAT_EQ(label->resizeTextMinSize, 25);  // half the final size
    // From the recipe's stretch [16, 8, 16, 12]: the insets add up to 16 + 16 = 32 across and 8 +
    // 12 = 20 up, and a stretched rectangle stores them as a negative size.
    EXPECT_EQ(label->rectTransform()->sizeDelta(), (Vec2{-32, -20}));
    // Without merging by name there would be three children. ASSERT also protects the GetChild(1)
    // below.
    ASSERT_EQ(go->transform()->childCount(), 2);
    EXPECT_EQ(go->transform()->GetChild(1)->gameObject()->name(), "Badge");  // extra children come after
}

// "Label" appears under both Row and Other so that the bare name is ambiguous while each path
// stays unique.
TEST_F(LayoutLoaderTest, BindChecksNameUniquenessAndTypeAndNamesPageAndWidget) {
    ui::Layout layout = Build(R"({
      "name": "TestPage",
      "children": [
        {"name": "Coin", "image": {}},
        {"name": "Row", "children": [{"name": "Label", "text": {}}]},
        {"name": "Other", "children": [{"name": "Label", "text": {}}]},
        {"name": "Check", "image": {}, "toggle": {"graphic": "Mark"}, "children": [{"name": "Mark", "image": {}}]}
      ]
    })");

    Image* coin = nullptr;
    // Bind takes the wanted type from the pointer variable it fills.
    layout.Bind("Coin", coin);
    EXPECT_NE(coin, nullptr);
    Text* label = nullptr;
    layout.Bind("Other/Label", label);
    EXPECT_EQ(label->transform()->parent()->gameObject()->name(), "Other");
    EXPECT_EQ(layout.Get<Text>("Row/Label")->transform()->parent()->gameObject()->name(), "Row");
    EXPECT_NE(layout.Get<Toggle>("Check"), nullptr);
    // "Mark" is resolved below the toggle's own widget, like the slider's fill.
    EXPECT_EQ(layout.Get<Toggle>("Check")->graphic, layout.Get<Image>("Mark"));

    // Each call is stored and not run at once, so that it throws inside ErrorOf; the message is
    // the expected beginning of the text.
    struct Case {
        std::function<void()> bind;
        std::string message;
    };
    // "ow/Label" is the tail of the string "Row/Label": it must be refused, so paths have to match
    // whole names and not just endings.
    for (const Case& c : std::vector<Case>{
             {[&] { layout.Get<Image>("Coins"); }, R"(layout "TestPage", widget "Coins": no such widget in the layout)"},
             {[&] { layout.Get<Text>("Coin"); }, R"(layout "TestPage", widget "Coin": is Image, not Text)"},
             {[&] { layout.Get<Button>("Row"); }, R"(layout "TestPage", widget "Row": is plain object, not Button)"},
             {[&] { layout.Get<Text>("Label"); },
              R"(layout "TestPage", widget "Label": the name is not unique (Row/Label, Other/Label); bind it by its path)"},
             {[&] { layout.Get<Text>("Row/Nothing"); }, R"(layout "TestPage", widget "Row/Nothing": no such widget)"},
             {[&] { layout.Get<Text>("ow/Label"); }, R"(layout "TestPage", widget "ow/Label": no such widget)"},
         }) {
        const std::string message = ErrorOf(c.bind);
        // Only the beginning is compared, which leaves the loader free to add detail after it; the
        // full message is printed on failure.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
    }
}

TEST_F(LayoutLoaderTest, ADryLayoutChecksBindsAsTheBuiltOneDoesAndMakesNothing) {
    const std::string text = R"({"name": "TestPage", "children": [{"name": "Coin", "image": {}}]})";
    // The layout is made straight from the parsed file, without BuildLayout, a canvas or a
    // context.
    const ui::Layout dry(Parse(text));
    EXPECT_TRUE(dry.dry());
    EXPECT_EQ(dry.root(), nullptr);
    // A non-null marker that is never dereferenced. Starting from null would not show whether Bind
    // wrote to the pointer.
    Image* coin = reinterpret_cast<Image*>(0x1);
    dry.Bind("Coin", coin);
    EXPECT_EQ(coin, nullptr);
    // With no objects to inspect, the type must come from the parts the file lists.
    EXPECT_NE(ErrorOf([&] { dry.Get<Text>("Coin"); }).find(R"(widget "Coin": is Image, not Text)"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { dry.Get<Image>("Gem"); }).find(R"(widget "Gem": no such widget)"), std::string::npos);
    Image* root = nullptr;
    // The root is reported under its own name, and having no parts it counts as a plain object.
    EXPECT_NE(ErrorOf([&] { dry.BindRoot(root); }).find(R"(widget "TestPage": is plain object, not Image)"),
              std::string::npos);
}

TEST(LayoutFileTest, RefusesBrokenFilesNamingPageAndWidget) {
    struct Case {
        const char* layout;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"name": "TestPage", "children": [)", R"(layout "TestPage": the layout is not valid JSON)"},
             {R"([1, 2])", R"(layout "TestPage": the layout must be one widget)"},
             {R"({"name": "TestPage", "rotation": 1e999})", R"(layout "TestPage": the layout is not valid JSON)"},
             {R"({"name": "TestPage", "children": [{"image": {}}]})", R"(widget "?": a widget needs a "name")"},
             {R"({"name": "TestPage", "children": [{"name": "A/B"}]})", R"(widget "A/B": a name may not hold '/')"},
             {R"({"name": "TestPage", "children": [{"name": "Panel", "children": [{"name": "Title", "text": {"colour": [1, 1, 1]}}]}]})",
              R"(layout "TestPage", widget "Panel/Title": unknown field "colour" in text)"},
             {R"({"name": "TestPage", "children": [{"name": "Panel", "visible": false}]})",
              R"(widget "Panel": unknown field "visible")"},
             {R"({"name": "TestPage", "children": [{"name": "Panel", "rect": {"size": [1]}}]})",
              R"(widget "Panel": field "size" in rect must be [x, y], not [1])"},
             {R"({"name": "TestPage", "children": [{"name": "T", "text": {"align": "Centre"}}]})",
              R"(widget "T": field "align" in text must be one of UpperLeft)"},
             {R"({"name": "TestPage", "children": [{"name": "I", "image": {"color": [2, 0, 0]}}]})",
              R"(widget "I": field "color" in image must be [r, g, b] or [r, g, b, a], each 0 to 1)"},
             {R"({"name": "TestPage", "children": [{"name": "Go", "recipe": "shinyButton"}]})",
              R"(widget "Go": unknown recipe "shinyButton")"},
             {R"({"name": "TestPage", "children": [{"name": "L", "recipe": "loop"}]})", R"(widget "L": recipes nest more)"},
             {R"({"name": "TestPage", "children": [{"name": "Both", "image": {}, "text": {}}]})",
              R"(widget "Both": one widget draws an image or a text, not both)"},
             {R"({"name": "TestPage", "children": [{"name": "B", "button": {}}]})",
              R"(widget "B": a button needs an image or a text of its own)"},
             {R"({"name": "TestPage", "children": [{"name": "S", "image": {}, "slider": {"fill": "Fill"}}]})",
              R"(widget "S": slider fill "Fill" is no widget below it)"},
             {R"({"name": "TestPage", "children": [{"name": "R", "rect": {"stretch": true, "size": [1, 1]}}]})",
              R"(widget "R": "stretch" sets anchors, size and position; give it alone in rect)"},
             {R"({"name": "TestPage", "children": [{"name": "T", "text": {"term": "a", "value": "b"}}]})",
              R"(widget "T": a text has a "term" or a "value", not both)"},
         }) {
        const std::string message = ReadError(c.layout);
        EXPECT_NE(message.find(c.message), std::string::npos) << "layout " << c.layout << "\ngave: " << message;
    }
    EXPECT_NE(ReadError(R"({"name": "P"})", "{not json", "P").find(R"(layout "P": the recipes file is not valid JSON)"),
              std::string::npos);
    EXPECT_NE(ReadError(R"({"name": "P"})", R"({"recipe": {}})", "P").find(R"(unknown field "recipe" in the recipes file)"),
              std::string::npos);
}

// A value is judged as it stands once the recipes are folded in, and named by the widget that
// holds it, its part and its field, even where a recipe brought it.
TEST(LayoutFileTest, AFieldThatDoesNotFitIsNamedWithItsWidgetPartAndValue) {
    const std::string recipes = R"({"recipes": {"bad": {"text": {"size": "big"}}, "typo": {"image": {"colour": [1, 1, 1]}}}})";
    struct Case {
        std::string layout;
        const char* message;
    };
    auto page = [](const std::string& children) { return R"({"name": "TestPage", "children": [)" + children + "]}"; };
    for (const Case& c : std::vector<Case>{
             {page(R"({"name": "T", "text": 5})"), R"(layout "TestPage", widget "T": field "text" must be an object, not 5)"},
             {page(R"({"name": "T", "text": {"size": 1e39}})"),
              R"(layout "TestPage", widget "T": field "size" in text must be a number, not 1e+39)"},
             {page(R"({"name": "I", "image": {"fillOrigin": 3000000000}})"),
              R"(layout "TestPage", widget "I": field "fillOrigin" in image must be a whole number, not 3000000000)"},
             {page(R"({"name": "I", "image": {"fillOrigin": 1.5}})"),
              R"(layout "TestPage", widget "I": field "fillOrigin" in image must be a whole number, not 1.5)"},
             {page(R"({"name": "P", "children": 5})"), R"(layout "TestPage", widget "P": field "children" must be a list, not 5)"},
             {page(R"({"name": "P", "active": "no"})"),
              R"(layout "TestPage", widget "P": field "active" must be true or false, not "no")"},
             {page(R"({"name": "P", "scale": [1, 2, 3]})"),
              R"(layout "TestPage", widget "P": field "scale" must be a number or [x, y], not [1,2,3])"},
             {page(R"({"name": "R", "rect": {"stretch": false}})"),
              R"(layout "TestPage", widget "R": field "stretch" in rect must be true or [left, bottom, right, top], not false)"},
             {page(R"({"name": "Panel", "children": [{"name": "Score", "recipe": "bad"}]})"),
              R"(layout "TestPage", widget "Panel/Score": field "size" in text must be a number, not "big")"},
             {page(R"({"name": "Logo", "recipe": "typo"})"), R"(layout "TestPage", widget "Logo": unknown field "colour" in image)"},
             {R"({"name": "TestPage", "rotation": "x"})",
              R"(layout "TestPage", widget "TestPage": field "rotation" must be a number, not "x")"},
         }) {
        EXPECT_EQ(ReadError(c.layout, recipes), c.message) << c.layout;
    }
}

TEST(LayoutFileTest, RefusesTreesTooDeepOrTooLargeBeforeBuildingThem) {
    auto nested = [](int levels) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += R"({"name": "W", "children": [)";
        s += R"({"name": "Leaf"})";
        for (int i = 0; i < levels; ++i) s += "]}";
        return s;
    };
    std::string flat = R"({"name": "TestPage", "children": [)";
    for (int i = 0; i < 5000; ++i) flat += std::string(i ? "," : "") + R"({"name": "W)" + std::to_string(i) + "\"}";
    flat += "]}";
    const std::string selfHolding = R"({"recipes": {"box": {"name": "Box", "children": [{"name": "In", "recipe": "box"}]}}})";
    struct Case {
        std::string layout, recipes;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {nested(20000), "", R"(layout "TestPage": the layout nests values more than 100 deep)"},
             {R"({"name": "P"})", R"({"recipes": {"r": )" + nested(20000) + "}}", "the recipes file nests values more than 100 deep"},
             {nested(40), "", "widgets nest more than 32 deep"},
             {R"({"name": "TestPage", "children": [{"name": "B", "recipe": "box"}]})", selfHolding, "widgets nest more than 32 deep"},
             {flat, "", "the page has more than 4096 widgets"},
         }) {
        const std::string message = ReadError(c.layout, c.recipes);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.message << "\ngave: " << message;
    }
    // A real page is far inside the limits.
    const auto real = ui::ParseLayout("TestPage", nested(20), "");
    ASSERT_TRUE(real.ok()) << real.error;
    EXPECT_EQ(real->root.children.size(), 1u);
}

TEST(LayoutFileTest, AMissingFileNamesThePageAndThePath) {
    const std::string message = ErrorOf([] { ui::ReadLayout("NoSuchPage"); });
    EXPECT_NE(message.find(R"(layout "NoSuchPage": cannot open )"), std::string::npos) << message;
    EXPECT_NE(message.find("ui/NoSuchPage.json"), std::string::npos) << message;
}

// A run reads each file once: the start-up check and the build read every page, and every page
// the recipes. What failed to read is not kept, and a fresh process reads everything again.
TEST(LayoutFileTest, EachFileIsReadOnceARunUntilForgotten) {
    testsupport::CleanSlate();
    namespace fs = std::filesystem;
    const fs::path content = fs::temp_directory_path() / ("layout_reads_" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::create_directories(content / "ui");
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(content / "ui" / file) << text; };
    auto labelSize = [](const ui::LayoutFile& file) { return file.root.children.at(0).def.text->size; };
    const std::string recipes = R"({"recipes": {"label": {"text": {"size": %}}}})";
    auto recipesOfSize = [&](const char* size) { return std::string(recipes).replace(recipes.find('%'), 1, size); };
    write("recipes.json", recipesOfSize("40"));
    write("A.json", R"({"name": "A", "children": [{"name": "Old", "recipe": "label"}]})");
    write("B.json", R"({"name": "B", "children": [{"name": "Label", "recipe": "label"}]})");
    engine::Paths::SetContentPath(content.string());

    EXPECT_EQ(ui::ReadLayout("A").root.children.at(0).name, "Old");
    write("A.json", R"({"name": "A", "children": [{"name": "New", "recipe": "label"}]})");
    write("recipes.json", recipesOfSize("50"));
    EXPECT_EQ(ui::ReadLayout("A").root.children.at(0).name, "Old");
    EXPECT_FLOAT_EQ(labelSize(ui::ReadLayout("B")), 40);  // the recipes as first read

    write("C.json", R"({"name": "C", "children": [)");
    EXPECT_NE(ErrorOf([] { ui::ReadLayout("C"); }).find(R"(layout "C": the layout is not valid JSON)"), std::string::npos);
    write("C.json", R"({"name": "C"})");
    EXPECT_EQ(ui::ReadLayout("C").root.name, "C");

    ui::ForgetReadLayouts();
    EXPECT_EQ(ui::ReadLayout("A").root.children.at(0).name, "New");
    EXPECT_FLOAT_EQ(labelSize(ui::ReadLayout("A")), 50);
    write("A.json", R"({"name": "A"})");
    testsupport::CleanSlate();  // a fresh process forgets them too
    engine::Paths::SetContentPath(content.string());
    EXPECT_TRUE(ui::ReadLayout("A").root.children.empty());

    fs::remove_all(content);
    testsupport::CleanSlate();
}

}  // namespace
