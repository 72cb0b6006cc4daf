#include "record/RecordJson.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "record/NumberText.h"

namespace {

using engine::JsonIn;
using engine::JsonOut;
using engine::JsonPath;

// Writing ---------------------------------------------------------------------------------------

// JSON has no NaN or infinity; they go as the strings the reader takes back.
void Number(JsonOut& o, const std::string& text, bool finite) {
    if (finite) o.Raw(text);
    else o.String(text);
}
void Double(JsonOut& o, double v) { Number(o, NumberText::JsonDouble(v), std::isfinite(v)); }
void Float(JsonOut& o, float v) { Number(o, NumberText::JsonFloat(v), std::isfinite(v)); }

void OptString(JsonOut& o, const std::optional<std::string>& s) {
    if (s) o.String(*s);
    else o.Null();
}

void StringList(JsonOut& o, const std::vector<std::string>& list) {
    o.BeginArray();
    for (const auto& s : list) o.String(s);
    o.EndArray();
}

void BoolList(JsonOut& o, const std::vector<bool>& list) {
    o.BeginArray();
    for (bool b : list) o.Bool(b);
    o.EndArray();
}

void Map(JsonOut& o, const OrderedIntBoolMap& map) {
    o.BeginObject();
    for (const auto& [key, value] : map) {
        o.Key(std::to_string(key));
        o.Bool(value);
    }
    o.EndObject();
}

// Reading ---------------------------------------------------------------------------------------

// Whole numbers may be written with a point (5.0).
int ReadInt(JsonIn& in, const JsonPath& p) { return in.Int32(p, "a 32-bit integer", true); }

std::int64_t ReadInt64(JsonIn& in, const JsonPath& p) {
    return in.Integer(p, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                      "a 64-bit integer", "64-bit integer", true);
}

bool ReadBool(JsonIn& in, const JsonPath& p) { return in.Bool(p); }

double ReadDouble(JsonIn& in, const JsonPath& p) {
    if (in.Peek() == engine::JsonKind::String) {
        const std::string s = in.String(p);
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<double>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
        JsonIn::Fail(p, engine::JsonProblem::WrongKind, "a number", "string");
    }
    return in.Double(p);
}

float ReadFloat(JsonIn& in, const JsonPath& p) {
    const double d = ReadDouble(in, p);
    // Anything from the midpoint between the largest float and 2^128 on would become infinite.
    if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp127) JsonIn::Fail(p, engine::JsonProblem::OutOfRange, "float", "number");
    return static_cast<float>(d);
}

std::optional<std::string> ReadOptString(JsonIn& in, const JsonPath& p) {
    if (in.Null()) return std::nullopt;
    return in.String(p, "a string or null");
}

std::vector<std::string> ReadStringList(JsonIn& in, const JsonPath& p) {
    std::vector<std::string> list;
    if (in.Null()) return list;
    in.Elements(p, [&](const JsonPath& e) {
        if (!in.Null()) list.push_back(in.String(e));  // a null name unlocks nothing
    });
    return list;
}

std::vector<bool> ReadBoolList(JsonIn& in, const JsonPath& p) {
    std::vector<bool> list;
    if (in.Null()) return list;
    in.Elements(p, [&](const JsonPath& e) { list.push_back(in.Bool(e)); });
    return list;
}

DateTime ReadDateTime(JsonIn& in, const JsonPath& p) {
    const std::string text = in.String(p, "a date-time string");
    std::string error;
    auto t = DateTime::ParseIso8601(text, error);
    if (!t) JsonIn::Fail(p, error);
    return *t;
}

// A reward id as written: a decimal 32-bit int (optional minus, at most ten digits).
std::optional<int> ParseRewardId(std::string_view key) {
    size_t start = (!key.empty() && key[0] == '-') ? 1 : 0;
    bool digits = key.size() > start && key.size() - start <= 10 &&
                  key.find_first_not_of("0123456789", start) == std::string::npos;
    if (!digits) return std::nullopt;
    long long id = std::stoll(std::string(key));
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(id);
}

