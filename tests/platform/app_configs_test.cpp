// The AppConfigs asset and its JSON form.
#include <gtest/gtest.h>

#include "platform/AppConfigs.h"
#include "tests/support/CleanSlate.h"

using Quorlen::Tools::AppConfigs;

TEST(AppConfigs, ShippedAssetLoadsWithWebDocumentAddresses) {
    testsupport::CleanSlate();
    // The result works like a pointer to the configs when loading succeeds and carries the error
    // text when it fails.
    auto configs = AppConfigs::Load();
    ASSERT_TRUE(configs.ok());
    EXPECT_EQ(configs->vivoConfig.channelName, "VIVO");
    EXPECT_EQ(configs->oppoConfig.ScriptSymbol, "VEXMOR_OPPOHB");
    for (const std::string& url : {configs->UserProtocolURL, configs->PrivacyPolicyURL})
        EXPECT_TRUE(url.starts_with("https://") || url.starts_with("http://")) << url;
}

TEST(AppConfigs, MissingKeysKeepDefaults) {
    // 9000000000 does not fit in 32 bits, so the version code must be read as a 64-bit number.
    // Defaults apply at two levels: channelName is missing inside a section that is present, and
    // the Vivo section is missing altogether.
    auto configs = AppConfigs::FromJson(R"({"VexmorOppoHBConfig":{"BundleVersionCode":9000000000}})");
    ASSERT_TRUE(configs) << configs.error;
    EXPECT_EQ(configs->oppoConfig.BundleVersionCode, 9000000000LL);
    EXPECT_EQ(configs->oppoConfig.channelName, "ophb");
    EXPECT_EQ(configs->vivoConfig, Quorlen::Tools::VexmorVivoHBConfig{});
    EXPECT_FALSE(configs->Debug);
}

TEST(AppConfigs, BrokenAssetsAreRefusedNamingTheField) {
    // Each pair is an input and a piece of its error text; for nested values that text can include
    // the path through the section. Types are strict: 1 is no bool, 1.5 is no version code, and an
    // empty array does not pass for an empty object. Keys are case-sensitive, so "UserProtocolUrl"
    // is unknown and refused rather than skipped.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Debug":1})", "AppConfigs.Debug"},
        {R"({"VexmorVivoHBConfig":{"Version":1.0}})", "AppConfigs.VexmorVivoHBConfig.Version"},
        {R"({"VexmorVivoHBConfig":{"BundleVersionCode":1.5}})", "BundleVersionCode"},
        {R"({"UserProtocolUrl":"https://x/conditioncn.html"})", "unknown key \"UserProtocolUrl\""},
        {R"({"VexmorOppoHBConfig":[]})", "AppConfigs.VexmorOppoHBConfig should be an object"},
        {R"([])", "AppConfigs should be an object"},
        {R"({"Debug":)", "not valid JSON"},
    };
    for (auto [text, mention] : cases) {
        auto configs = AppConfigs::FromJson(text);
        EXPECT_FALSE(configs) << text;
        EXPECT_NE(configs.error.find(mention), std::string::npos) << text << ": " << configs.error;
    }
}
