#include "record/RecordJson.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "record/NumberText.h"

namespace {

using Json = nlohmann::ordered_json;

// Writing ---------------------------------------------------------------------------------------

class Out {
public:
    void Key(const char* name) {
        text_ += first_ ? "{" : ",";
        first_ = false;
        text_ += "\"";
        text_ += name;
        text_ += "\":";
    }
    void Int(std::int64_t v) { text_ += std::to_string(v); }
    void Bool(bool v) { text_ += v ? "true" : "false"; }
    void Double(double v) { Number(NumberText::JsonDouble(v), std::isfinite(v)); }
    void Float(float v) { Number(NumberText::JsonFloat(v), std::isfinite(v)); }
    void String(const std::string& s) {
        // Invalid UTF-8 in a name must not stop a save; it is written as U+FFFD.
        text_ += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    void OptString(const std::optional<std::string>& s) {
        if (s) String(*s);
        else text_ += "null";
    }
    void StringList(const std::vector<std::string>& list) {
        text_ += "[";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) text_ += ",";
            String(list[i]);
        }
        text_ += "]";
    }
    void BoolList(const std::vector<bool>& list) {
        text_ += "[";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) text_ += ",";
            Bool(list[i]);
        }
        text_ += "]";
    }
    void Map(const OrderedIntBoolMap& map) {
        text_ += "{";
        bool firstEntry = true;
        for (const auto& [key, value] : map) {
            if (!firstEntry) text_ += ",";
            firstEntry = false;
            text_ += "\"" + std::to_string(key) + "\":";
            Bool(value);
        }
        text_ += "}";
    }
    std::string Finish() {
        text_ += first_ ? "{}" : "}";
        return std::move(text_);
    }

private:
    // JSON has no NaN or infinity; they go as the strings the reader takes back.
    void Number(const std::string& text, bool finite) { text_ += finite ? text : "\"" + text + "\""; }
    std::string text_;
    bool first_ = true;
};

// Reading ---------------------------------------------------------------------------------------

struct Refused {
    std::string why;
};

[[noreturn]] void Wrong(const std::string& member, const std::string& expected, const Json& v) {
    throw Refused{"\"" + member + "\" should be " + expected + " but is " + v.type_name()};
}

std::int64_t ReadInteger(const std::string& member, const Json& v, std::int64_t lo, std::int64_t hi,
                         const char* what) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) throw Refused{"\"" + member + "\" is out of the " + what + " range"};
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) throw Refused{"\"" + member + "\" is out of the " + what + " range"};
        return i;
    }
    if (v.is_number_float()) {
        // A whole number written with a point still reads as that integer.
        double d = v.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(lo) && d < -static_cast<double>(lo) &&
            d <= static_cast<double>(hi))
            return static_cast<std::int64_t>(d);
        throw Refused{"\"" + member + "\" is not a whole " + what};
    }
    Wrong(member, std::string("a ") + what, v);
}

int ReadInt(const std::string& m, const Json& v) {
    return static_cast<int>(
        ReadInteger(m, v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "32-bit integer"));
}

std::int64_t ReadInt64(const std::string& m, const Json& v) {
    return ReadInteger(m, v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                       "64-bit integer");
}

bool ReadBool(const std::string& m, const Json& v) {
    if (!v.is_boolean()) Wrong(m, "true or false", v);
    return v.get<bool>();
}

double ReadDouble(const std::string& m, const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<double>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    Wrong(m, "a number", v);
}

float ReadFloat(const std::string& m, const Json& v) {
    double d = ReadDouble(m, v);
    // Anything from the midpoint between the largest float and 2^128 on would become infinite.
    if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp127)
        throw Refused{"\"" + m + "\" is out of the float range"};
    return static_cast<float>(d);
}

std::optional<std::string> ReadOptString(const std::string& m, const Json& v) {
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) Wrong(m, "a string or null", v);
    return v.get<std::string>();
}

// Lists and the map are filled into the (empty) ones the new record holds.
void ReadStringList(const std::string& m, const Json& v, std::vector<std::string>& into) {
    if (v.is_null()) return;
    if (!v.is_array()) Wrong(m, "an array", v);
    for (const Json& e : v) {
        if (e.is_null()) continue;  // a null name unlocks nothing
        if (!e.is_string()) Wrong(m + "[]", "a string", e);
        into.push_back(e.get<std::string>());
    }
}

void ReadBoolList(const std::string& m, const Json& v, std::vector<bool>& into) {
    if (v.is_null()) return;
    if (!v.is_array()) Wrong(m, "an array", v);
    for (const Json& e : v) into.push_back(ReadBool(m + "[]", e));
}

