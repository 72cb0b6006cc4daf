#include "debug/SessionFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ReadFile.h"

namespace {

using nlohmann::json;

constexpr const char* kFormat = "watersort-session";
constexpr int kVersion = 1;
// Bounds of a sound file: a day of frames at 60 a second, a frame of at most ten seconds (a
// stalled window), sizes the window accepts.
constexpr long kMostFrames = 60L * 60 * 60 * 24;
constexpr double kLongestStep = 10.0;
constexpr std::size_t kLongestText = 4u << 20;
constexpr std::uintmax_t kLargestContentFile = 256u << 20;

constexpr std::array<std::pair<engine::Key, const char*>, 15> kKeyNames{{
    {engine::Key::Escape, "Escape"}, {engine::Key::Space, "Space"},   {engine::Key::Enter, "Enter"},
    {engine::Key::Backspace, "Backspace"}, {engine::Key::Tab, "Tab"}, {engine::Key::F1, "F1"},
    {engine::Key::F2, "F2"},         {engine::Key::F3, "F3"},         {engine::Key::Up, "Up"},
    {engine::Key::Down, "Down"},     {engine::Key::Left, "Left"},     {engine::Key::Right, "Right"},
    {engine::Key::Equals, "Equals"}, {engine::Key::Minus, "Minus"},   {engine::Key::Alpha0, "Alpha0"},
}};
constexpr std::array<std::pair<engine::PointerEventType, const char*>, 4> kPointerNames{{
    {engine::PointerEventType::Down, "down"},
    {engine::PointerEventType::Move, "move"},
    {engine::PointerEventType::Up, "up"},
    {engine::PointerEventType::Wheel, "wheel"},
}};

template <typename Table, typename Value>
const char* NameOf(const Table& table, Value v) {
    for (const auto& [value, name] : table)
        if (value == v) return name;
    return "?";
}
template <typename Table>
auto ValueNamed(const Table& table, const std::string& name) -> std::optional<decltype(table[0].first)> {
    for (const auto& [value, n] : table)
        if (name == n) return value;
    return std::nullopt;
}

// Text that a JSON string can carry; a save or settings file that is not UTF-8 is kept out.
std::optional<std::string> Carried(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    try {
        (void)json(*text).dump();
        return text;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

struct Refusal {
    std::string why;
};

const json& Member(const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw Refusal{std::string("it has no \"") + name + "\""};
    return *it;
}
double Number(const json& v, const std::string& what, double low, double high) {
    if (!v.is_number()) throw Refusal{what + " is not a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < low || d > high) throw Refusal{what + " is out of range"};
    return d;
}
long Whole(const json& v, const std::string& what, long low, long high) {
    if (!v.is_number_integer()) throw Refusal{what + " is not a whole number"};
    const long n = v.get<long>();
    if (n < low || n > high) throw Refusal{what + " is out of range"};
    return n;
}
std::string Text(const json& v, const std::string& what) {
    if (!v.is_string()) throw Refusal{what + " is not a text"};
    std::string s = v.get<std::string>();
    if (s.size() > kLongestText) throw Refusal{what + " is too long"};
    return s;
}
std::optional<std::string> TextOrNull(const json& v, const std::string& what) {
    if (v.is_null()) return std::nullopt;
    return Text(v, what);
}
const json& List(const json& v, const std::string& what) {
    if (!v.is_array()) throw Refusal{what + " is not a list"};
    return v;
}

Session Parse(const json& root) {
    if (!root.is_object()) throw Refusal{"it is not a JSON object"};
    if (root.value("format", json()) != kFormat) throw Refusal{"it is not a watersort session"};
    if (Member(root, "version") != kVersion) throw Refusal{"its version is not " + std::to_string(kVersion)};
    Session s;
    s.seed = static_cast<std::uint32_t>(Whole(Member(root, "seed"), "seed", 0, 0xffffffffL));
    s.contentHash = Text(Member(root, "content"), "content");
    if (s.contentHash.size() != 16 || s.contentHash.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw Refusal{"content is not a content hash"};
    const json& size = List(Member(root, "size"), "size");
    if (size.size() != 2) throw Refusal{"size is not [width, height]"};
    s.width = static_cast<int>(Whole(size[0], "size", 64, 8192));
    s.height = static_cast<int>(Whole(size[1], "size", 64, 8192));
    s.language = Text(Member(root, "language"), "language");
    s.scene = Text(Member(root, "scene"), "scene");
    if (!Member(root, "debug").is_boolean()) throw Refusal{"debug is not true or false"};
    s.debug = root["debug"].get<bool>();
    s.save = TextOrNull(Member(root, "save"), "save");
    s.settings = TextOrNull(Member(root, "settings"), "settings");
    if (root.contains("server")) {
        const json& server = root["server"];
        if (!server.is_object()) throw Refusal{"server is not an object"};
        s.serverScenario = Text(Member(server, "scenario"), "server.scenario");
        s.serverState = TextOrNull(Member(server, "state"), "server.state");
    }

    long total = 0;
    for (const json& run : List(Member(root, "steps"), "steps")) {
        if (!run.is_array() || run.size() != 3) throw Refusal{"a step is not [count, unscaled, real]"};
        SessionSteps st;
        st.count = Whole(run[0], "a step count", 1, kMostFrames);
        st.unscaledDt = static_cast<float>(Number(run[1], "a step", 0, kLongestStep));
        st.realDt = Number(run[2], "a step", 0, kLongestStep);
        total += st.count;
        if (total > kMostFrames) throw Refusal{"it holds more than a day of frames"};
        s.steps.push_back(st);
    }
    long last = 0;
    for (const json& r : List(Member(root, "resizes"), "resizes")) {
        if (!r.is_array() || r.size() != 3) throw Refusal{"a resize is not [frame, width, height]"};
        SessionResize rs{Whole(r[0], "a resize's frame", last + 1, total), static_cast<int>(Whole(r[1], "size", 64, 8192)),
                         static_cast<int>(Whole(r[2], "size", 64, 8192))};
        last = rs.frame;
        s.resizes.push_back(rs);
    }
    last = 0;
    for (const json& f : List(Member(root, "frames"), "frames")) {
        if (!f.is_object()) throw Refusal{"a frame is not an object"};
        SessionFrame fr;
        fr.frame = Whole(Member(f, "frame"), "a frame number", last + 1, total);
        last = fr.frame;
        const json keys = f.value("keys", json::array()), pointer = f.value("pointer", json::array());
        for (const json& k : List(keys, "keys")) {
            if (!k.is_array() || k.size() != 2 || !k[1].is_boolean()) throw Refusal{"a key is not [name, down]"};
            auto key = ValueNamed(kKeyNames, Text(k[0], "a key"));
            if (!key) throw Refusal{"a key has no such name"};
            fr.keys.push_back({*key, k[1].get<bool>()});
        }
        for (const json& p : List(pointer, "pointer")) {
            if (!p.is_array() || p.size() != 4) throw Refusal{"a touch is not [kind, x, y, wheel]"};
            auto type = ValueNamed(kPointerNames, Text(p[0], "a touch"));
            if (!type) throw Refusal{"a touch has no such kind"};
            engine::PointerEvent e;
            e.type = *type;
            e.position = {static_cast<float>(Number(p[1], "a touch's x", -1e6, 1e6)),
                          static_cast<float>(Number(p[2], "a touch's y", -1e6, 1e6))};
            e.wheel = static_cast<float>(Number(p[3], "a wheel", -1e6, 1e6));
            fr.pointer.push_back(e);
        }
        if (fr.keys.empty() && fr.pointer.empty()) throw Refusal{"a frame holds nothing"};
        s.frames.push_back(std::move(fr));
    }
    return s;
}

}  // namespace

long Session::FrameCount() const {
    long n = 0;
    for (const SessionSteps& st : steps) n += st.count;
    return n;
}

std::string SessionToJson(const Session& s) {
    json steps = json::array(), resizes = json::array(), frames = json::array();
    for (const SessionSteps& st : s.steps) steps.push_back({st.count, st.unscaledDt, st.realDt});
    for (const SessionResize& r : s.resizes) resizes.push_back({r.frame, r.width, r.height});
    for (const SessionFrame& f : s.frames) {
        json frame = {{"frame", f.frame}};
        if (!f.keys.empty()) {
            json keys = json::array();
            for (const engine::KeyEvent& k : f.keys) keys.push_back({NameOf(kKeyNames, k.key), k.down});
            frame["keys"] = std::move(keys);
        }
        if (!f.pointer.empty()) {
            json pointer = json::array();
            for (const engine::PointerEvent& p : f.pointer)
                pointer.push_back({NameOf(kPointerNames, p.type), p.position.x, p.position.y, p.wheel});
            frame["pointer"] = std::move(pointer);
        }
        frames.push_back(std::move(frame));
    }
    const std::optional<std::string> save = Carried(s.save), settings = Carried(s.settings);
    json root = {{"format", kFormat},
                 {"version", kVersion},
                 {"seed", s.seed},
                 {"content", s.contentHash},
                 {"size", {s.width, s.height}},
                 {"language", s.language},
                 {"scene", s.scene},
                 {"debug", s.debug},
                 {"save", save ? json(*save) : json()},
                 {"settings", settings ? json(*settings) : json()},
                 {"steps", std::move(steps)},
                 {"resizes", std::move(resizes)},
                 {"frames", std::move(frames)}};
    if (s.serverScenario) {
        const std::optional<std::string> state = Carried(s.serverState);
        root["server"] = {{"scenario", *s.serverScenario}, {"state", state ? json(*state) : json()}};
    }
    return root.dump(1) + "\n";
}

std::optional<Session> SessionFromJson(const std::string& text, std::string& error) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "it is not JSON";
        return std::nullopt;
    }
    try {
        return Parse(root);
    } catch (const Refusal& r) {
        error = r.why;
    } catch (const json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::string ContentHash(const std::string& databaseFile, const std::string& contentFolder, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files{databaseFile};
    std::error_code ec;
    for (fs::recursive_directory_iterator it(contentFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (it->is_regular_file(ec) && p.extension() == ".json" && p.filename() != "puzzle_database.json") files.push_back(p);
    }
    if (ec) {
        error = "cannot list " + contentFolder + ": " + ec.message();
        return {};
    }
    std::sort(files.begin() + 1, files.end());
    // FNV-1a, 64 bits: it tells contents apart; nobody forges one here.
    std::uint64_t hash = 14695981039346656037ull;
    auto feed = [&hash](const char* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            hash ^= static_cast<unsigned char>(data[i]);
            hash *= 1099511628211ull;
        }
    };
    for (const fs::path& p : files) {
        const std::optional<std::string> bytes = engine::ReadSmallFile(p.string(), kLargestContentFile, error);
        if (!bytes) return {};
        // The name (relative to the folder) and the bytes: a renamed page is another content.
        const std::string name = p == files.front() ? "puzzle_database.json" : fs::relative(p, contentFolder).generic_string();
        feed(name.c_str(), name.size() + 1);
        feed(bytes->data(), bytes->size());
    }
    static const char* kHex = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[static_cast<std::size_t>(i)] = kHex[hash & 15];
    return hex;
}
