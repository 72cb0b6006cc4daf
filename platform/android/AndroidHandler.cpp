#include "platform/android/AndroidHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/jni/HostMessages.h"
#include "platform/PlatformEvents.h"
#include "flow/core/StaticReset.h"
#include "platform/ParseReply.h"
#include "platform/android/AnalyticsVivoHandler.h"
#include "platform/android/MainActivityClass.h"
#include "platform/android/WithdrawEvent.h"
#include "platform/records/ServerRecordJson.h"
#include "record/NumberText.h"

namespace Quorlen::Tools {
namespace {

// Takes the waiting callback out before calling it, so that a caller who asks again from inside
// its callback keeps the new request waiting.
template <typename Callback>
Callback TakeWaiting(Callback& waiting) {
    Callback taken = std::move(waiting);
    // A move alone does not promise an empty source (std::function leaves its state unspecified),
    // so this assignment is what marks the slot as having nobody waiting.
    waiting = nullptr;
    return taken;
}

// Answers the waiting caller with the parsed reply, or with success false when the reply is not
// a record of its kind (logged by the parser).
template <typename Record, typename Callback>
void Answer(Callback& waiting, const char* who, const std::string& message,
            engine::Loaded<Record> (*parse)(std::string_view)) {
    std::optional<Record> record = ParseReply<Record>(who, message, parse);
    Callback callback = TakeWaiting(waiting);
    if (callback) callback(record.has_value(), record);
}

// The host's failure text goes to the log only. The caller gets false and no record, exactly as
// for a success reply that could not be parsed, so it cannot tell the two apart.
template <typename Callback>
void AnswerFailure(Callback& waiting, const char* who, const std::string& message) {
    engine::Log::Warning(std::string(who) + " " + message);
    Callback callback = TakeWaiting(waiting);
    if (callback) callback(false, std::nullopt);
}

}  // namespace

void AndroidHandler::Awake() {
    using engine::java::HostMessages;
    // Pairs each message name with the method that handles it. A new host message needs a row here
    // as well as a method, and since the names are plain strings, renaming a method does not
    // change them.
    const struct {
        const char* name;
        void (AndroidHandler::*method)(const std::string&);
    } callbacks[] = {
        {"OnUpdatePId", &AndroidHandler::OnUpdatePId},
        {"OnUpdatePlayerId", &AndroidHandler::OnUpdatePlayerId},
        {"OnUpdateWeChatName", &AndroidHandler::OnUpdateWeChatName},
        {"OnVxGameInitted", &AndroidHandler::OnVxGameInitted},
        {"MyPermissionCallBack", &AndroidHandler::MyPermissionCallBack},
        {"OnGetPlayerDataSuccess", &AndroidHandler::OnGetPlayerDataSuccess},
        {"OnGetPlayerDataFailed", &AndroidHandler::OnGetPlayerDataFailed},
        {"OnGetWithdrawConfigSuccess", &AndroidHandler::OnGetWithdrawConfigSuccess},
        {"OnGetWithdrawConfigFailed", &AndroidHandler::OnGetWithdrawConfigFailed},
        {"OnGetWithdrawRecordSuccess", &AndroidHandler::OnGetWithdrawRecordSuccess},
        {"OnGetWithdrawRecordFailed", &AndroidHandler::OnGetWithdrawRecordFailed},
        {"OnWithdrawSuccess", &AndroidHandler::OnWithdrawSuccess},
        {"OnWithdrawFailed", &AndroidHandler::OnWithdrawFailed},
    };
    // The method pointer is copied into the lambda because the table is a local that is gone when
    // messages arrive. The lambda also holds a bare this, which is why OnDestroy has to
    // unregister.
    for (const auto& c : callbacks)
        HostMessages::Register(kObjectName, c.name, [this, method = c.method](const std::string& m) { (this->*method)(m); });
}

void AndroidHandler::OnDestroy() {
    // Drops the registrations by object name before the base class tears down, so that no lambda
    // is left holding a pointer to this object.
    engine::java::HostMessages::Unregister(kObjectName);
    HandlerObject<AndroidHandler>::OnDestroy();
}

// A null config is accepted and leaves both addresses empty. The Java class is static, so binding
// it here serves every instance until ResetStatics clears it.
void AndroidHandler::Init(const AppConfigs* appConfigs) {
    engine::Log::Info("AndroidHandler Init");
    mainActivity = engine::java::JavaClass(kMainActivityClass);
    userProtocolURL_ = appConfigs ? appConfigs->UserProtocolURL : std::string();
    privacyPolicyURL_ = appConfigs ? appConfigs->PrivacyPolicyURL : std::string();
}

void AndroidHandler::ExitGame() {
    engine::Log::Info("AndroidHandler ExitGame");
    mainActivity.CallStatic("ExitGame");
}

void AndroidHandler::GotoMarket() {
    engine::Log::Info("AndroidHandler GotoMarket");
    mainActivity.CallStatic("GotoMarket");
}

void AndroidHandler::ShowUserProtocolDetail() {
    engine::Log::Info("AndroidHandler ShowUserProtocolDetail");
    engine::Services::OpenURL(userProtocolURL_);
}

void AndroidHandler::ShowPrivacyPolicyDetail() {
    engine::Log::Info("AndroidHandler ShowPrivacyPolicyDetail");
    engine::Services::OpenURL(privacyPolicyURL_);
}

// No callback is stored, so the game gets no answer to this call. The braces fix the order of the
// Java arguments: level, cash, then the advert flag.
void AndroidHandler::UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount) {
    mainActivity.CallStatic("UpdatePlayerData", {maxLevel, totalCash, addAdCount});
}

