#pragma once
// The platform facade: binds the build's handler set and forwards every platform call to the
// platform handler. Game code never talks to a handler directly.
#include <optional>
#include <string>

#include "platform/AppConfigs.h"
#include "platform/IPlatformHandler.h"

namespace Quorlen::Tools {

class AppManager {
public:
    // Binds the platform, advert and analytics handlers of this build and runs their Init with
    // the asset "AppConfigs". Runs in full each time it is called.
    static void Init();

    static std::string PId();
    static std::string PlayerId();
    static std::string WeChatName();
    static void ExitGame();
    static void GotoMarket();
    static void ShowUserProtocolDetail();
    static void ShowPrivacyPolicyDetail();
    static void UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount);
    static void GetPlayerData(GetPlayerDataCallback callback);
    static void GetWithdrawConfig(GetWithdrawConfigCallback callback);
    static void GetWithdrawRecord(GetWithdrawRecordCallback callback);
    static void Withdraw(int degree, float cash, WithdrawCallback callback);

    static inline IPlatformHandler* platformHandler = nullptr;
    static inline std::optional<AppConfigs> appConfigs;

    static void ResetForTests();
};

}  // namespace Quorlen::Tools
