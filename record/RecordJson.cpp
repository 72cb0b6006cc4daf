/*
 * Turns a record into one JSON object and back, with one table, Members(), driving both
 * directions. WriteRecordJson walks the table and lets each row append its value to an Out, which
 * builds the text by hand. ReadRecordJson parses the whole text first, then finds the row for each
 * key and runs its reader on a new record. The Read functions check type and range and throw
 * Refused on a bad value; ReadRecordJson turns that into a failed result, so the caller gets a
 * complete record or a reason.
 */
#include "record/RecordJson.h"

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "record/NumberText.h"

namespace {

using Json = nlohmann::ordered_json;

// Writing ---------------------------------------------------------------------------------------

class Out {
public:
    // Opens the object before the first name and puts a comma before later ones. Exactly one value
    // must follow each call, and the name goes in unescaped, so it must hold no quotes,
    // backslashes or control characters.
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
    // The ids are quoted because JSON object keys must be strings: 12 with true gives {"12":true}.
    // A local flag tracks the commas, since first_ belongs to the outer object.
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
    // Closes the object, or writes a whole empty one if Key was never called. The text is moved
    // out, so this is the last call on an Out.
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
    // Becomes the error text of the failed result. Refused does not derive from std::exception, so
    // a handler for that type lets it pass.
    std::string why;
};

// Never returns, which lets a value-returning reader end with a call to it. A string under year
// gives: "year" should be a 32-bit integer but is string.
[[noreturn]] void Wrong(const std::string& member, const std::string& expected, const Json& v) {
    throw Refused{"\"" + member + "\" should be " + expected + " but is " + v.type_name()};
}

// Accepts the three ways the library holds a JSON number: non-negative integers as unsigned,
// negative ones as signed, and those with a point or exponent, or too big for 64 bits, as double.
// lo must not be above zero nor hi below it, since the unsigned branch checks hi alone and the
// double branch uses -lo as a bound.
std::int64_t ReadInteger(const std::string& member, const Json& v, std::int64_t lo, std::int64_t hi,
                         const char* what) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        // Compared as unsigned before the cast: 9223372036854775808 would turn negative if it were
        // cast first and would slip under hi.
        if (u > static_cast<std::uint64_t>(hi)) throw Refused{"\"" + member + "\" is out of the " + what + " range"};
        return static_cast<std::int64_t>(u);
    }
    // Also true for unsigned values, so it has to come after the unsigned test.
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) throw Refused{"\"" + member + "\" is out of the " + what + " range"};
        return i;
    }
    if (v.is_number_float()) {
        // A whole number written with a point still reads as that integer.
        double d = v.get<double>();
        // For 64 bits hi rounds up to 2^63 as a double, so d <= hi alone would let 2^63 through,
        // and casting that is undefined. -lo is exactly 2^63, and the strict test against it stops
        // the value. For 32 bits the hi test is the tighter one. So 5.0 gives 5, and 5.5 is
        // refused.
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

// Integers count as numbers here, so 3 reads as 3.0. Of the strings, just the three exact
// spellings below are taken; "nan" or a quoted "1.5" is refused.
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

// Reads as double first so that the range can be checked before narrowing: 1e39 is refused instead
// of becoming infinite. An infinity written as a string is not finite, skips the check and stays
// infinite.
float ReadFloat(const std::string& m, const Json& v) {
    double d = ReadDouble(m, v);
    // Anything from the midpoint between the largest float and 2^128 on would become infinite.
    if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp127)
        throw Refused{"\"" + m + "\" is out of the float range"};
    return static_cast<float>(d);
}

// Keeps null apart from an empty string: null gives no value, "" gives a present but empty name.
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

// Unlike in the name list, a null element is refused here, because ReadBool takes only booleans. A
// list that reads to the end therefore has one entry for each array element.
void ReadBoolList(const std::string& m, const Json& v, std::vector<bool>& into) {
    if (v.is_null()) return;
    if (!v.is_array()) Wrong(m, "an array", v);
    for (const Json& e : v) into.push_back(ReadBool(m + "[]", e));
}

