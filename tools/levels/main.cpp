// watersort-levels: makes and checks the puzzle database.
//   watersort-levels generate --seed S --out FILE [--palette-out FILE] [--main-count N]
//                             [--challenge-count N] [--jobs N] [--quiet]
//   watersort-levels check FILE [--jobs N]
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/PuzzleDatabaseJson.h"
#include "tools/levels/ContentCheck.h"
#include "tools/levels/ContentPalette.h"
#include "tools/levels/Generator.h"

namespace {

// Exit status for a bad command line, kept apart from 1, which reports a run that failed.
constexpr int kUsageError = 2;

// Returns the exit status as well as printing, so callers can end with a single return statement.
int Usage() {
    std::cerr << "usage:\n"
                 "  watersort-levels generate --seed S --out FILE [--palette-out FILE] [--main-count N]\n"
                 "                            [--challenge-count N] [--jobs N] [--quiet]\n"
                 "  watersort-levels check FILE [--jobs N]\n";
    return kUsageError;
}

// Accepts the text only if the number fills it completely. "12" parses, while "12x" stops at the x
// and gives nullopt, as do empty text, a leading space or plus sign, and a value too large for T.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Writes beside the target and renames, so a failed run never leaves a half-written file.
// False with the reason in why.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& why) {
    // The temporary file sits in the target's own folder, which keeps the rename within one
    // directory.
    const std::string temp = path + ".tmp";
    {
        // Binary mode writes the text's line ends unchanged on every platform. The enclosing block
        // closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            why = "cannot create " + temp;
            return false;
        }
        out << text;
        // Flushing here brings out a late write error, such as a full disk, while it can still be
        // reported; the destructor would close the file without a word.
        if (!out.flush()) {
            why = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing. An existing target
    // is replaced by the rename, so its old contents stay until the new text is complete.
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    why = ec.message();
    std::error_code ignored;  // the rename's error is the one to report
    std::filesystem::remove(temp, ignored);
    return false;
}

// More threads than this gains nothing on any machine we build on, and thread creation fails
// (and aborts) long before the number the command line can hold.
constexpr int kMaxJobs = 256;

// hardware_concurrency may return 0 when the count is unknown, which becomes one job. Otherwise
// the default is capped at four: 2 hardware threads give 2 jobs, 16 give 4. A --jobs argument can
// go above that cap, up to kMaxJobs.
int DefaultJobs() {
    const unsigned hw = std::thread::hardware_concurrency();
    return hw == 0 ? 1 : static_cast<int>(std::min(hw, 4u));
}

// Parses all the arguments before doing any work, then generates in memory and writes the results
// last. Returns 0 when everything was written, 1 when generation or writing failed, and 2 for a
// bad command line.
int Generate(const std::vector<std::string_view>& args) {
    WaterLevels::GenerateOptions options;
    options.jobs = DefaultJobs();
    std::string out, paletteOut;
    bool haveSeed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read it again as an option. Whatever follows counts as the value, even text that starts
        // with "--".
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto number = [&](auto& target) {
            auto v = value();
            // decltype(target) is a reference type here, so the reference is stripped to get the
            // number type to parse. Each option is thus range-checked against its own field's
            // type, and the target stays unchanged when parsing fails.
            auto n = v ? ParseNumber<std::remove_reference_t<decltype(target)>>(*v) : std::nullopt;
            if (!n) return false;
            target = *n;
            return true;
        };
        bool ok = true;
        // haveSeed records that a seed was given, since the value in options.seed cannot tell a
        // default from the same number typed by the user.
        if (arg == "--seed") ok = haveSeed = number(options.seed);
        else if (arg == "--out") { auto v = value(); ok = v.has_value(); if (v) out = *v; }
        else if (arg == "--palette-out") { auto v = value(); ok = v.has_value(); if (v) paletteOut = *v; }
        else if (arg == "--main-count") ok = number(options.mainCount) && options.mainCount >= 0;
        else if (arg == "--challenge-count") ok = number(options.challengeCount) && options.challengeCount >= 0;
        else if (arg == "--jobs") ok = number(options.jobs) && options.jobs > 0 && options.jobs <= kMaxJobs;
        else if (arg == "--quiet") options.progress = false;
        else ok = false;
        if (!ok) {
            std::cerr << "watersort-levels generate: bad or incomplete argument " << arg
                      << (arg == "--jobs" ? " (1 to " + std::to_string(kMaxJobs) + ")" : std::string()) << "\n";
            return Usage();
        }
    }
    // The seed and the output path have no usable default, so both are required before generation
    // starts.
    if (!haveSeed || out.empty()) return Usage();

