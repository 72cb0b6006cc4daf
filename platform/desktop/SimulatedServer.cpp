#include "platform/desktop/SimulatedServer.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"

namespace Quorlen::Tools {
namespace {

using nlohmann::json;

constexpr std::uintmax_t kLargestFile = 1u << 20;
constexpr std::size_t kMostTiers = 100, kMostAnswers = 10000, kMostWithdrawals = 100000;

struct Refusal {
    std::string why;
};

std::int64_t Whole(const json& v, const std::string& what, std::int64_t low, std::int64_t high) {
    if (!v.is_number_integer()) throw Refusal{what + " is not a whole number"};
    const std::int64_t n = v.get<std::int64_t>();
    if (n < low || n > high) throw Refusal{what + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")"};
    return n;
}
double Number(const json& v, const std::string& what, double low, double high) {
    if (!v.is_number()) throw Refusal{what + " is not a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < low || d > high) throw Refusal{what + " is out of range"};
    return d;
}
// Only the members named: a misspelt one would otherwise script nothing without a word.
void OnlyMembers(const json& object, const std::string& what, std::initializer_list<const char*> names) {
    if (!object.is_object()) throw Refusal{what + " is not an object"};
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* n : names) known = known || key == n;
        if (!known) throw Refusal{what + " has no member \"" + key + "\""};
    }
}

ServerAnswer Answer(const json& v, const std::string& what, bool withdraw, ServerAnswer a = {}) {
    if (withdraw) OnlyMembers(v, what, {"ec", "status", "fail", "delay", "listed"});
    else OnlyMembers(v, what, {"ec", "fail", "delay"});
    if (v.contains("fail")) {
        if (!v["fail"].is_boolean()) throw Refusal{what + ".fail is not true or false"};
        a.fail = v["fail"].get<bool>();
    }
    if (v.contains("delay")) a.delay = Number(v["delay"], what + ".delay", 0, 600);
    if (v.contains("ec")) a.ec = static_cast<int>(Whole(v["ec"], what + ".ec", -1000, 1000));
    if (v.contains("status")) a.status = static_cast<int>(Whole(v["status"], what + ".status", -1000, 1000));
    if (v.contains("listed")) a.listed = static_cast<int>(Whole(v["listed"], what + ".listed", 0, 6));
    return a;
}

ServerScenario Scenario(const json& root) {
    OnlyMembers(root, "the scenario", {"tiers", "withdraw", "config", "record", "player"});
    ServerScenario s;
    if (root.contains("tiers")) {
        const json& tiers = root["tiers"];
        if (!tiers.is_array() || tiers.empty() || tiers.size() > kMostTiers)
            throw Refusal{"tiers is not a list of 1 to " + std::to_string(kMostTiers) + " tiers"};
        for (std::size_t i = 0; i < tiers.size(); ++i) {
            const std::string what = "tiers[" + std::to_string(i) + "]";
            const json& t = tiers[i];
            OnlyMembers(t, what, {"degree", "cash", "logindaylimit", "videonumlimiit", "levellimit"});
            for (const char* m : {"degree", "cash", "logindaylimit", "videonumlimiit", "levellimit"})
                if (!t.contains(m)) throw Refusal{what + " has no \"" + m + "\""};
            WithdrawConfigItem item;
            item.degree = static_cast<std::int32_t>(Whole(t["degree"], what + ".degree", 1, 1000));
            item.cash = static_cast<std::int32_t>(Whole(t["cash"], what + ".cash", 1, 100000000));
            item.logindaylimit = static_cast<std::int32_t>(Whole(t["logindaylimit"], what + ".logindaylimit", 0, 100000));
            item.videonumlimiit = static_cast<std::int32_t>(Whole(t["videonumlimiit"], what + ".videonumlimiit", 0, 100000));
            item.levellimit = static_cast<std::int32_t>(Whole(t["levellimit"], what + ".levellimit", 1, 999999));
            s.tiers.push_back(item);
        }
    }
    if (root.contains("withdraw")) {
        const json& list = root["withdraw"];
        if (!list.is_array() || list.size() > kMostAnswers) throw Refusal{"withdraw is not a list of answers"};
        for (std::size_t i = 0; i < list.size(); ++i)
            s.withdraw.push_back(Answer(list[i], "withdraw[" + std::to_string(i) + "]", true));
    }
    if (root.contains("config")) s.config = Answer(root["config"], "config", false);
    if (root.contains("record")) s.record = Answer(root["record"], "record", false, s.record);
    if (root.contains("player")) {
        json player = root["player"];
        OnlyMembers(player, "player", {"ec", "fail", "delay", "videonum", "totalcash", "maxlevel"});
        if (player.contains("videonum") || player.contains("totalcash") || player.contains("maxlevel")) {
            PlayerData::Data d;
            if (player.contains("videonum")) d.videonum = static_cast<std::int32_t>(Whole(player["videonum"], "player.videonum", 0, 999999));
            if (player.contains("totalcash")) d.totalcash = static_cast<float>(Number(player["totalcash"], "player.totalcash", 0, 1e6));
            if (player.contains("maxlevel")) d.maxlevel = static_cast<std::int32_t>(Whole(player["maxlevel"], "player.maxlevel", 0, 999999));
            s.playerFigures = d;
        }
        for (const char* m : {"videonum", "totalcash", "maxlevel"}) player.erase(m);
        s.player = Answer(player, "player", false);
    }
    return s;
}

// The canned handler's four tiers.
std::vector<WithdrawConfigItem> CannedTiers() {
    return {{1, 30, 1, 3, 5}, {2, 30, 1, 14, 10}, {3, 30, 1, 14, 10}, {4, 30, 1, 14, 10}};
}

json Item(const WithdrawRecordDItem& w) {
    return {{"insertTime", w.insertTime}, {"cash", w.cash}, {"status", w.status}, {"type", w.type}};
}

}  // namespace

