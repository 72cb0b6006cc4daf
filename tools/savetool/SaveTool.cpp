#include "tools/savetool/SaveTool.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "record/IOHelper.h"
#include "record/RecordJson.h"
#include "record/RecordLoadRange.h"

namespace savetool {
namespace {

constexpr const char* kUsage =
    "usage: watersort-save dump FILE | pack JSON FILE | check FILE   (JSON is a file of record JSON, or - for stdin)";

// Reads everything from the stream when path is "-", otherwise from the named file in binary mode,
// so its bytes arrive unchanged. On failure text is left as it was and why holds the reason.
bool ReadText(const std::string& path, std::istream& in, std::string& text, std::string& why) {
    std::stringstream s;
    if (path == "-") {
        s << in.rdbuf();
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            why = "cannot open " + path;
            return false;
        }
        s << file.rdbuf();
    }
    text = s.str();
    return true;
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string why;
    auto json = IOHelper::GetJsonText(file, &why);
    if (!json) {
        err << "watersort-save: " << file << ": " << why << "\n";
        return 1;
    }
    out << *json << "\n";
    return 0;
}

int Pack(const std::string& source, const std::string& file, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string json, why;
    if (!ReadText(source, in, json, why)) {
        err << "watersort-save: " << why << "\n";
        return 1;
    }
    // Only what the game would load goes into a save: an edit that breaks the record must not
    // reach a player's device as a save that silently resets their progress.
    if (auto record = ReadRecordJson(json); !record) {
        // Names the source in words, since "-" alone would make a puzzling message.
        err << "watersort-save: " << (source == "-" ? "standard input" : source) << " is not a record the game would load: "
            << record.error << "\n";
        return 1;
    }
    // Stores the text as it was supplied, not a rewritten form of the parsed record; parsing above
    // serves purely as a gate.
    if (!IOHelper::SetJsonText(file, json, &why)) {
        err << "watersort-save: " << why << "\n";
        return 1;
    }
    out << "wrote " << file << "\n";
    return 0;
}

// Numbers the record's own rules change as it loads (coins capped at 99999, a pool below 0 or not a
// number kept as 0, the envelope interval after two skips): the file's value against the one the
// game keeps.
std::vector<std::string> KeptOtherwise(const std::string& fileJson, RecordData& record,
                                       const std::vector<std::string>& alreadyNamed) {
    using Json = nlohmann::ordered_json;
    const Json saved = Json::parse(fileJson, nullptr, false);
    const Json kept = Json::parse(IOHelper::SerializeObject(record), nullptr, false);
    std::vector<std::string> lines;
    if (!saved.is_object() || !kept.is_object()) return lines;
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        const auto now = kept.find(it.key());
        // A string in a number's place is "NaN" or an infinity (anything else is not loaded).
        if (now == kept.end() || !now->is_number() || !(it->is_number() || it->is_string()) || *it == *now) continue;
        const std::string member = it.key() + " ";
        if (std::any_of(alreadyNamed.begin(), alreadyNamed.end(),
                        [&](const std::string& line) { return line.starts_with(member); }))
            continue;
        lines.push_back(member + it->dump() + " is kept as " + now->dump());
    }
    return lines;
}

int Check(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string why;
    std::optional<std::string> json = IOHelper::GetJsonText(file, &why);
    std::optional<RecordData> record = json ? IOHelper::DeserializeObject(*json, &why) : std::nullopt;
    if (!record) {
        err << file << ": the game would not load this save: " << why << "\n";
        return 1;
    }
    // What the game does on loading it, so support sees the values the player will really have.
    std::vector<std::string> changes = RecordLoadRange::Apply(*record);
    for (std::string& line : KeptOtherwise(*json, *record, changes)) changes.push_back(std::move(line));
    if (changes.empty()) {
        out << file << ": the game would load this save\n";
        return 0;
    }
    out << file << ": the game would load this save and change " << changes.size()
        << (changes.size() == 1 ? " value" : " values") << ":\n";
    for (const std::string& change : changes) out << "  " << change << "\n";
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1], out, err);
    if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2], in, out, err);
    if (args.size() == 2 && args[0] == "check") return Check(args[1], out, err);
    err << kUsage << "\n";
    return 2;
}

}  // namespace savetool