void AndroidHandler::GetPlayerData(GetPlayerDataCallback callback) {
    engine::Log::Info("AndroidHandler GetPlayerData");
    // Stored before the host is called, so that a reply arriving during the call already finds it;
    // the config and record requests keep the same order. A callback still waiting from an earlier
    // request is overwritten without being called.
    getPlayerDataCallback = std::move(callback);
    mainActivity.CallStatic("GetPlayerData");
}

void AndroidHandler::GetWithdrawConfig(GetWithdrawConfigCallback callback) {
    engine::Log::Info("AndroidHandler GetWithdrawConfig");
    getWithdrawConfigCallback = std::move(callback);
    mainActivity.CallStatic("GetWithdrawConfig");
}

void AndroidHandler::GetWithdrawRecord(GetWithdrawRecordCallback callback) {
    engine::Log::Info("AndroidHandler GetWithdrawRecord");
    getWithdrawRecordCallback = std::move(callback);
    mainActivity.CallStatic("GetWithdrawRecord");
}

void AndroidHandler::Withdraw(int degree, float cash, WithdrawCallback callback) {
    // Tier and amount are set before the host call because SendWithdrawEvent reads them when the
    // reply comes. Withdraw(2, 0.5f) sends only 2 to the host, and a paid reply then reports
    // withdraw_id "2" and adds 0.5 to the user's total.
    withdrawDegree = degree;
    withdrawCash = cash;
    engine::Log::Info("AndroidHandler Withdraw " + std::to_string(degree));
    withdrawCallback = std::move(callback);
    mainActivity.CallStatic("Withdraw", {degree});
}

void AndroidHandler::BindVxWx() {
    engine::Log::Info("AndroidHandler BindVxWx ");
    mainActivity.CallStatic("BindVxWx");
}

// Host callbacks ----------------------------------------------------------------------------------

void AndroidHandler::OnUpdatePId(const std::string& message) { pId_ = message; }

void AndroidHandler::OnUpdatePlayerId(const std::string& message) {
    engine::Log::Info("AndroidHandler OnUpdatePlayerId " + message);
    playerId_ = message;
}

void AndroidHandler::OnUpdateWeChatName(const std::string& message) { weChatName_ = message; }

void AndroidHandler::OnVxGameInitted(const std::string& message) {
    pId_ = message;
    engine::Log::Info("AndroidHandler OnVxGameInitted " + message);
    engine::Log::Info("AndroidHandler ThinkingAnalyticsAPI " + message);
    // The returned pointer is not needed here. The call comes before the flag turns true, so
    // whatever Instance does on this call happens while the flag still has its earlier value.
    AnalyticsVivoHandler::Instance();
    vxGameIniited = true;
}