// One map object as read: its reward ids in file order, each once with its last value.
struct RewardMap {
    std::vector<std::pair<int, bool>> rewards;
    size_t droppedKeys = 0;
    std::string droppedExample;
};

RewardMap ReadRewardMap(JsonIn& in, const JsonPath& p) {
    RewardMap map;
    if (in.Null()) return map;
    std::vector<int> slot(kRewardIdLimit, -1);
    in.Members(
        p,
        [&](std::string_view key, const JsonPath& kp) {
            std::optional<int> id = ParseRewardId(key);
            if (!id) JsonIn::Fail(p, "the key \"" + std::string(key) + "\" is not a 32-bit integer");
            if (*id < 0 || *id >= kRewardIdLimit) {
                if (map.droppedKeys++ == 0) map.droppedExample = key;
                in.Skip();
                return true;
            }
            const bool got = in.Bool(kp);
            int& at = slot[static_cast<size_t>(*id)];
            if (at < 0) {
                at = static_cast<int>(map.rewards.size());
                map.rewards.emplace_back(*id, got);
            } else {
                map.rewards[static_cast<size_t>(at)].second = got;
            }
            return true;
        },
        engine::UnknownKeys::Reject);
    return map;
}

// Runs a property setter. A listener that fails on the setter's event must not make a good
// save unreadable: the value is stored before the event, so log the failure and go on.
template <typename F>
void Setter(std::string_view member, F&& set) {
    try {
        set();
    } catch (const std::exception& e) {
        engine::Log::Exception("RecordData " + std::string(member) + ": " + e.what());
    }
}

// The members as read, applied once the whole text has parsed: a text that turns out broken
// halfway must not have run any setter. A repeated name: the last value, at the place of the
// first. Reward maps of every spelling of the name are merged when applied.
struct Staged {
    std::vector<std::function<void(RecordData&)>> apply;
    std::vector<std::optional<RewardMap>> maps;  // by place, for the reward map's spellings
    std::unordered_map<std::string, size_t> place;

    size_t Place(std::string_view spelling) {
        auto [it, added] = place.try_emplace(std::string(spelling), apply.size());
        if (added) {
            apply.emplace_back();
            maps.emplace_back();
        }
        return it->second;
    }
};

using Field = engine::JsonField<Staged, RecordData>;

// A member read into a value, then set on the record with set(record, value, spelling).
template <typename Read, typename Set, typename Write>
Field Member(const char* name, Read read, Set set, Write write) {
    return {name,
            [read, set](Staged& s, JsonIn& in, const JsonPath& p) {
                auto value = read(in, p);
                const size_t at = s.Place(p.key);
                s.apply[at] = [set, value = std::move(value), spelling = std::string(p.key)](RecordData& r) {
                    set(r, value, spelling);
                };
            },
            write};
}

template <typename V>
Field Plain(const char* name, V RecordData::*member, V (*read)(JsonIn&, const JsonPath&), void (*write)(JsonOut&, V)) {
    return Member(
        name, read, [member](RecordData& r, const V& v, const std::string&) { r.*member = v; },
        [member, write](RecordData& r, JsonOut& o) { write(o, r.*member); });
}

void WriteInt(JsonOut& o, int v) { o.Int(v); }
void WriteInt64(JsonOut& o, std::int64_t v) { o.Int(v); }
void WriteBool(JsonOut& o, bool v) { o.Bool(v); }

Field IntMember(const char* name, int RecordData::*member) { return Plain<int>(name, member, ReadInt, WriteInt); }
Field BoolMember(const char* name, bool RecordData::*member) { return Plain<bool>(name, member, ReadBool, WriteBool); }