// An object is read as the map while the text is parsed (see RecordSax); anything else here is
// a value of the wrong kind.
void ReadMap(const std::string& m, const Json& v) {
    if (v.is_null()) return;
    Wrong(m, "an object", v);
}

// A reward id as written: a decimal 32-bit int (optional minus, at most ten digits).
std::optional<int> ParseRewardId(const std::string& key) {
    size_t start = (!key.empty() && key[0] == '-') ? 1 : 0;
    bool digits = key.size() > start && key.size() - start <= 10 &&
                  key.find_first_not_of("0123456789", start) == std::string::npos;
    if (!digits) return std::nullopt;
    long long id = std::stoll(key);
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(id);
}

DateTime ReadDateTime(const std::string& m, const Json& v) {
    if (!v.is_string()) Wrong(m, "a date-time string", v);
    std::string error;
    auto t = DateTime::ParseIso8601(v.get_ref<const std::string&>(), error);
    if (!t) throw Refused{"\"" + m + "\": " + error};
    return *t;
}

// Runs a property setter. A listener that fails on the setter's event must not make a good
// save unreadable: the value is stored before the event, so log the failure and go on.
template <typename F>
void Setter(const std::string& member, F&& set) {
    try {
        set();
    } catch (const std::exception& e) {
        engine::Log::Exception("RecordData " + member + ": " + e.what());
    }
}

using Reader = std::function<void(RecordData&, const std::string&, const Json&)>;

struct Member {
    const char* name;
    std::function<void(RecordData&, Out&)> write;
    Reader read;
};

