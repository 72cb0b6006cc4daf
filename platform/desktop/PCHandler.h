#pragma once
// The platform handler off the phone: fixed identities and canned server replies, or the
// answers of a simulated server that keeps state (--server).
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "platform/HandlerObject.h"
#include "platform/IPlatformHandler.h"
#include "platform/desktop/SimulatedServer.h"

namespace Quorlen::Tools {

class PCHandler : public HandlerObject<PCHandler>, public IPlatformHandler {
public:
    static constexpr const char* kObjectName = "PCHandler";

    std::string PId() const override { return "001"; }
    std::string PlayerId() const override { return "002"; }
    std::string WeChatName() const override { return "TestName"; }

    void Init(const AppConfigs* appConfigs) override;
    void ExitGame() override;
    void GotoMarket() override;
    void ShowUserProtocolDetail() override;
    void ShowPrivacyPolicyDetail() override;
    void UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount) override;
    // Answers at once with success false (so callers keep their own figures off the phone).
    void GetPlayerData(GetPlayerDataCallback callback) override;
    void GetWithdrawConfig(GetWithdrawConfigCallback callback) override;
    // Answers one second of game time later.
    void GetWithdrawRecord(GetWithdrawRecordCallback callback) override;
    void Withdraw(int degree, float cash, WithdrawCallback callback) override;
    void BindVxWx();

    // The server the four server calls ask from now on; null for the canned replies.
    static void UseSimulatedServer(std::unique_ptr<SimulatedServer> server);
    static SimulatedServer* simulatedServer() { return s_server.get(); }

private:
    engine::Routine ReplyWithdrawRecordLater(GetWithdrawRecordCallback callback, WithdrawRecord record);
    // The simulated server's reply, parsed as any reply, after its delay (at once for none).
    template <typename T, typename Callback>
    void Answer(const char* who, const SimulatedServer::Reply& reply, engine::Loaded<T> (*parse)(std::string_view),
                Callback callback);
    engine::Routine AnswerLater(double seconds, std::function<void()> answer);

    static inline std::unique_ptr<SimulatedServer> s_server;

    // Document pages from the asset; empty (and so refused by the URL service) when not set.
    std::string userProtocolURL_;
    std::string privacyPolicyURL_;
};

}  // namespace Quorlen::Tools
