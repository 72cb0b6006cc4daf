#include "platform/records/ServerRecordJson.h"

#include "engine/core/JsonBinding.h"

namespace Quorlen::Tools {
namespace {

using engine::JsonField;
using engine::JsonFields;
using engine::JsonIn;
using engine::JsonOut;
using engine::JsonPath;

// The server writes whole numbers as 3 or 3.0; both are that integer.
template <typename T>
JsonField<T> Int32(const char* name, std::int32_t T::*member) {
    return engine::JsonMember(name, member, engine::JsonInt32Codec{"a 32-bit integer", true});
}

template <typename F>
struct RealCodec {
    [[maybe_unused]] static constexpr bool kStructured = false;
    F Read(JsonIn& in, const JsonPath& p) const {
        if constexpr (sizeof(F) == sizeof(float)) return in.Float(p);
        else return in.Double(p);
    }
    void Write(JsonOut& out, F v) const { out.Double(v); }
};

template <typename T, typename F>
JsonField<T> Real(const char* name, F T::*member) {
    return engine::JsonMember(name, member, RealCodec<F>{});
}

// null is as good as absent for a text.
template <typename T>
JsonField<T> String(const char* name, std::string T::*member) {
    return {name,
            [member](T& t, JsonIn& in, const JsonPath& p) {
                if (!in.Null()) t.*member = in.String(p);
            },
            [member](const T& t, JsonOut& out) { out.String(t.*member); }};
}

// A list of entries, each an object of its fields; null is as good as absent.
template <typename T, typename E>
JsonField<T> List(const char* name, std::vector<E> T::*member, const JsonFields<E>& fields) {
    return {name,
            [member, &fields](T& t, JsonIn& in, const JsonPath& p) {
                (t.*member).clear();  // a repeated key: the last list
                if (in.Null()) return;
                in.Elements(p, [&](const JsonPath& ep) {
                    E entry{};
                    engine::ReadJsonFields(in, ep, entry, fields, engine::UnknownKeys::Ignore);
                    (t.*member).push_back(entry);
                });
            },
            [member, &fields](const T& t, JsonOut& out) {
                out.BeginArray(true);
                for (const E& e : t.*member) engine::WriteJsonFields(out, e, fields);
                out.EndArray();
            }};
}

template <typename T, typename Inner>
JsonField<T> Object(const char* name, Inner T::*member, const JsonFields<Inner>& fields) {
    JsonField<T> f = engine::JsonObjectMember(name, member, fields, engine::UnknownKeys::Ignore);
    auto read = f.read;
    f.read = [read](T& t, JsonIn& in, const JsonPath& p) {
        if (!in.Null()) read(t, in, p);
    };
    return f;
}

const JsonFields<PlayerData::Data>& PlayerDataFields() {
    using D = PlayerData::Data;
    static const JsonFields<D> fields = {
        Int32("videonum", &D::videonum), Real("totalcash", &D::totalcash), Int32("maxlevel", &D::maxlevel)};
    return fields;
}

const JsonFields<PlayerData>& PlayerFields() {
    static const JsonFields<PlayerData> fields = {
        Int32("ec", &PlayerData::ec), Object("data", &PlayerData::data, PlayerDataFields())};
    return fields;
}

const JsonFields<WithdrawConfigItem>& TierFields() {
    using I = WithdrawConfigItem;
    static const JsonFields<I> fields = {Int32("degree", &I::degree), Int32("cash", &I::cash),
                                         Int32("logindaylimit", &I::logindaylimit),
                                         Int32("videonumlimiit", &I::videonumlimiit), Int32("levellimit", &I::levellimit)};
    return fields;
}

const JsonFields<WithdrawConfig>& ConfigFields() {
    static const JsonFields<WithdrawConfig> fields = {
        Int32("ec", &WithdrawConfig::ec), List("withdrawConfig", &WithdrawConfig::withdrawConfig, TierFields())};
    return fields;
}

const JsonFields<WithdrawRecordDItem>& RecordItemFields() {
    using I = WithdrawRecordDItem;
    static const JsonFields<I> fields = {String("insertTime", &I::insertTime), Real("cash", &I::cash),
                                         Int32("status", &I::status), String("type", &I::type)};
    return fields;
}

const JsonFields<WithdrawRecord>& RecordFields() {
    static const JsonFields<WithdrawRecord> fields = {
        Int32("ec", &WithdrawRecord::ec), List("data", &WithdrawRecord::data, RecordItemFields())};
    return fields;
}

const JsonFields<WithdrawStatus>& StatusFields() {
    using S = WithdrawStatus;
    static const JsonFields<S> fields = {Int32("ec", &S::ec), Int32("status", &S::status),
                                         Real("totalcash", &S::totalcash), Int32("orderid", &S::orderid)};
    return fields;
}

// Unknown keys are ignored: the server may add fields the game does not read.
template <typename T>
engine::Loaded<T> Parse(std::string_view text, const JsonFields<T>& fields) {
    static const engine::JsonWording wording{"reply", engine::JsonSpelling::Quoted};
    return engine::LoadJsonFields(text, wording, fields, engine::UnknownKeys::Ignore);
}

}  // namespace

engine::Loaded<PlayerData> ParsePlayerData(std::string_view text) { return Parse(text, PlayerFields()); }
engine::Loaded<WithdrawConfig> ParseWithdrawConfig(std::string_view text) { return Parse(text, ConfigFields()); }
engine::Loaded<WithdrawRecord> ParseWithdrawRecord(std::string_view text) { return Parse(text, RecordFields()); }
engine::Loaded<WithdrawStatus> ParseWithdrawStatus(std::string_view text) { return Parse(text, StatusFields()); }

}  // namespace Quorlen::Tools
