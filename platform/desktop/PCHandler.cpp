/*
 * Stands in for a phone platform: each server request is answered by parsing a fixed JSON text,
 * and other calls write a log line, open an address or quit. Init has to run before the two
 * document pages are shown, since they open the addresses it copied. The parsed optional goes to
 * the callback; for the record request that happens through a routine that waits first.
 */
#include "platform/desktop/PCHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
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

void PCHandler::GetPlayerData(GetPlayerDataCallback callback) {
    auto data = ParseReply<PlayerData>("PCHandler GetPlayerData", PCHandlerReplies::kPlayerData, &ParsePlayerData);
    if (callback) callback(false, data);
}

// Success means the text could be parsed; ec is passed on inside the config and not examined here.
void PCHandler::GetWithdrawConfig(GetWithdrawConfigCallback callback) {
    auto config =
        ParseReply<WithdrawConfig>("PCHandler GetWithdrawConfig", PCHandlerReplies::kWithdrawConfig, &ParseWithdrawConfig);
    if (callback) callback(config.has_value(), config);
}

void PCHandler::GetWithdrawRecord(GetWithdrawRecordCallback callback) {
    auto record =
        ParseReply<WithdrawRecord>("PCHandler GetWithdrawRecord", PCHandlerReplies::kWithdrawRecord, &ParseWithdrawRecord);
    // Parsing comes before the routine starts, so a refused reply is answered at once, without the
    // delay.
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

// Tier and amount are ignored, so each tier gets the same status and the same balance of 9.7.
void PCHandler::Withdraw(int /*degree*/, float /*cash*/, WithdrawCallback callback) {
    auto status = ParseReply<WithdrawStatus>("PCHandler Withdraw", PCHandlerReplies::kWithdraw, &ParseWithdrawStatus);
    if (callback) callback(status.has_value(), status);
}

void PCHandler::BindVxWx() { engine::Log::Info("微信绑定"); }

}  // namespace Quorlen::Tools