std::optional<ServerScenario> ParseServerScenario(std::string_view text, std::string& error) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "it is not JSON";
        return std::nullopt;
    }
    try {
        ServerScenario s = Scenario(root);
        if (s.tiers.empty()) s.tiers = CannedTiers();
        return s;
    } catch (const Refusal& r) {
        error = r.why;
    } catch (const json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::unique_ptr<SimulatedServer> SimulatedServer::Open(const std::string& scenarioFile, const std::string& stateFile,
                                                       std::string& error) {
    std::optional<std::string> text = engine::ReadSmallFile(scenarioFile, kLargestFile, error);
    if (!text) return nullptr;
    std::optional<ServerScenario> scenario = ParseServerScenario(*text, error);
    if (!scenario) {
        error = scenarioFile + " is not a server scenario: " + error;
        return nullptr;
    }
    auto server = std::unique_ptr<SimulatedServer>(new SimulatedServer());
    server->scenario_ = std::move(*scenario);
    server->stateFile_ = stateFile;
    std::error_code ec;
    if (!std::filesystem::exists(stateFile, ec)) return server;
    text = engine::ReadSmallFile(stateFile, kLargestFile, error);
    if (!text) return nullptr;
    const json state = json::parse(*text, nullptr, false);
    try {
        if (state.is_discarded()) throw Refusal{"it is not JSON"};
        OnlyMembers(state, "the state", {"withdrawals", "answered"});
        if (state.contains("answered")) server->answered_ = Whole(state["answered"], "answered", 0, std::int64_t{1} << 40);
        if (state.contains("withdrawals")) {
            const json& list = state["withdrawals"];
            if (!list.is_array() || list.size() > kMostWithdrawals) throw Refusal{"withdrawals is not a list"};
            for (const json& w : list) {
                OnlyMembers(w, "a withdrawal", {"insertTime", "cash", "status", "type"});
                WithdrawRecordDItem item;
                if (!w.value("insertTime", json()).is_string() || !w.value("type", json()).is_string())
                    throw Refusal{"a withdrawal lacks its time or type"};
                item.insertTime = w["insertTime"].get<std::string>().substr(0, 32);
                item.type = w["type"].get<std::string>().substr(0, 32);
                item.cash = Number(w.value("cash", json()), "a withdrawal's cash", 0, 1e6);
                item.status = static_cast<std::int32_t>(Whole(w.value("status", json()), "a withdrawal's status", 0, 6));
                server->made_.push_back(std::move(item));
            }
        }
    } catch (const Refusal& r) {
        error = stateFile + " is not the simulated server's state: " + r.why + " (remove it to start a new account)";
        return nullptr;
    }
    return server;
}

SimulatedServer::Reply SimulatedServer::WithdrawConfig() const {
    json tiers = json::array();
    for (const WithdrawConfigItem& t : scenario_.tiers)
        tiers.push_back({{"degree", t.degree},
                         {"cash", t.cash},
                         {"logindaylimit", t.logindaylimit},
                         {"videonumlimiit", t.videonumlimiit},
                         {"levellimit", t.levellimit}});
    const ServerAnswer& a = scenario_.config;
    return {a.fail, a.delay, json{{"ec", a.ec}, {"withdrawConfig", std::move(tiers)}}.dump()};
}

SimulatedServer::Reply SimulatedServer::WithdrawRecord() const {
    json data = json::array();
    for (const WithdrawRecordDItem& w : made_) data.push_back(Item(w));
    const ServerAnswer& a = scenario_.record;
    return {a.fail, a.delay, json{{"ec", a.ec}, {"data", std::move(data)}}.dump()};
}

std::optional<SimulatedServer::Reply> SimulatedServer::PlayerData() const {
    if (!scenario_.playerFigures) return std::nullopt;
    const PlayerData::Data& d = *scenario_.playerFigures;
    const ServerAnswer& a = scenario_.player;
    return Reply{a.fail, a.delay,
                 json{{"ec", a.ec}, {"data", {{"videonum", d.videonum}, {"totalcash", d.totalcash}, {"maxlevel", d.maxlevel}}}}.dump()};
}

SimulatedServer::Reply SimulatedServer::Withdraw(int /*degree*/, float cash, const std::string& now) {
    const bool scripted = answered_ < static_cast<std::int64_t>(scenario_.withdraw.size());
    const ServerAnswer a = scripted ? scenario_.withdraw[static_cast<std::size_t>(answered_)] : ServerAnswer{};
    ++answered_;
    // Money moves only when both say so; a failed request never reached the server's books.
    if (!a.fail && a.ec == 0 && a.status == 0)
        made_.push_back({now, std::round(static_cast<double>(cash) * 100.0) / 100.0, a.listed, "cash"});
    Keep();
    return {a.fail, a.delay,
            json{{"ec", a.ec}, {"status", a.status}, {"totalcash", 0}, {"orderid", static_cast<std::int64_t>(made_.size())}}.dump()};
}

void SimulatedServer::Keep() {
    json list = json::array();
    for (const WithdrawRecordDItem& w : made_) list.push_back(Item(w));
    std::string why;
    if (!engine::ReplaceFile(stateFile_, json{{"withdrawals", std::move(list)}, {"answered", answered_}}.dump(1), why))
        engine::Log::Error("SimulatedServer: " + why);
}

}  // namespace Quorlen::Tools
