#pragma once
// A withdrawal server for the desktop that keeps state, chosen with --server SCENARIO: the
// withdrawals it paid are kept in the data folder (SimulatedServer.json) and listed back, the
// tiers come from the scenario (the canned four when it names none), and each answer can be
// scripted: a refusal by its ec or status, a failed request, a slow reply. Without a scenario
// the desktop handler keeps its canned replies.
//
// Scenario file (every member optional):
//   {"tiers": [{"degree": 1, "cash": 30, "logindaylimit": 1, "videonumlimiit": 3, "levellimit": 5}, ...],
//    "withdraw": [{"ec": 0, "status": -2}, {"fail": true}, {"delay": 3}, {"listed": 0}, ...],
//    "config": {...}, "record": {...}, "player": {"ec": 0, "videonum": 10, "totalcash": 1, "maxlevel": 2}}
// "withdraw" answers the withdrawals in turn, counted across runs; past its end every withdrawal
// is paid. An answer is {"ec", "status", "fail", "delay" (seconds of game time), "listed" (the
// status a paid withdrawal shows in the records, 4 "paid" by default)}. "player" without figures
// answers as the canned handler does (success false).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/PlayerData.h"
#include "platform/records/WithdrawConfig.h"
#include "platform/records/WithdrawRecord.h"

namespace Quorlen::Tools {

struct ServerAnswer {
    bool fail = false;   // the request fails: success false, no reply
    double delay = 0;    // seconds of game time before the answer
    int ec = 0;
    int status = 0;      // Withdraw only
    int listed = 4;      // Withdraw only: the records' status of a paid withdrawal
};

struct ServerScenario {
    std::vector<WithdrawConfigItem> tiers;
    std::vector<ServerAnswer> withdraw;
    ServerAnswer config, player;
    ServerAnswer record{false, 1.0};  // the canned handler's one second
    std::optional<PlayerData::Data> playerFigures;
};

// Nothing, with a one-line reason, for a text that is not a sound scenario.
std::optional<ServerScenario> ParseServerScenario(std::string_view text, std::string& error);

class SimulatedServer {
public:
    struct Reply {
        bool fail = false;
        double delay = 0;
        std::string text;  // the reply as the server sends it, parsed by the handler as any reply
    };

    // The scenario in scenarioFile and the state kept in stateFile (none yet: a new account);
    // nothing, with a one-line reason, for an unreadable or unsound file of either.
    static std::unique_ptr<SimulatedServer> Open(const std::string& scenarioFile, const std::string& stateFile,
                                                 std::string& error);

    Reply WithdrawConfig() const;
    Reply WithdrawRecord() const;
    // Answers as the canned handler does (success false) unless the scenario gives figures.
    std::optional<Reply> PlayerData() const;
    // The next scripted answer; a paid one is listed with the time `now` ("YYYY-MM-DD HH:MM:SS").
    // The state is written before the answer is given.
    Reply Withdraw(int degree, float cash, const std::string& now);

    const std::vector<WithdrawRecordDItem>& withdrawals() const { return made_; }

private:
    void Keep();

    ServerScenario scenario_;
    std::string stateFile_;
    std::vector<WithdrawRecordDItem> made_;
    std::int64_t answered_ = 0;  // withdrawals asked for so far, across runs
};

}  // namespace Quorlen::Tools
