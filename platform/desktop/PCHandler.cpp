#include "platform/desktop/PCHandler.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "flow/core/StaticReset.h"
#include "platform/ParseReply.h"
#include "platform/desktop/PCHandlerReplies.h"
#include "platform/records/ServerRecordJson.h"
#include "record/NumberText.h"

namespace Quorlen::Tools {

void PCHandler::Init(const AppConfigs* appConfigs) {
    // The asset holds the document addresses; nothing else of it concerns the desktop handler.
    userProtocolURL_ = appConfigs ? appConfigs->UserProtocolURL : std::string();
    privacyPolicyURL_ = appConfigs ? appConfigs->PrivacyPolicyURL : std::string();
}

void PCHandler::ExitGame() { engine::Services::Quit(); }

void PCHandler::GotoMarket() { engine::Log::Info("GotoMarket"); }

void PCHandler::ShowUserProtocolDetail() {
    engine::Log::Info("PCHandler ShowUserProtocolDetail");
    engine::Services::OpenURL(userProtocolURL_);
}

void PCHandler::ShowPrivacyPolicyDetail() {
    engine::Log::Info("PCHandler ShowPrivacyPolicyDetail");
    engine::Services::OpenURL(privacyPolicyURL_);
}

// The figures are only logged, so a later GetPlayerData still answers with the same canned values.
void PCHandler::UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount) {
    engine::Log::Info("PCHandler UpdatePlayerData " + std::to_string(maxLevel) + " " + NumberText::Float(totalCash) +
                      " " + (addAdCount ? "True" : "False"));
}

void PCHandler::UseSimulatedServer(std::unique_ptr<SimulatedServer> server) { s_server = std::move(server); }

engine::Routine PCHandler::AnswerLater(double seconds, std::function<void()> answer) {
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    answer();
}

template <typename T, typename Callback>
void PCHandler::Answer(const char* who, const SimulatedServer::Reply& reply,
                       engine::Loaded<T> (*parse)(std::string_view), Callback callback) {
    std::function<void()> answer = [who, reply, parse, callback = std::move(callback)] {
        if (!callback) return;
        if (reply.fail) {
            engine::Log::Info(std::string(who) + ": the simulated request failed");
            callback(false, std::nullopt);
            return;
        }
        std::optional<T> record = ParseReply<T>(who, reply.text, parse);
        callback(record.has_value(), record);
    };
    if (reply.delay > 0) StartRoutine(AnswerLater(reply.delay, std::move(answer)));
    else answer();
}

void PCHandler::GetPlayerData(GetPlayerDataCallback callback) {
    if (s_server) {
        if (std::optional<SimulatedServer::Reply> reply = s_server->PlayerData()) {
            Answer<PlayerData>("PCHandler GetPlayerData", *reply, &ParsePlayerData, std::move(callback));
            return;
        }
    }
    auto data = ParseReply<PlayerData>("PCHandler GetPlayerData", PCHandlerReplies::kPlayerData, &ParsePlayerData);
    if (callback) callback(false, data);
}

void PCHandler::GetWithdrawConfig(GetWithdrawConfigCallback callback) {
    if (s_server) {
        Answer<WithdrawConfig>("PCHandler GetWithdrawConfig", s_server->WithdrawConfig(), &ParseWithdrawConfig, std::move(callback));
        return;
    }
    auto config =
        ParseReply<WithdrawConfig>("PCHandler GetWithdrawConfig", PCHandlerReplies::kWithdrawConfig, &ParseWithdrawConfig);
    if (callback) callback(config.has_value(), config);
}

void PCHandler::GetWithdrawRecord(GetWithdrawRecordCallback callback) {
    if (s_server) {
        Answer<WithdrawRecord>("PCHandler GetWithdrawRecord", s_server->WithdrawRecord(), &ParseWithdrawRecord, std::move(callback));
        return;
    }
    auto record =
        ParseReply<WithdrawRecord>("PCHandler GetWithdrawRecord", PCHandlerReplies::kWithdrawRecord, &ParseWithdrawRecord);
    if (!record) {
        if (callback) callback(false, std::nullopt);
        return;
    }
    StartRoutine(ReplyWithdrawRecordLater(std::move(callback), std::move(*record)));
}

// Both parameters are taken by value because the routine resumes after GetWithdrawRecord has
// returned; references to its locals would dangle by then.
engine::Routine PCHandler::ReplyWithdrawRecordLater(GetWithdrawRecordCallback callback, WithdrawRecord record) {
    co_await engine::WaitForSeconds(1.0f);
    if (callback) callback(true, record);
}

void PCHandler::Withdraw(int degree, float cash, WithdrawCallback callback) {
    if (s_server) {
        const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&t, &local);
        char now[32];
        std::strftime(now, sizeof now, "%Y-%m-%d %H:%M:%S", &local);
        Answer<WithdrawStatus>("PCHandler Withdraw", s_server->Withdraw(degree, cash, now), &ParseWithdrawStatus, std::move(callback));
        return;
    }
    auto status = ParseReply<WithdrawStatus>("PCHandler Withdraw", PCHandlerReplies::kWithdraw, &ParseWithdrawStatus);
    if (callback) callback(status.has_value(), status);
}

void PCHandler::BindVxWx() { engine::Log::Info("微信绑定"); }

}  // namespace Quorlen::Tools

namespace {
const StaticReset kStaticReset{"PCHandler", [] {
    Quorlen::Tools::PCHandler::ResetForTests();
    Quorlen::Tools::PCHandler::UseSimulatedServer(nullptr);
}};
}  // namespace