const std::vector<Member>& Members() {
    static const std::vector<Member> members = {
        {"MaxCurLevelIndex", [](RecordData& r, Out& o) { o.Int(r.MaxCurLevelIndex); },
         [](RecordData& r, const std::string& m, const Json& v) { r.MaxCurLevelIndex = ReadInt(m, v); }},
        {"totalADNum", [](RecordData& r, Out& o) { o.Int(r.totalADNum); },
         [](RecordData& r, const std::string& m, const Json& v) { r.totalADNum = ReadInt(m, v); }},
        {"nowWalletContentIndex", [](RecordData& r, Out& o) { o.Int(r.nowWalletContentIndex); },
         [](RecordData& r, const std::string& m, const Json& v) { r.nowWalletContentIndex = ReadInt(m, v); }},
        {"GetRMB", [](RecordData& r, Out& o) { o.BoolList(r.GetRMB); },
         [](RecordData& r, const std::string& m, const Json& v) { ReadBoolList(m, v, r.GetRMB); }},
        {"bottleFull", [](RecordData& r, Out& o) { o.Int(r.bottleFull); },
         [](RecordData& r, const std::string& m, const Json& v) { r.bottleFull = ReadInt(m, v); }},
        {"colorWrong", [](RecordData& r, Out& o) { o.Int(r.colorWrong); },
         [](RecordData& r, const std::string& m, const Json& v) { r.colorWrong = ReadInt(m, v); }},
        {"year", [](RecordData& r, Out& o) { o.Int(r.year); },
         [](RecordData& r, const std::string& m, const Json& v) { r.year = ReadInt(m, v); }},
        {"month", [](RecordData& r, Out& o) { o.Int(r.month); },
         [](RecordData& r, const std::string& m, const Json& v) { r.month = ReadInt(m, v); }},
        {"day", [](RecordData& r, Out& o) { o.Int(r.day); },
         [](RecordData& r, const std::string& m, const Json& v) { r.day = ReadInt(m, v); }},
        {"hour", [](RecordData& r, Out& o) { o.Int(r.hour); },
         [](RecordData& r, const std::string& m, const Json& v) { r.hour = ReadInt(m, v); }},
        {"minute", [](RecordData& r, Out& o) { o.Int(r.minute); },
         [](RecordData& r, const std::string& m, const Json& v) { r.minute = ReadInt(m, v); }},
        {"lastLoginDay", [](RecordData& r, Out& o) { o.String(r.lastLoginDay.ToIso8601()); },
         [](RecordData& r, const std::string& m, const Json& v) { r.lastLoginDay = ReadDateTime(m, v); }},
        {"RedEnvelopeInterval", [](RecordData& r, Out& o) { o.Int(r.RedEnvelopeInterval); },
         [](RecordData& r, const std::string& m, const Json& v) { r.RedEnvelopeInterval = ReadInt(m, v); }},
        {"RatePageClicked", [](RecordData& r, Out& o) { o.Bool(r.RatePageClicked); },
         [](RecordData& r, const std::string& m, const Json& v) { r.RatePageClicked = ReadBool(m, v); }},
        {"LeftTime", [](RecordData& r, Out& o) { o.Float(r.LeftTime); },
         [](RecordData& r, const std::string& m, const Json& v) { r.LeftTime = ReadFloat(m, v); }},
        {"SpeedUpScale", [](RecordData& r, Out& o) { o.Int(r.SpeedUpScale); },
         [](RecordData& r, const std::string& m, const Json& v) { r.SpeedUpScale = ReadInt(m, v); }},
        {"loginDayNum", [](RecordData& r, Out& o) { o.Int(r.loginDayNum); },
         [](RecordData& r, const std::string& m, const Json& v) { r.loginDayNum = ReadInt(m, v); }},
        {"GETRewardTimes", [](RecordData& r, Out& o) { o.Int(r.GETRewardTimes); },
         [](RecordData& r, const std::string& m, const Json& v) { r.GETRewardTimes = ReadInt(m, v); }},
        {"NormalChallengeIndex", [](RecordData& r, Out& o) { o.Int(r.NormalChallengeIndex); },
         [](RecordData& r, const std::string& m, const Json& v) { r.NormalChallengeIndex = ReadInt(m, v); }},
        {"NormalChallengeClicked", [](RecordData& r, Out& o) { o.Bool(r.NormalChallengeClicked); },
         [](RecordData& r, const std::string& m, const Json& v) { r.NormalChallengeClicked = ReadBool(m, v); }},
        {"offLineTime", [](RecordData& r, Out& o) { o.Int(r.offLineTime); },
         [](RecordData& r, const std::string& m, const Json& v) { r.offLineTime = ReadInt64(m, v); }},
        {"PrivacyAgree", [](RecordData& r, Out& o) { o.Bool(r.PrivacyAgree); },
         [](RecordData& r, const std::string& m, const Json& v) { r.PrivacyAgree = ReadBool(m, v); }},
        {"isFirstLoginBindWx", [](RecordData& r, Out& o) { o.Bool(r.isFirstLoginBindWx); },
         [](RecordData& r, const std::string& m, const Json& v) { r.isFirstLoginBindWx = ReadBool(m, v); }},
        {"skipLevelCount", [](RecordData& r, Out& o) { o.Int(r.skipLevelCount); },
         [](RecordData& r, const std::string& m, const Json& v) { r.skipLevelCount = ReadInt(m, v); }},
        {"CurLevelIndex", [](RecordData& r, Out& o) { o.Int(r.CurLevelIndex()); },
         [](RecordData& r, const std::string& m, const Json& v) {
             int value = ReadInt(m, v);
             Setter(m, [&] { r.SetCurLevelIndex(value); });
         }},
        {"CoinCount", [](RecordData& r, Out& o) { o.Int(r.CoinCount()); },
         [](RecordData& r, const std::string& m, const Json& v) {
             int value = ReadInt(m, v);
             Setter(m, [&] { r.SetCoinCount(value); });
         }},
        {"UndoTimes", [](RecordData& r, Out& o) { o.Int(r.UndoTimes()); },
         [](RecordData& r, const std::string& m, const Json& v) { r.SetUndoTimes(ReadInt(m, v)); }},
        {"BottleAmount", [](RecordData& r, Out& o) { o.Int(r.BottleAmount()); },
         [](RecordData& r, const std::string& m, const Json& v) { r.SetBottleAmount(ReadInt(m, v)); }},
        {"SelectedBottleName", [](RecordData& r, Out& o) { o.OptString(r.SelectedBottleName()); },
         [](RecordData& r, const std::string& m, const Json& v) { r.SetSelectedBottleName(ReadOptString(m, v)); }},
        {"UnlockedBottleNames", [](RecordData& r, Out& o) { o.StringList(r.UnlockedBottleNames()); },
         [](RecordData& r, const std::string& m, const Json& v) { ReadStringList(m, v, r.UnlockedBottleNames()); }},
        {"SelectedBgName", [](RecordData& r, Out& o) { o.OptString(r.SelectedBgName()); },
         [](RecordData& r, const std::string& m, const Json& v) { r.SetSelectedBgName(ReadOptString(m, v)); }},
        {"UnlockBgNames", [](RecordData& r, Out& o) { o.StringList(r.UnlockBgNames()); },
         [](RecordData& r, const std::string& m, const Json& v) { ReadStringList(m, v, r.UnlockBgNames()); }},
        {"SelectCapName", [](RecordData& r, Out& o) { o.OptString(r.SelectCapName()); },
         [](RecordData& r, const std::string& m, const Json& v) { r.SetSelectCapName(ReadOptString(m, v)); }},
        {"UnlockedCapNames", [](RecordData& r, Out& o) { o.StringList(r.UnlockedCapNames()); },
         [](RecordData& r, const std::string& m, const Json& v) { ReadStringList(m, v, r.UnlockedCapNames()); }},
        {"CashPool", [](RecordData& r, Out& o) { o.Double(r.CashPool()); },
         [](RecordData& r, const std::string& m, const Json& v) {
             double value = ReadDouble(m, v);
             Setter(m, [&] { r.SetCashPool(value); });
         }},
        {"SkipRedEnvelopeCount", [](RecordData& r, Out& o) { o.Int(r.SkipRedEnvelopeCount()); },
         [](RecordData& r, const std::string& m, const Json& v) { r.SetSkipRedEnvelopeCount(ReadInt(m, v)); }},
        {"NormalChallengeRewardGet", [](RecordData& r, Out& o) { o.Map(r.NormalChallengeRewardGet()); },
         [](RecordData&, const std::string& m, const Json& v) { ReadMap(m, v); }},
    };
    return members;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

const Member* FindMember(const std::string& name) {
    for (const Member& m : Members())
        if (name == m.name) return &m;
    for (const Member& m : Members())
        if (SameIgnoringCase(name, m.name)) return &m;
    return nullptr;
}

// One member as read from the text, applied once the whole text has parsed: a text that turns
// out broken halfway must not have run any setter.
struct Pending {
    const Member* member = nullptr;
    Json value;            // a scalar, or an array of scalars (deeper values as empty stand-ins)
    bool mapMode = false;  // the reward map, read as it streams by into the fields below
    std::vector<std::pair<int, bool>> rewards;
    std::optional<Refused> mapError;
    size_t droppedKeys = 0;
    std::string droppedExample;
};

// Reads the record in one pass over the text, in time and memory linear in its size: a tree of
// the whole text would cost a linear search per key (an ordered object) and hold members no
// one reads. Only what a member can take is kept: scalars and arrays of them. An object or a
// nested array is kept as an empty stand-in of its kind (every reader refuses those, and only
// the kind goes into the message); unknown members are skipped unread.
class RecordSax {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    std::vector<Pending> pending;
    std::string rootKind;  // set when the text is not an object

    bool null() { return Scalar(Json(nullptr)); }
    bool boolean(bool v) { return Scalar(Json(v)); }
    bool number_integer(number_integer_t v) { return Scalar(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return Scalar(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return Scalar(Json(v)); }
    bool string(string_t& v) { return Scalar(Json(std::move(v))); }
    bool binary(binary_t&) { return true; }  // JSON text has none
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool key(string_t& k) {
        if (skip_) return true;
        if (depth_ == 1) {
            current_ = -1;
            const Member* m = FindMember(k);
            if (!m) return true;
            // A repeated name: the last value, at the place of the first.
            auto [it, added] = byName_.try_emplace(k, pending.size());
            if (added) pending.emplace_back();
            current_ = static_cast<long>(it->second);
            Pending& p = pending[it->second];
            p = Pending{};
            p.member = m;
            return true;
        }
        if (depth_ == 2 && InMap()) {
            Pending& p = Current();
            mapKey_ = -1;
            if (p.mapError) return true;
            std::optional<int> id = ParseRewardId(k);
            if (!id) {
                p.mapError = Refused{"\"" + std::string(p.member->name) + "\" has the key \"" + k +
                                     "\", which is not a 32-bit integer"};
            } else if (*id < 0 || *id >= kRewardIdLimit) {
                if (p.droppedKeys++ == 0) p.droppedExample = k;
            } else {
                mapKey_ = *id;
                mapKeyText_ = k;
            }
        }
        return true;
    }

private:
    bool InMap() const { return current_ >= 0 && pending[static_cast<size_t>(current_)].mapMode; }
    Pending& Current() { return pending[static_cast<size_t>(current_)]; }

    bool Scalar(Json v) {
        if (skip_) return true;
        if (depth_ == 0) {
            rootKind = v.type_name();
        } else if (depth_ == 1) {
            if (current_ >= 0) Current().value = std::move(v);
        } else if (depth_ == 2 && current_ >= 0) {
            if (InMap()) MapValue(v);
            else Current().value.push_back(std::move(v));
        }
        return true;
    }

    void MapValue(const Json& v) {
        Pending& p = Current();
        if (p.mapError || mapKey_ < 0) return;
        if (!v.is_boolean()) {
            p.mapError = Refused{"\"" + std::string(p.member->name) + "." + mapKeyText_ +
                                 "\" should be true or false but is " + v.type_name()};
            return;
        }
        auto& [object, position] = slot_[static_cast<size_t>(mapKey_)];
        if (object == mapObject_) {
            p.rewards[position].second = v.get<bool>();
        } else {
            object = mapObject_;
            position = p.rewards.size();
            p.rewards.emplace_back(mapKey_, v.get<bool>());
        }
    }

    bool Open(bool object) {
        ++depth_;
        if (skip_) return true;
        if (depth_ == 1) {
            if (!object) {
                rootKind = "array";
                skip_ = depth_;
            }
            return true;
        }
        if (current_ < 0) {
            skip_ = depth_;  // an unknown member
            return true;
        }
        Pending& p = Current();
        if (depth_ == 2) {
            if (object && std::string_view(p.member->name) == "NormalChallengeRewardGet") {
                p.mapMode = true;
                ++mapObject_;
                return true;
            }
            p.value = object ? Json::object() : Json::array();
            if (object) skip_ = depth_;
            return true;
        }
        // Depth 3: a container inside the member's array or the map.
        if (p.mapMode) MapValue(object ? Json::object() : Json::array());
        else p.value.push_back(object ? Json::object() : Json::array());
        skip_ = depth_;
        return true;
    }

    bool Close() {
        if (skip_ && depth_ == skip_) skip_ = 0;
        --depth_;
        if (depth_ == 1 && !skip_) current_ = -1;
        return true;
    }

    int depth_ = 0;      // containers open
    int skip_ = 0;       // while set: the depth of the container being skipped
    long current_ = -1;  // the pending member being read, -1 for none
    int mapKey_ = -1;    // the reward id whose value comes next, -1 when it is dropped
    std::string mapKeyText_;
    std::unordered_map<std::string, size_t> byName_;
    // Where each reward id stands in the rewards of the map object being read (one table for
    // all of them: a save may spell the map's name in many ways), and which object that is.
    long mapObject_ = 0;
    std::vector<std::pair<long, size_t>> slot_ = std::vector<std::pair<long, size_t>>(kRewardIdLimit, {0, 0});
};

}  // namespace

std::string WriteRecordJson(RecordData& record) {
    Out out;
    for (const Member& m : Members()) {
        out.Key(m.name);
        m.write(record, out);
    }
    return out.Finish();
}

engine::Loaded<RecordData> ReadRecordJson(std::string_view text) {
    using Result = engine::Loaded<RecordData>;
    RecordSax sax;
    if (!Json::sax_parse(text.begin(), text.end(), &sax)) return Result::Fail("the record is not valid JSON");
    if (!sax.rootKind.empty()) return Result::Fail("the record should be a JSON object but is " + sax.rootKind);
    RecordData record;
    // Rewards of every spelling of the map's name, in file order, each id once (the last value).
    std::vector<std::pair<int, bool>> rewards;
    std::vector<int> rewardSlot(kRewardIdLimit, -1);
    size_t dropped = 0;
    std::string droppedExample;
    try {
        for (Pending& p : sax.pending) {
            if (!p.mapMode) {
                p.member->read(record, p.member->name, p.value);
                continue;
            }
            if (p.mapError) throw *p.mapError;
            for (const auto& [id, got] : p.rewards) {
                int& slot = rewardSlot[static_cast<size_t>(id)];
                if (slot < 0) {
                    slot = static_cast<int>(rewards.size());
                    rewards.emplace_back(id, got);
                } else {
                    rewards[static_cast<size_t>(slot)].second = got;
                }
            }
            dropped += p.droppedKeys;
            if (droppedExample.empty()) droppedExample = p.droppedExample;
        }
    } catch (const Refused& r) {
        return Result::Fail(r.why);
    } catch (const Json::exception& e) {
        return Result::Fail(e.what());
    }
    for (const auto& [id, got] : rewards) record.NormalChallengeRewardGet().Set(id, got);
    if (dropped > 0)
        engine::Log::Warning("RecordData NormalChallengeRewardGet: " + std::to_string(dropped) +
                             " keys that are no normal-challenge reward (such as \"" + droppedExample +
                             "\") are dropped; ids run from 0 to " + std::to_string(kRewardIdLimit - 1));
    return Result::Ok(std::move(record));
}
