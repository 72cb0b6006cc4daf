// The localization table and the choice of interface language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "flow/services/Loc.h"
#include "flow/services/LocalizationTable.h"
#include "tests/support/CleanSlate.h"

TEST(ServicesLocTable, ReadsRfc4180Fields) {
    // The text starts with a UTF-8 byte order mark, which must be dropped or the first header
    // would not read "Key". It also mixes CRLF and LF row ends, doubles quotes inside a quoted
    // field, puts commas and line breaks inside quotes, and has a blank line and a row with a cell
    // too few.
    const std::string csv =
        "\xEF\xBB\xBFKey,English,Chinese\r\n"
        "idt_RMB,\" RMB\",元\r\n"
        "quote,\"He said \"\"hi\"\"\",说\n"
        "comma,\"a, b\",\"甲，乙\"\n"
        "lines,\"one\ntwo\",\"一\r\n二\"\n"
        "\n"
        "short,only\n";
    auto table = LocalizationTable::FromCsv(csv);
    ASSERT_TRUE(table) << table.error;
    // The Key column is not counted as a language.
    EXPECT_EQ(table->languages(), (std::vector<std::string>{"English", "Chinese"}));
    // Find returns a pointer, null when there is no text. The space inside the quotes belongs to
    // the text and must not be trimmed.
    EXPECT_EQ(*table->Find("idt_RMB", "English"), " RMB");
    EXPECT_EQ(*table->Find("idt_RMB", "Chinese"), "元");
    EXPECT_EQ(*table->Find("quote", "English"), "He said \"hi\"");
    EXPECT_EQ(*table->Find("comma", "English"), "a, b");
    EXPECT_EQ(*table->Find("lines", "English"), "one\ntwo");
    // A line break inside quotes is kept byte for byte, so this CRLF is not turned into a plain
    // LF.
    EXPECT_EQ(*table->Find("lines", "Chinese"), "一\r\n二");
    EXPECT_EQ(*table->Find("short", "English"), "only");
    EXPECT_EQ(table->Find("short", "Chinese"), nullptr) << "a missing cell is a missing text";
    EXPECT_EQ(table->Find("nothing", "English"), nullptr);
    EXPECT_EQ(table->Find("idt_RMB", "French"), nullptr);
    // The five rows are idt_RMB, quote, comma, lines and short; the blank line adds none.
    EXPECT_EQ(table->size(), 5u);
}

TEST(ServicesLocTable, MalformedCsvIsRefusedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Key,English\na,\"never closed\n", "line 2"},
        {"Key,English\na,b\nc,\"x\"y\n", "line 3"},
        {"Key,English\na,b\"c\n", "line 2"},
        {"Term,English\na,b\n", "Key"},
        {"", "Key"},
    };
    for (auto [csv, mention] : cases) {
        auto table = LocalizationTable::FromCsv(csv);
        EXPECT_FALSE(table) << csv;
        EXPECT_NE(table.error.find(mention), std::string::npos) << csv << ": " << table.error;
    }
    std::vector<std::string> warnings;
    // A repeated key is no error: the first row wins, and the later one is reported through the
    // optional warnings list.
    auto table = LocalizationTable::FromCsv("Key,English\na,first\na,second\n", &warnings);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table->Find("a", "English"), "first");
    EXPECT_EQ(warnings.size(), 1u);
}

class ServicesLocTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::CleanSlate();
        // Only warnings are collected, so a test can count them without being disturbed by other
        // log output.
        engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m) {
            if (level == engine::LogLevel::Warning) warnings.push_back(m);
        });
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it. The row only_en has an empty Chinese cell, which the
        // fallback test relies on.
        std::ofstream(dir + "/loc.csv") << "Key,English,Chinese\nidt_RMB,\" RMB\",元\nonly_en,Hello,\n";
        std::string error;
        ASSERT_TRUE(Loc::Load(dir + "/loc.csv", error)) << error;
    }
    std::string dir;
    std::vector<std::string> warnings;
};