void AndroidHandler::MyPermissionCallBack(const std::string& /*message*/) {
    // The game controller reloads the withdrawal tiers; the handler knows nothing of it.
    Events::OnPermissionUpdate.Broadcast();
}

void AndroidHandler::OnGetPlayerDataSuccess(const std::string& message) {
    Answer<PlayerData>(getPlayerDataCallback, "AndroidHandler OnGetPlayerDataSuccess", message, &ParsePlayerData);
}

void AndroidHandler::OnGetPlayerDataFailed(const std::string& message) {
    AnswerFailure(getPlayerDataCallback, "AndroidHandler OnGetPlayerDataFailed", message);
}

void AndroidHandler::OnGetWithdrawConfigSuccess(const std::string& message) {
    engine::Log::Info("AndroidHandler OnGetWithdrawConfigSuccess info:" + message);
    Answer<WithdrawConfig>(getWithdrawConfigCallback, "AndroidHandler OnGetWithdrawConfigSuccess", message,
                           &ParseWithdrawConfig);
}

void AndroidHandler::OnGetWithdrawConfigFailed(const std::string& message) {
    AnswerFailure(getWithdrawConfigCallback, "AndroidHandler OnGetWithdrawConfigFailed", message);
}

void AndroidHandler::OnGetWithdrawRecordSuccess(const std::string& message) {
    Answer<WithdrawRecord>(getWithdrawRecordCallback, "AndroidHandler OnGetWithdrawRecordSuccess", message,
                           &ParseWithdrawRecord);
}

void AndroidHandler::OnGetWithdrawRecordFailed(const std::string& message) {
    AnswerFailure(getWithdrawRecordCallback, "AndroidHandler OnGetWithdrawRecordFailed", message);
}

// Spells out the steps of Answer because the event has to go between parsing and the callback. The
// true passed on means only that the reply was readable: one with status -2 also arrives as true,
// so the caller must look at ec and status. An unreadable reply sends no event but still answers
// with false.
void AndroidHandler::OnWithdrawSuccess(const std::string& message) {
    std::optional<WithdrawStatus> status =
        ParseReply<WithdrawStatus>("AndroidHandler OnWithdrawSuccess", message, &ParseWithdrawStatus);
    // The event goes out even when nobody waits for the reply.
    if (status) SendWithdrawEvent(status->ec, status->status);
    // Taken and called after the event, since a callback that starts another withdrawal overwrites
    // the tier and amount the event reports.
    WithdrawCallback callback = TakeWaiting(withdrawCallback);
    if (callback) callback(status.has_value(), status);
}

void AndroidHandler::OnWithdrawFailed(const std::string& message) {
    AnswerFailure(withdrawCallback, "AndroidHandler OnWithdrawFailed", message);
}

// Tier and amount come from the last Withdraw call, not from the reply. With ec 0 and status 0 the
// amount is added to the user's total and the result is "1"; with ec 0 and status -5 the total
// stays as it is and the result is "0" with a reason text.
void AndroidHandler::SendWithdrawEvent(int ec, int status) {
    if (ec != 0) return;
    AnalyticsVivoHandler* analytics = AnalyticsVivoHandler::Instance();
    const WithdrawOutcome outcome = WithdrawOutcomeOf(status);
    if (status == 0) analytics->TASDKUserAdd("total_withdraw_amount", withdrawCash);
    // Every property is text, the tier and amount included, whereas the running total above
    // receives the amount as a number.
    engine::java::StringMap properties{
        {"withdraw_id", std::to_string(withdrawDegree)},
        {"withdraw_amount", NumberText::Float(withdrawCash)},
        {"withdraw_result", outcome.withdrawResult},
        {"failed_reason", outcome.failedReason},
    };
    analytics->TASDKTrack("tixian", &properties);
}

// Statics outlive the handler object, so they are put back by hand. Init has to bind the class
// again afterwards; the waiting callbacks belong to the instance and are not touched.
void AndroidHandler::ResetStatics() {
    mainActivity = engine::java::JavaClass();
    vxGameIniited = false;
}

}  // namespace Quorlen::Tools

namespace {
const StaticReset kStaticReset{"AndroidHandler", [] {
    Quorlen::Tools::AndroidHandler::ResetForTests();
    Quorlen::Tools::AndroidHandler::ResetStatics();
}};
}  // namespace
