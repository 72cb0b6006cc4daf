// The tuning asset and its JSON form.
#include <gtest/gtest.h>

#include "flow/services/GameDefineJson.h"
#include "tests/support/CleanSlate.h"

TEST(ServicesGameDefine, ShippedAssetHoldsTheDocumentedValues) {
    testsupport::CleanSlate();
    auto define = LoadGameDefine();
    ASSERT_TRUE(define) << define.error;
    // The shipped tuning keeps every default but lowers the two rows of large boards a little,
    // so the main page's mode buttons never cover the upper row.
    GameDefine expected{};
    // The whole struct is compared below, so changing any other value in the asset, or a default
    // in GameDefine, fails this test until both agree again or the difference is listed here.
    expected.bottlePosTwoRow1 = 0.6f;
    expected.bottlePosTowRow2 = 0.34f;
    EXPECT_EQ(*define, expected);
    EXPECT_EQ(define->emptyBottleLimit, 5);
}

TEST(ServicesGameDefine, MembersLeftOutKeepTheirDefaults) {
    // The three members given cover an integer, a float and a bool. The two checked last are
    // absent from the text and must come from the struct's own defaults.
    auto define = GameDefineFromJson(R"({"normalCoinGain":250,"pipeOffset":2.5,"Debug":true})");
    ASSERT_TRUE(define) << define.error;
    EXPECT_EQ(define->normalCoinGain, 250);
    EXPECT_FLOAT_EQ(define->pipeOffset, 2.5f);
    EXPECT_TRUE(define->Debug);
    EXPECT_EQ(define->watchCoinGain, 500);
    EXPECT_FLOAT_EQ(define->bottlePosTwoRow1, 0.66f);
}

TEST(ServicesGameDefine, BrokenAssetsAreRefusedNamingTheMember) {
    // Each pair is an input and a piece of text its error must contain. The numbers test ranges as
    // well as types: 3000000000 is whole but above the 32-bit limit of 2147483647, and 1e40 fits a
    // double but not a float, whose largest value is about 3.4e38. A misspelt member is refused
    // rather than ignored, so a typo can't silently leave a default in force.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"emptyBottleLimt":5})", "unknown member \"emptyBottleLimt\""},
        {R"({"emptyBottleLimit":5.5})", "GameDefine.emptyBottleLimit"},
        {R"({"emptyBottleLimit":"5"})", "GameDefine.emptyBottleLimit"},
        {R"({"emptyBottleLimit":3000000000})", "GameDefine.emptyBottleLimit"},
        {R"({"Debug":0})", "GameDefine.Debug"},
        {R"({"pipeOffset":1e40})", "GameDefine.pipeOffset"},
        {R"({"pipeOffset":null})", "GameDefine.pipeOffset"},
        {R"([1])", "object"},
        {R"({)", "not valid JSON"},
    };
    for (auto [json, mention] : cases) {
        auto define = GameDefineFromJson(json);
        EXPECT_FALSE(define) << json;
        EXPECT_NE(define.error.find(mention), std::string::npos) << json << ": " << define.error;
    }
}
