/*
 * Turns reply texts into typed records. Each public parser hands Parse a small function that fills
 * one record from the JSON root, using typed readers that copy one key each. A reader that meets
 * an unusable value throws Refused, which ends the filling at once; Parse turns it into the error
 * text and an empty optional. The record is built in a local variable, so a caller gets a complete
 * one or none at all.
 */
#include "platform/records/ServerRecordJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Quorlen::Tools {
namespace {

using nlohmann::json;

// Thrown inside this file only, caught by Parse below and turned into the error text.
struct Refused {
    std::string why;
};

// The pointer leads into the parsed tree and is valid only as long as Parse holds the root. A key
// whose value is null yields a pointer to a null value, not nullptr, so callers that accept null
// must test for it.
const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// An absent key leaves out untouched, but an explicit null is refused as a wrong type, unlike in
// ReadString and ArrayOf.
void ReadInt32(const json& object, const char* key, std::int32_t& out) {
    const json* v = Member(object, key);
    if (!v) return;
    if (v->is_number_integer()) {
        // The library stores non-negative integers as unsigned and negative ones as signed, and
        // both count as integers. Each is compared in its own 64-bit type before narrowing:
        // 2147483647 is kept, 2147483648 is refused, and a huge unsigned value cannot wrap round
        // to a negative one.
        if (v->is_number_unsigned()) {
            auto u = v->get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                throw Refused{std::string("\"") + key + "\" is out of the 32-bit integer range"};
            out = static_cast<std::int32_t>(u);
            return;
        }
        auto i = v->get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            throw Refused{std::string("\"") + key + "\" is out of the 32-bit integer range"};
        out = static_cast<std::int32_t>(i);
        return;
    }
    if (v->is_number_float()) {
        // A whole number written with a point (3.0) is still that integer.
        double d = v->get<double>();
        // The range has to be checked before the cast, because converting a double that does not
        // fit is undefined behaviour. 1e3 also arrives here and becomes 1000, while 3.5 fails the
        // trunc test and is refused.
        if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<std::int32_t>::min() &&
            d <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<std::int32_t>(d);
            return;
        }
        throw Refused{std::string("\"") + key + "\" is not a 32-bit integer"};
    }
    throw Refused{std::string("\"") + key + "\" should be a number but is " + v->type_name()};
}

// F follows from the field: float for the player's totalcash, double for the cash of a past
// withdrawal. Integers are accepted too, so a balance sent as 1 is read as 1.0.
template <typename F>
void ReadReal(const json& object, const char* key, F& out) {
    const json* v = Member(object, key);
    if (!v) return;
    if (!v->is_number()) throw Refused{std::string("\"") + key + "\" should be a number but is " + v->type_name()};
    double d = v->get<double>();
    // For a float: from the midpoint between its largest value and 2^128 on it would be infinite.
    if (!std::isfinite(d) || (sizeof(F) == sizeof(float) && std::fabs(d) >= 0x1.ffffffp127))
        throw Refused{std::string("\"") + key + "\" is out of range"};
    out = static_cast<F>(d);
}

void ReadString(const json& object, const char* key, std::string& out) {
    const json* v = Member(object, key);
    // Null counts as absent, so the string keeps its value.
    if (!v || v->is_null()) return;
    if (!v->is_string()) throw Refused{std::string("\"") + key + "\" should be a string but is " + v->type_name()};
    out = v->get<std::string>();
}

// The array under key, or nullptr when absent or null.
const json* ArrayOf(const json& object, const char* key) {
    const json* v = Member(object, key);
    if (!v || v->is_null()) return nullptr;
    if (!v->is_array()) throw Refused{std::string("\"") + key + "\" should be an array but is " + v->type_name()};
    return v;
}

void RequireObject(const json& v, const std::string& what) {
    if (!v.is_object()) throw Refused{what + " should be an object but is " + v.type_name()};
}

// Shared frame of the four parsers: syntax first, then the root's type, then the fields through
// fill. No exception of type Refused or json::exception leaves it.
template <typename T, typename Fill>
std::optional<T> Parse(std::string_view text, std::string& error, Fill fill) {
    // The last argument turns off parse exceptions; bad syntax gives a discarded value, tested
    // next.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "reply is not valid JSON";
        return std::nullopt;
    }
    try {
        RequireObject(root, "reply");
        T out{};
        fill(root, out);
        // Clears a message left from an earlier call, since callers may reuse the string.
        error.clear();
        return out;
    } catch (const Refused& r) {
        error = r.why;
    } catch (const json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<PlayerData> ParsePlayerData(std::string_view text, std::string& error) {
    return Parse<PlayerData>(text, error, [](const json& root, PlayerData& out) {
        ReadInt32(root, "ec", out.ec);
        const json* data = Member(root, "data");
        // A reply without data still parses: {"ec":1} gives a record with ec 1 and all figures
        // zero. Callers that care must look at ec.
        if (!data || data->is_null()) return;
        RequireObject(*data, "\"data\"");
        ReadInt32(*data, "videonum", out.data.videonum);
        ReadReal(*data, "totalcash", out.data.totalcash);
        ReadInt32(*data, "maxlevel", out.data.maxlevel);
    });
}

std::optional<WithdrawConfig> ParseWithdrawConfig(std::string_view text, std::string& error) {
    return Parse<WithdrawConfig>(text, error, [](const json& root, WithdrawConfig& out) {
        ReadInt32(root, "ec", out.ec);
        const json* tiers = ArrayOf(root, "withdrawConfig");
        if (!tiers) return;
        for (const json& t : *tiers) {
            RequireObject(t, "a \"withdrawConfig\" entry");
            // A fresh item for each entry keeps a missing key at zero instead of repeating the
            // previous tier's value. One bad entry refuses the whole reply, including the tiers
            // already read.
            WithdrawConfigItem item;
            ReadInt32(t, "degree", item.degree);
            ReadInt32(t, "cash", item.cash);
            ReadInt32(t, "logindaylimit", item.logindaylimit);
            ReadInt32(t, "videonumlimiit", item.videonumlimiit);
            ReadInt32(t, "levellimit", item.levellimit);
            out.withdrawConfig.push_back(item);
        }
    });
}

// Entries keep the server's order. The degree key that the canned reply carries has no field in
// the record and is passed over.
std::optional<WithdrawRecord> ParseWithdrawRecord(std::string_view text, std::string& error) {
    return Parse<WithdrawRecord>(text, error, [](const json& root, WithdrawRecord& out) {
        ReadInt32(root, "ec", out.ec);
        const json* items = ArrayOf(root, "data");
        if (!items) return;
        for (const json& d : *items) {
            RequireObject(d, "a \"data\" entry");
            WithdrawRecordDItem item;
            ReadString(d, "insertTime", item.insertTime);
            ReadReal(d, "cash", item.cash);
            ReadInt32(d, "status", item.status);
            ReadString(d, "type", item.type);
            out.data.push_back(item);
        }
    });
}

// A value here means the reply was readable, not that the withdrawal went through; ec and status
// are handed on unjudged.
std::optional<WithdrawStatus> ParseWithdrawStatus(std::string_view text, std::string& error) {
    return Parse<WithdrawStatus>(text, error, [](const json& root, WithdrawStatus& out) {
        ReadInt32(root, "ec", out.ec);
        ReadInt32(root, "status", out.status);
        ReadReal(root, "totalcash", out.totalcash);
        ReadInt32(root, "orderid", out.orderid);
    });
}

}  // namespace Quorlen::Tools