// A name list filled into the (empty) one the new record holds; spellings add up.
Field NameList(const char* name, std::vector<std::string>& (RecordData::*list)(),
               const std::vector<std::string>& (RecordData::*get)() const) {
    return Member(
        name, ReadStringList,
        [list](RecordData& r, const std::vector<std::string>& v, const std::string&) {
            auto& into = (r.*list)();
            into.insert(into.end(), v.begin(), v.end());
        },
        [get](RecordData& r, JsonOut& o) { StringList(o, (r.*get)()); });
}

const engine::JsonFields<Staged, RecordData>& Fields() {
    using R = RecordData;
    static const engine::JsonFields<Staged, RecordData> fields = {
        IntMember("MaxCurLevelIndex", &R::MaxCurLevelIndex),
        IntMember("totalADNum", &R::totalADNum),
        IntMember("nowWalletContentIndex", &R::nowWalletContentIndex),
        Member(
            "GetRMB", ReadBoolList,
            [](R& r, const std::vector<bool>& v, const std::string&) { r.GetRMB.insert(r.GetRMB.end(), v.begin(), v.end()); },
            [](R& r, JsonOut& o) { BoolList(o, r.GetRMB); }),
        IntMember("bottleFull", &R::bottleFull),
        IntMember("colorWrong", &R::colorWrong),
        IntMember("year", &R::year),
        IntMember("month", &R::month),
        IntMember("day", &R::day),
        IntMember("hour", &R::hour),
        IntMember("minute", &R::minute),
        Member(
            "lastLoginDay", ReadDateTime, [](R& r, const DateTime& v, const std::string&) { r.lastLoginDay = v; },
            [](R& r, JsonOut& o) { o.String(r.lastLoginDay.ToIso8601()); }),
        IntMember("RedEnvelopeInterval", &R::RedEnvelopeInterval),
        BoolMember("RatePageClicked", &R::RatePageClicked),
        Plain<float>("LeftTime", &R::LeftTime, ReadFloat, Float),
        IntMember("SpeedUpScale", &R::SpeedUpScale),
        IntMember("loginDayNum", &R::loginDayNum),
        IntMember("GETRewardTimes", &R::GETRewardTimes),
        IntMember("NormalChallengeIndex", &R::NormalChallengeIndex),
        BoolMember("NormalChallengeClicked", &R::NormalChallengeClicked),
        Plain<std::int64_t>("offLineTime", &R::offLineTime, ReadInt64, WriteInt64),
        BoolMember("PrivacyAgree", &R::PrivacyAgree),
        BoolMember("isFirstLoginBindWx", &R::isFirstLoginBindWx),
        IntMember("skipLevelCount", &R::skipLevelCount),
        Member(
            "CurLevelIndex", ReadInt,
            [](R& r, int v, const std::string& m) { Setter(m, [&] { r.SetCurLevelIndex(v); }); },
            [](R& r, JsonOut& o) { o.Int(r.CurLevelIndex()); }),
        Member(
            "CoinCount", ReadInt, [](R& r, int v, const std::string& m) { Setter(m, [&] { r.SetCoinCount(v); }); },
            [](R& r, JsonOut& o) { o.Int(r.CoinCount()); }),
        Member(
            "UndoTimes", ReadInt, [](R& r, int v, const std::string&) { r.SetUndoTimes(v); },
            [](R& r, JsonOut& o) { o.Int(r.UndoTimes()); }),
        Member(
            "BottleAmount", ReadInt, [](R& r, int v, const std::string&) { r.SetBottleAmount(v); },
            [](R& r, JsonOut& o) { o.Int(r.BottleAmount()); }),
        Member(
            "SelectedBottleName", ReadOptString,
            [](R& r, const std::optional<std::string>& v, const std::string&) { r.SetSelectedBottleName(v); },
            [](R& r, JsonOut& o) { OptString(o, r.SelectedBottleName()); }),
        NameList("UnlockedBottleNames", &R::UnlockedBottleNames, &R::UnlockedBottleNames),
        Member(
            "SelectedBgName", ReadOptString,
            [](R& r, const std::optional<std::string>& v, const std::string&) { r.SetSelectedBgName(v); },
            [](R& r, JsonOut& o) { OptString(o, r.SelectedBgName()); }),
        NameList("UnlockBgNames", &R::UnlockBgNames, &R::UnlockBgNames),
        Member(
            "SelectCapName", ReadOptString,
            [](R& r, const std::optional<std::string>& v, const std::string&) { r.SetSelectCapName(v); },
            [](R& r, JsonOut& o) { OptString(o, r.SelectCapName()); }),
        NameList("UnlockedCapNames", &R::UnlockedCapNames, &R::UnlockedCapNames),
        Member(
            "CashPool", ReadDouble, [](R& r, double v, const std::string& m) { Setter(m, [&] { r.SetCashPool(v); }); },
            [](R& r, JsonOut& o) { Double(o, r.CashPool()); }),
        Member(
            "SkipRedEnvelopeCount", ReadInt, [](R& r, int v, const std::string&) { r.SetSkipRedEnvelopeCount(v); },
            [](R& r, JsonOut& o) { o.Int(r.SkipRedEnvelopeCount()); }),
        // Merged across spellings when applied (see ReadRecordJson), so kept aside here.
        {"NormalChallengeRewardGet",
         [](Staged& s, JsonIn& in, const JsonPath& p) {
             RewardMap map = ReadRewardMap(in, p);
             const size_t at = s.Place(p.key);
             s.apply[at] = nullptr;
             s.maps[at] = std::move(map);
         },
         [](R& r, JsonOut& o) { Map(o, r.NormalChallengeRewardGet()); }},
    };
    return fields;
}

}  // namespace

