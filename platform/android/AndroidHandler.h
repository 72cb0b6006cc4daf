#pragma once
// The platform handler on the phone: every request goes to the host activity, whose replies
// come back as messages to this object ("AndroidHandler"). One waiting callback per kind of
// request: a reply clears it, a new request of the same kind replaces it.
#include <string>

#include "engine/jni/JavaClass.h"
#include "platform/HandlerObject.h"
#include "platform/IPlatformHandler.h"

namespace Quorlen::Tools {

class AndroidHandler : public HandlerObject<AndroidHandler>, public IPlatformHandler {
public:
    static constexpr const char* kObjectName = "AndroidHandler";

    std::string PId() const override { return pId_; }
    std::string PlayerId() const override { return playerId_; }
    std::string WeChatName() const override { return weChatName_; }

    void Init(const AppConfigs* appConfigs) override;
    void ExitGame() override;
    void GotoMarket() override;
    // The document pages open in the system browser, not through the host.
    void ShowUserProtocolDetail() override;
    void ShowPrivacyPolicyDetail() override;
    void UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount) override;
    void GetPlayerData(GetPlayerDataCallback callback) override;
    void GetWithdrawConfig(GetWithdrawConfigCallback callback) override;
    void GetWithdrawRecord(GetWithdrawRecordCallback callback) override;
    // Only the tier goes to the host; tier and amount are kept for the analytics event.
    void Withdraw(int degree, float cash, WithdrawCallback callback) override;
    void BindVxWx();

    // Host callbacks (also reachable as messages to this object).
    void OnUpdatePId(const std::string& message);
    void OnUpdatePlayerId(const std::string& message);
    void OnUpdateWeChatName(const std::string& message);
    void OnVxGameInitted(const std::string& message);
    void MyPermissionCallBack(const std::string& message);
    void OnGetPlayerDataSuccess(const std::string& message);
    void OnGetPlayerDataFailed(const std::string& message);
    void OnGetWithdrawConfigSuccess(const std::string& message);
    void OnGetWithdrawConfigFailed(const std::string& message);
    void OnGetWithdrawRecordSuccess(const std::string& message);
    void OnGetWithdrawRecordFailed(const std::string& message);
    void OnWithdrawSuccess(const std::string& message);
    void OnWithdrawFailed(const std::string& message);

    // The "tixian" analytics event of a withdrawal reply; nothing when ec is not 0.
    void SendWithdrawEvent(int ec, int status);

    void Awake() override;
    void OnDestroy() override;

    GetPlayerDataCallback getPlayerDataCallback;
    GetWithdrawConfigCallback getWithdrawConfigCallback;
    GetWithdrawRecordCallback getWithdrawRecordCallback;
    WithdrawCallback withdrawCallback;
    int withdrawDegree = 0;
    float withdrawCash = 0;

    static inline engine::java::JavaClass mainActivity;
    // The host reported the partner platform's game service ready; until then most analytics
    // events are dropped. Turns true once per run.
    static inline bool vxGameIniited = false;

    static void ResetStatics();

private:
    std::string pId_, playerId_, weChatName_;
    std::string userProtocolURL_, privacyPolicyURL_;
};

}  // namespace Quorlen::Tools