TEST_F(ServicesLocTest, SystemLanguageNamesChooseTheColumn) {
    // The match is on whole names: ChineseTraditional goes to English although it begins with
    // "Chinese". Unknown and empty names end at English as well.
    const std::pair<const char*, const char*> cases[] = {
        {"ChineseSimplified", "Chinese"}, {"Chinese", "Chinese"}, {"English", "English"},
        {"ChineseTraditional", "English"}, {"Unknown", "English"}, {"", "English"},
    };
    for (auto [system, column] : cases) {
        Loc::ChangeLanguageTo(system);
        EXPECT_EQ(Loc::CurrentLanguage(), column) << system;
    }
    Loc::ChangeLanguageTo("ChineseSimplified");
    EXPECT_EQ(Loc::Get("idt_RMB"), "元");
    Loc::ChangeLanguageTo("English");
    EXPECT_EQ(Loc::Get("idt_RMB"), " RMB");
    // Setting the system language is not enough by itself here; UseSystemLanguage is the step that
    // reads it and picks the column.
    engine::Services::SetSystemLanguage("ChineseSimplified");
    Loc::UseSystemLanguage();
    EXPECT_EQ(Loc::CurrentLanguage(), "Chinese");
}

TEST_F(ServicesLocTest, AnOverrideWinsOverTheSystemLanguage) {
    // The override takes short codes rather than column names and works at once, with no
    // ChangeLanguageTo call in between. Later language changes leave it in force until another
    // override replaces it.
    Loc::SetLanguageOverride("zh");
    EXPECT_EQ(Loc::CurrentLanguage(), "Chinese");
    Loc::ChangeLanguageTo("English");
    EXPECT_EQ(Loc::CurrentLanguage(), "Chinese");
    Loc::SetLanguageOverride("en");
    Loc::ChangeLanguageTo("ChineseSimplified");
    EXPECT_EQ(Loc::CurrentLanguage(), "English");
}

TEST_F(ServicesLocTest, MissingTextsFallBackToEnglishThenToTheTerm) {
    Loc::ChangeLanguageTo("Chinese");
    // An empty cell counts as missing, so the English text is used. This fallback logs no warning,
    // as the total of one below shows.
    EXPECT_EQ(Loc::Get("only_en"), "Hello");
    EXPECT_EQ(Loc::Get("idt_Unknown"), "idt_Unknown");
    // Asked a second time on purpose: the answer stays the same, but the warning must not be
    // repeated.
    EXPECT_EQ(Loc::Get("idt_Unknown"), "idt_Unknown");
    ASSERT_EQ(warnings.size(), 1u) << "one warning per missing term";
    EXPECT_NE(warnings[0].find("idt_Unknown"), std::string::npos);
}

TEST(ServicesLocContent, ShippedTableHasBothLanguages) {
    testsupport::CleanSlate();
    std::string error;
    ASSERT_TRUE(Loc::Load(std::string(WATERSORT_CONTENT_DIR) + "/localization.csv", error)) << error;
    Loc::ChangeLanguageTo("ChineseSimplified");
    EXPECT_EQ(Loc::Get("idt_RMB"), "元");
    Loc::ChangeLanguageTo("English");
    // Get returns the term itself when it finds no text, so a result that differs from the term
    // proves an entry exists without tying the test to its wording.
    EXPECT_NE(Loc::Get("idt_RMB"), "idt_RMB");
}

TEST(ServicesLocContent, AMissingOrStandInTableSaysWhatIsWrongAndShowsTermNames) {
    const std::string dir = testsupport::CleanSlate();
    const std::string folder = dir + "/localization.csv";
    std::filesystem::create_directory(folder);
    for (const auto& [path, problem] : std::vector<std::pair<std::string, std::string>>{
             {"/nonexistent/localization.csv", "cannot open"},
             {folder, folder + " is a folder, not a file"},
             {"/dev/null", "/dev/null is a device, not a regular file"}}) {
        std::string error;
        EXPECT_FALSE(Loc::Load(path, error));
        EXPECT_NE(error.find(problem), std::string::npos) << error;
        EXPECT_EQ(Loc::Get("idt_RMB"), "idt_RMB");
    }
}