void ReadMap(const std::string& m, const Json& v, OrderedIntBoolMap& into) {
    if (v.is_null()) return;
    if (!v.is_object()) Wrong(m, "an object", v);
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        // A decimal int: optional minus, digits, in range.
        size_t start = (!key.empty() && key[0] == '-') ? 1 : 0;
        // At most ten digits keeps stoll within long long, so it cannot throw; 4294967296 has ten
        // digits, gets past this test and is stopped by the int range below. An empty key, a lone
        // minus, +5 and a key with spaces fail here, while 007 passes and reads as 7.
        bool digits = key.size() > start && key.size() - start <= 10 &&
                      key.find_first_not_of("0123456789", start) == std::string::npos;
        long long id = digits ? std::stoll(key) : 0;
        if (!digits || id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
            throw Refused{"\"" + m + "\" has the key \"" + key + "\", which is not a 32-bit integer"};
        into.Set(static_cast<int>(id), ReadBool(m + "." + key, it.value()));
    }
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
    // Callers read and check the value before they come here, so a bad type refuses the text and
    // does not end up as a log line.
    try {
        set();
    } catch (const std::exception& e) {
        engine::Log::Exception("RecordData " + member + ": " + e.what());
    }
}

using Reader = std::function<void(RecordData&, const std::string&, const Json&)>;

// One row of the table. write appends exactly one JSON value for the member, read checks a value
// and stores it in the record; name is both the key written and the key looked for.
struct Member {
    const char* name;
    std::function<void(RecordData&, Out&)> write;
    Reader read;
};

// The order of the rows is the order of the written keys. A new member needs one row with both
// functions, and renaming a row makes saves with the old key lose that value, since unknown keys
// are skipped. The table is built at the first call and lives to the end of the run, so pointers
// to its rows stay valid.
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
         [](RecordData& r, const std::string& m, const Json& v) { ReadMap(m, v, r.NormalChallengeRewardGet()); }},
    };
    return members;
}

// Folds just A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, must match
// as they are.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Returns null for an unknown name. Two keys in one file that differ only in case, such as day and
// Day, both reach the same row, and the later one overwrites the number.
const Member* FindMember(const std::string& name) {
    for (const Member& m : Members())
        if (name == m.name) return &m;
    // A separate second pass, so that an exact match further down the table wins over a looser one
    // above it. coincount finds CoinCount here.
    for (const Member& m : Members())
        if (SameIgnoringCase(name, m.name)) return &m;
    return nullptr;
}

}  // namespace

std::string WriteRecordJson(RecordData& record) {
    Out out;
    for (const Member& m : Members()) {
        out.Key(m.name);
        m.write(record, out);
    }
    return out.Finish();
}

// Fills a local record and hands it over only at the end. A refusal halfway drops it with the
// members already set, though the setters before that point have run.
engine::Loaded<RecordData> ReadRecordJson(std::string_view text) {
    using Result = engine::Loaded<RecordData>;
    // The false turns off exceptions: bad syntax gives a discarded value, tested on the next line.
    // The whole text is parsed before any member is set, so a cut-off file runs no setters.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return Result::Fail("the record is not valid JSON");
    if (!root.is_object()) return Result::Fail(std::string("the record should be a JSON object but is ") + root.type_name());
    RecordData record;
    try {
        for (auto it = root.begin(); it != root.end(); ++it) {
            const Member* m = FindMember(it.key());
            // The row's own name is passed, so messages use the table's spelling even when the
            // file's key differs in case.
            if (m) m->read(record, m->name, it.value());
        }
    } catch (const Refused& r) {
        return Result::Fail(r.why);
    } catch (const Json::exception& e) {
        return Result::Fail(e.what());
    }
    return Result::Ok(std::move(record));
}
