// Reading the AppConfigs asset from content/app_configs.json.
#include <cstdint>
#include <limits>

#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"
#include "platform/AppConfigs.h"

namespace Quorlen::Tools {
namespace {

struct Int64Codec {
    [[maybe_unused]] static constexpr bool kStructured = false;
    std::int64_t Read(engine::JsonIn& in, const engine::JsonPath& p) const {
        return in.Integer(p, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                          "a 64-bit integer", "64-bit integer");
    }
    void Write(engine::JsonOut& out, std::int64_t v) const { out.Int(v); }
};

// The members both channel configs have.
template <typename C>
engine::JsonFields<C> ChannelFields() {
    return {
        engine::JsonBoolMember("debug", &C::debug),
        engine::JsonStringMember("packageName", &C::packageName),
        engine::JsonStringMember("channelName", &C::channelName),
        engine::JsonStringMember("ScriptSymbol", &C::ScriptSymbol),
        engine::JsonStringMember("Version", &C::Version),
        engine::JsonMember("BundleVersionCode", &C::BundleVersionCode, Int64Codec{}),
    };
}

const engine::JsonFields<VexmorVivoHBConfig>& VivoFields() {
    static const auto fields = ChannelFields<VexmorVivoHBConfig>();
    return fields;
}

const engine::JsonFields<VexmorOppoHBConfig>& OppoFields() {
    using C = VexmorOppoHBConfig;
    static const auto fields = [] {
        auto f = ChannelFields<C>();
        for (auto [name, member] : {std::pair{"umengKey", &C::umengKey}, {"thinkingAppId", &C::thinkingAppId},
                                    {"thinkingServerURL", &C::thinkingServerURL}, {"serverURL", &C::serverURL},
                                    {"wechatAppId", &C::wechatAppId}, {"wechatAppSecret", &C::wechatAppSecret},
                                    {"appId", &C::appId}, {"rewardId", &C::rewardId}, {"interImgId", &C::interImgId},
                                    {"interVideoId", &C::interVideoId}, {"bannerId", &C::bannerId},
                                    {"splashId", &C::splashId}, {"nativeId", &C::nativeId}})
            f.push_back(engine::JsonStringMember(name, member));
        return f;
    }();
    return fields;
}

const engine::JsonFields<AppConfigs>& Fields() {
    static const engine::JsonFields<AppConfigs> fields = {
        engine::JsonBoolMember("Debug", &AppConfigs::Debug),
        engine::JsonObjectMember("VexmorVivoHBConfig", &AppConfigs::vivoConfig, VivoFields()),
        engine::JsonObjectMember("VexmorOppoHBConfig", &AppConfigs::oppoConfig, OppoFields()),
        engine::JsonStringMember("UserProtocolURL", &AppConfigs::UserProtocolURL),
        engine::JsonStringMember("PrivacyPolicyURL", &AppConfigs::PrivacyPolicyURL),
    };
    return fields;
}

}  // namespace

engine::Loaded<AppConfigs> AppConfigs::FromJson(const std::string& text) {
    // Any key not bound is refused, so a typo in the asset is caught at start-up instead of
    // silently keeping a default.
    static const engine::JsonWording wording{"AppConfigs", engine::JsonSpelling::Dotted, "key"};
    return engine::LoadJsonFields(text, wording, Fields(), engine::UnknownKeys::Reject);
}

engine::Loaded<AppConfigs> AppConfigs::Load() {
    const std::string path = engine::Paths::ContentPath() + "/app_configs.json";
    std::string text, why;
    auto configs = engine::ReadRegularFile(path, text, why) ? FromJson(text) : engine::Loaded<AppConfigs>::Fail(why);
    if (!configs && why.empty()) configs.error = path + ": " + configs.error;
    if (!configs) engine::Log::Error("AppConfigs Load: " + configs.error);
    return configs;
}

}  // namespace Quorlen::Tools
