#pragma once
// The build's configuration asset "AppConfigs" (content/app_configs.json). It is handed to every
// handler's Init; the values are settings of the build, never literals in the code.
#include "engine/core/Loaded.h"
#include <cstdint>
#include <optional>
#include <string>

namespace Quorlen::Tools {

struct VexmorVivoHBConfig {
    bool debug = false;
    std::string packageName;
    std::string channelName = "VIVO";
    std::string ScriptSymbol = "VEXMOR_VIVOHB";
    std::string Version = "1.0.0";
    std::int64_t BundleVersionCode = 1;
    bool operator==(const VexmorVivoHBConfig&) const = default;
};

struct VexmorOppoHBConfig {
    bool debug = false;
    std::string packageName;
    std::string channelName = "ophb";
    std::string ScriptSymbol = "VEXMOR_OPPOHB";
    std::string Version = "1.0.0";
    std::int64_t BundleVersionCode = 1;
    std::string umengKey;
    std::string thinkingAppId;
    std::string thinkingServerURL;
    std::string serverURL;
    std::string wechatAppId;
    std::string wechatAppSecret;
    std::string appId;
    std::string rewardId;
    std::string interImgId;
    std::string interVideoId;
    std::string bannerId;
    std::string splashId;
    std::string nativeId;
    bool operator==(const VexmorOppoHBConfig&) const = default;
};

struct AppConfigs {
    bool Debug = false;
    VexmorVivoHBConfig vivoConfig;   // JSON "VexmorVivoHBConfig"
    VexmorOppoHBConfig oppoConfig;   // JSON "VexmorOppoHBConfig"
    // The pages the settings and consent pages open in the system browser (http or https);
    // their page files are conditioncn.html and privacycn.html.
    std::string UserProtocolURL;
    std::string PrivacyPolicyURL;
    bool operator==(const AppConfigs&) const = default;

    // Reads the asset from JSON text. Missing keys keep their defaults; a key of the wrong type,
    // an unknown key or text that is not a JSON object is refused with the reason.
    static engine::Loaded<AppConfigs> FromJson(const std::string& text);
    // The asset "AppConfigs" of the content folder, or why not (also logged).
    static engine::Loaded<AppConfigs> Load();
};

}  // namespace Quorlen::Tools