std::string WriteRecordJson(RecordData& record) {
    JsonOut out;
    engine::WriteJsonFields(out, record, Fields());
    return out.Finish();
}

engine::Loaded<RecordData> ReadRecordJson(std::string_view text) {
    static const engine::JsonWording wording{"the record", engine::JsonSpelling::Quoted, "member", false};
    // Members in file order, matched by name exactly, else ignoring case; unknown ones skipped.
    auto staged = engine::LoadJson<Staged>(text, wording, [](JsonIn& in, const JsonPath& root) {
        Staged s;
        in.Members(
            root,
            [&](std::string_view key, const JsonPath& p) {
                const auto* f = engine::FindJsonField(Fields(), key, true);
                if (f) f->read(s, in, p);
                else in.Skip();
                return true;
            },
            engine::UnknownKeys::Ignore, nullptr, "a JSON object");
        return s;
    });
    if (!staged) return engine::Loaded<RecordData>::Fail(staged.error);
    RecordData record;
    // Rewards of every spelling of the map's name, in file order, each id once (the last value).
    std::vector<std::pair<int, bool>> rewards;
    std::vector<int> rewardSlot(kRewardIdLimit, -1);
    size_t dropped = 0;
    std::string droppedExample;
    for (size_t i = 0; i < staged->apply.size(); ++i) {
        if (staged->apply[i]) {
            staged->apply[i](record);
            continue;
        }
        const RewardMap& map = *staged->maps[i];
        for (const auto& [id, got] : map.rewards) {
            int& slot = rewardSlot[static_cast<size_t>(id)];
            if (slot < 0) {
                slot = static_cast<int>(rewards.size());
                rewards.emplace_back(id, got);
            } else {
                rewards[static_cast<size_t>(slot)].second = got;
            }
        }
        dropped += map.droppedKeys;
        if (droppedExample.empty()) droppedExample = map.droppedExample;
    }
    for (const auto& [id, got] : rewards) record.NormalChallengeRewardGet().Set(id, got);
    if (dropped > 0)
        engine::Log::Warning("RecordData NormalChallengeRewardGet: " + std::to_string(dropped) +
                             " keys that are no normal-challenge reward (such as \"" + droppedExample +
                             "\") are dropped; ids run from 0 to " + std::to_string(kRewardIdLimit - 1));
    return engine::Loaded<RecordData>::Ok(std::move(record));
}
