/*
 * Runs the support commands that show, build or test a save file. The first argument and the
 * argument count together pick the command, and anything else ends in the usage text. Results go
 * to out and failures to err, with IOHelper doing the reading and writing of the save itself.
 */
#include "tools/savetool/SaveTool.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "record/IOHelper.h"
#include "record/RecordJson.h"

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

int Check(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string why;
    // Only success or failure matters here, so the loaded data is dropped.
    if (!IOHelper::GetData(file, &why)) {
        err << file << ": the game would not load this save: " << why << "\n";
        return 1;
    }
    out << file << ": the game would load this save\n";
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
