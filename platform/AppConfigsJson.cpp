// Reading the AppConfigs asset from content/app_configs.json.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"
#include "platform/AppConfigs.h"

namespace Quorlen::Tools {
namespace {

using nlohmann::json;

struct Refused {
    std::string why;
};

// One JSON object read into fields by name; any key not bound is refused, so a typo in the
// asset is caught at start-up instead of silently keeping a default.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) throw Refused{path_ + " should be an object but is " + object_.type_name()};
    }
    ObjectReader& Bool(const char* key, bool& out) {
        return Bind(key, [&out, this, key](const json& v) {
            if (!v.is_boolean()) throw Wrong(key, "true or false", v);
            out = v.get<bool>();
        });
    }
    ObjectReader& String(const char* key, std::string& out) {
        return Bind(key, [&out, this, key](const json& v) {
            if (!v.is_string()) throw Wrong(key, "a string", v);
            out = v.get<std::string>();
        });
    }
    ObjectReader& Int64(const char* key, std::int64_t& out) {
        return Bind(key, [&out, this, key](const json& v) {
            if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > INT64_MAX))
                throw Wrong(key, "a 64-bit integer", v);
            out = v.get<std::int64_t>();
        });
    }
    ObjectReader& Object(const char* key, const std::function<void(ObjectReader&)>& fill) {
        return Bind(key, [this, key, fill](const json& v) {
            ObjectReader inner(v, path_ + "." + key);
            fill(inner);
            inner.Finish();
        });
    }
    void Finish() {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            auto b = binders_.find(it.key());
            if (b == binders_.end()) throw Refused{path_ + " has an unknown key \"" + it.key() + "\""};
            b->second(it.value());
        }
    }

private:
    ObjectReader& Bind(const char* key, std::function<void(const json&)> fn) {
        binders_[key] = std::move(fn);
        return *this;
    }
    Refused Wrong(const char* key, const char* expected, const json& v) const {
        return Refused{path_ + "." + key + " should be " + expected + " but is " + v.type_name()};
    }

    const json& object_;
    std::string path_;
    std::map<std::string, std::function<void(const json&)>> binders_;
};

void ReadVivo(ObjectReader& r, VexmorVivoHBConfig& c) {
    r.Bool("debug", c.debug)
        .String("packageName", c.packageName)
        .String("channelName", c.channelName)
        .String("ScriptSymbol", c.ScriptSymbol)
        .String("Version", c.Version)
        .Int64("BundleVersionCode", c.BundleVersionCode);
}

void ReadOppo(ObjectReader& r, VexmorOppoHBConfig& c) {
    r.Bool("debug", c.debug)
        .String("packageName", c.packageName)
        .String("channelName", c.channelName)
        .String("ScriptSymbol", c.ScriptSymbol)
        .String("Version", c.Version)
        .Int64("BundleVersionCode", c.BundleVersionCode)
        .String("umengKey", c.umengKey)
        .String("thinkingAppId", c.thinkingAppId)
        .String("thinkingServerURL", c.thinkingServerURL)
        .String("serverURL", c.serverURL)
        .String("wechatAppId", c.wechatAppId)
        .String("wechatAppSecret", c.wechatAppSecret)
        .String("appId", c.appId)
        .String("rewardId", c.rewardId)
        .String("interImgId", c.interImgId)
        .String("interVideoId", c.interVideoId)
        .String("bannerId", c.bannerId)
        .String("splashId", c.splashId)
        .String("nativeId", c.nativeId);
}

}  // namespace

engine::Loaded<AppConfigs> AppConfigs::FromJson(const std::string& text) {
    using Result = engine::Loaded<AppConfigs>;
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return Result::Fail("not valid JSON");
    try {
        AppConfigs out;
        ObjectReader r(root, "AppConfigs");
        r.Bool("Debug", out.Debug)
            .Object("VexmorVivoHBConfig", [&](ObjectReader& inner) { ReadVivo(inner, out.vivoConfig); })
            .Object("VexmorOppoHBConfig", [&](ObjectReader& inner) { ReadOppo(inner, out.oppoConfig); })
            .String("UserProtocolURL", out.UserProtocolURL)
            .String("PrivacyPolicyURL", out.PrivacyPolicyURL);
        r.Finish();
        return Result::Ok(out);
    } catch (const Refused& e) {
        return Result::Fail(e.why);
    } catch (const json::exception& e) {
        return Result::Fail(e.what());
    }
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
