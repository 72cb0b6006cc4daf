#pragma once
// The platform account and the withdrawal server, as a handler of the bound set serves them.
#include <string>

#include "platform/AppConfigs.h"
#include "platform/ServiceCallbacks.h"

namespace Quorlen::Tools {

class IPlatformHandler {
public:
    virtual ~IPlatformHandler() = default;

    virtual std::string PId() const = 0;
    virtual std::string PlayerId() const = 0;
    virtual std::string WeChatName() const = 0;
    // appConfigs is null when the asset is missing.
    virtual void Init(const AppConfigs* appConfigs) = 0;
    virtual void ExitGame() = 0;
    virtual void GotoMarket() = 0;
    virtual void ShowUserProtocolDetail() = 0;
    virtual void ShowPrivacyPolicyDetail() = 0;
    // No reply. addAdCount true also counts one more watched rewarded video on the server.
    virtual void UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount) = 0;
    virtual void GetPlayerData(GetPlayerDataCallback callback) = 0;
    virtual void GetWithdrawConfig(GetWithdrawConfigCallback callback) = 0;
    virtual void GetWithdrawRecord(GetWithdrawRecordCallback callback) = 0;
    // cash is the tier amount in RMB.
    virtual void Withdraw(int degree, float cash, WithdrawCallback callback) = 0;
};

}  // namespace Quorlen::Tools