    const WaterLevels::GenerateResult result = WaterLevels::Generate(options);
    // A non-empty error means failure. Returning here leaves any existing output files untouched.
    if (!result.error.empty()) {
        std::cerr << "watersort-levels generate: " << result.error << "\n";
        return 1;
    }
    std::string why;
    if (!WriteFileAtomically(out, WaterPuzzle::WritePuzzleDatabaseJson(result.database), why)) {
        std::cerr << "watersort-levels generate: cannot write " << out << ": " << why << "\n";
        return 1;
    }
    // The palette is optional and comes second, so if it fails the new database is already in
    // place although the exit status is 1.
    if (!paletteOut.empty() && !WriteFileAtomically(paletteOut, WaterLevels::PaletteJson(), why)) {
        std::cerr << "watersort-levels generate: cannot write " << paletteOut << ": " << why << "\n";
        return 1;
    }
    // This summary appears even with --quiet, which turns off options.progress and nothing else.
    std::cerr << "wrote " << out << ": " << result.database.LevelData.size() << " main, "
              << result.database.ChallengeLevelData.size() << " challenge, "
              << result.database.NormalChallengeLevelData.size() << " normal-challenge levels (seed "
              << options.seed << ")\n";
    return 0;
}

int Check(const std::vector<std::string_view>& args) {
    std::string file;
    int jobs = DefaultJobs();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--jobs" && i + 1 < args.size()) {
            auto n = ParseNumber<int>(args[++i]);
            if (!n || *n <= 0 || *n > kMaxJobs) {
                std::cerr << "watersort-levels check: --jobs takes 1 to " << kMaxJobs << "\n";
                return Usage();
            }
            jobs = *n;
        } else if (file.empty() && !args[i].starts_with("--")) {
            file = args[i];
        } else {
            return Usage();
        }
    }
    if (file.empty()) return Usage();

    auto loaded = WaterPuzzle::LoadPuzzleDatabaseFromFile(file);
    if (!loaded.ok()) {
        std::cerr << "watersort-levels check: " << loaded.error << "\n";
        return 1;
    }
    // The sprites folder lies beside the database in the content folder.
    const auto sprites = std::filesystem::path(file).parent_path() / "sprites";
    std::error_code ec;
    const std::string spritesDir = std::filesystem::is_directory(sprites, ec) ? sprites.string() : std::string();
    const WaterLevels::CheckReport report = WaterLevels::CheckContent(*loaded.value, jobs, spritesDir);
    WaterLevels::PrintSummary(*loaded.value, report, std::cout);
    if (!report.violations.empty()) {
        constexpr std::size_t kShown = 50;
        for (std::size_t i = 0; i < report.violations.size() && i < kShown; ++i)
            std::cerr << file << ": " << report.violations[i].ToString() << "\n";
        if (report.violations.size() > kShown) std::cerr << "... and " << report.violations.size() - kShown << " more\n";
        std::cerr << "watersort-levels check: " << report.violations.size() << " violation(s) in " << file << "\n";
        return 1;
    }
    std::cout << "content OK: " << file << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Guards argv[1] and the argv + 2 below. With a command and nothing after it, args is simply
    // empty.
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    // The views point into argv, which lives as long as the program, so nothing needs copying.
    std::vector<std::string_view> args(argv + 2, argv + argc);
    if (command == "generate") return Generate(args);
    if (command == "check") return Check(args);
    return Usage();
}
