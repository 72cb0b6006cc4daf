#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include "app/assembly/StartScenes.h"

namespace {
// Succeeds only when the whole text is the number: "12" passes, while "12x", " 12", "+12" and an
// empty text fail, as does a value too large for T. A minus sign is accepted for signed types, so
// callers check the range themselves.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::string UsageText() {
    return "usage: watersort [--headless] [--frames N] [--data-dir DIR] [--content FILE] [--lang en|zh]\n"
           "                 [--screenshot FILE.png] [--size WxH] [--autoplay N [--economy] [--challenges]]\n"
           "                 [--show PAGE] [--record-session FILE] [--replay FILE] [--server SCENARIO]\n"
           "                 [--scene NAME] [--debug] [--log-level debug|info|warning|error]\n"
           "                 [--level N | --challenge N | --normal-challenge N] [--taps LIST] [--no-settle]\n"
           "                 [--seed N]\n"
           "  --log-level: the least level of the log lines written to stderr (default warning; also\n"
           "               WATERSORT_LOG_LEVEL)\n"
           "  --scene loading (the game, the default) or prototype; --debug: the debug console for this run\n"
           "  --show PAGE: once the first level is in play, open shop, shop-bottle, shop-cap, settings, rate,\n"
           "               a page by its id name (Wallet, Record, Rule, ExtraBottle, ...) over it, or the\n"
           "               simulated interstitial or video advert\n"
           "  --record-session FILE: keep what the run receives; --headless --replay FILE plays it again\n"
           "  --server SCENARIO: the wallet asks a simulated server that keeps state (see the README)\n"
           "  --taps items: K (touch bottle K), tK (touch bottle K's tap), u (undo), + (extra bottle), r (restart),\n"
           "                wN (step N frames)\n"
           "  --no-settle: each item is followed by one frame, not by waiting for the board to rest\n"
           "  --seed N: the same random numbers every run, so two runs can be compared byte for byte\n";
}

std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            // A forgotten value must not swallow the next flag: "--data-dir --headless" would
            // make a folder named "--headless" and open a window.
            if (args[i + 1].starts_with("--")) {
                error = std::string(flag) + " needs a value, got the flag '" + args[i + 1] + "' (values never start with --)";
                return nullptr;
            }
            return &args[++i];
        };
        // An empty path would read as "not given" and quietly use the default: for --data-dir
        // that is the player's real save folder.
        auto pathValue = [&](const char* flag) -> const std::string* {
            const std::string* v = value(flag);
            if (v && v->empty()) {
                error = std::string(flag) + " needs a path, got an empty one";
                return nullptr;
            }
            return v;
        };
        auto intValue = [&](const char* flag, auto& out) -> bool {
            const std::string* v = value(flag);
            if (!v) return false;
            using T = std::remove_reference_t<decltype(out)>;
            typename T::value_type n{};
            if (!ParseNumber(*v, n) || n < 0) {
                error = std::string(flag) + " needs a whole number of 0 or more, got '" + *v + "'";
                return false;
            }
            out = n;
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--no-settle") o.noSettle = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") { if (!intValue("--frames", o.frames)) return std::nullopt; }
        else if (a == "--seed") { if (!intValue("--seed", o.seed)) return std::nullopt; }
        else if (a == "--level") { if (!intValue("--level", o.level)) return std::nullopt; }
        else if (a == "--challenge") { if (!intValue("--challenge", o.challenge)) return std::nullopt; }
        else if (a == "--normal-challenge") { if (!intValue("--normal-challenge", o.normalChallenge)) return std::nullopt; }
        else if (a == "--challenges") o.challenges = true;
        else if (a == "--autoplay") { if (!intValue("--autoplay", o.autoplay)) return std::nullopt; }
        else if (a == "--economy") o.economy = true;
        else if (a == "--data-dir") { auto* v = pathValue("--data-dir"); if (!v) return std::nullopt; o.dataDir = *v; }
        else if (a == "--content") { auto* v = pathValue("--content"); if (!v) return std::nullopt; o.contentFile = *v; }
        else if (a == "--record-session") { auto* v = pathValue("--record-session"); if (!v) return std::nullopt; o.recordSession = *v; }
        else if (a == "--server") { auto* v = pathValue("--server"); if (!v) return std::nullopt; o.server = *v; }
        else if (a == "--replay") { auto* v = pathValue("--replay"); if (!v) return std::nullopt; o.replay = *v; }
        else if (a == "--screenshot") { auto* v = pathValue("--screenshot"); if (!v) return std::nullopt; o.screenshot = *v; }
        else if (a == "--show") {
            auto* v = value("--show");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--show needs a page: shop, shop-bottle, shop-cap, settings, rate or a page name such as Wallet";
                return std::nullopt;
            }
            o.show = *v;  // the page names are checked when the game boots
        }
        else if (a == "--open-page") {
            error = "--open-page is now --show PAGE";
            return std::nullopt;
        }
        else if (a == "--debug") o.debug = true;
        else if (a == "--log-level") {
            auto* v = value("--log-level");
            if (!v) return std::nullopt;
            o.logLevel = engine::ParseLogLevel(*v);
            if (!o.logLevel) {
                error = "--log-level takes debug, info, warning or error, got '" + *v + "'";
                return std::nullopt;
            }
        }
        else if (a == "--scene") {
            auto* v = value("--scene");
            if (!v) return std::nullopt;
            const auto& scenes = GameScenes::StartScenes();
            if (std::find(scenes.begin(), scenes.end(), *v) == scenes.end()) {
                error = "--scene takes one of";
                for (size_t k = 0; k < scenes.size(); ++k) error += (k ? ", " : " ") + scenes[k];
                error += "; got '" + *v + "'";
                return std::nullopt;
            }
            o.scene = *v;
        }
        else if (a == "--taps") { auto* v = value("--taps"); if (!v) return std::nullopt; o.taps = *v; }
        else if (a == "--lang") {
            auto* v = value("--lang");
            if (!v) return std::nullopt;
            if (*v != "en" && *v != "zh") {
                error = "--lang takes en or zh, got '" + *v + "'";
                return std::nullopt;
            }
            o.lang = *v;
        } else if (a == "--size") {
            auto* v = value("--size");
            if (!v) return std::nullopt;
            auto x = v->find('x');
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), o.width) || !ParseNumber(v->substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192) {
                error = "--size takes WxH between 64 and 8192, got '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown flag '" + a + "'";
            return std::nullopt;
        }
    }
    int levelKinds = (o.level ? 1 : 0) + (o.challenge ? 1 : 0) + (o.normalChallenge ? 1 : 0);
    if (levelKinds > 1) {
        error = "--level, --challenge and --normal-challenge exclude each other";
        return std::nullopt;
    }
    if (o.taps && levelKinds == 0) {
        error = "--taps needs --level, --challenge or --normal-challenge";
        return std::nullopt;
    }
    if (o.economy && !o.autoplay) {
        error = "--economy is a way of playing for --autoplay N";
        return std::nullopt;
    }
    if (o.noSettle && levelKinds == 0) {
        error = "--no-settle needs --level, --challenge or --normal-challenge";
        return std::nullopt;
    }
    if (o.autoplay && levelKinds > 0) {
        error = "--autoplay plays the game from its start; it does not take a level";
        return std::nullopt;
    }
    if (o.challenges && !o.autoplay) {
        error = "--challenges goes with --autoplay";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot draws the window's picture; it does not work with --headless";
        return std::nullopt;
    }
    if (!o.show.empty() && levelKinds > 0) {
        error = "--show opens its page in the game; the rules runner shows no pages";
        return std::nullopt;
    }
    if (o.scene != "loading" && (o.autoplay || levelKinds > 0)) {
        error = "--autoplay and the rules runner play the game; they do not take --scene " + o.scene;
        return std::nullopt;
    }
    if (!o.replay.empty()) {
        if (!o.headless) {
            error = "--replay runs with --headless";
            return std::nullopt;
        }
        if (o.autoplay || !o.show.empty() || levelKinds > 0 || !o.recordSession.empty() || o.scene != "loading" || o.debug ||
            o.frames || !o.server.empty()) {
            error = "--replay plays what the session holds; it takes no --autoplay, --show, --scene, --debug, --frames, "
                    "--server, --record-session or level";
            return std::nullopt;
        }
    }
    if (!o.recordSession.empty() && (levelKinds > 0 || !o.show.empty())) {
        error = "--record-session records the game; --show opens its page without a touch and the rules runner is no game";
        return std::nullopt;
    }
    if (!o.server.empty() && levelKinds > 0) {
        error = "--server answers the game's wallet; the rules runner has none";
        return std::nullopt;
    }
    if (levelKinds == 1 && !o.headless) {
        error = "the rules runner (--level, --challenge, --normal-challenge) runs with --headless";
        return std::nullopt;
    }
    return o;
}

bool TakeLogLevelFromEnvironment(AppOptions& options, const char* environment, std::string& error) {
    if (options.logLevel || !environment || !*environment) return true;
    options.logLevel = engine::ParseLogLevel(environment);
    if (options.logLevel) return true;
    error = std::string("WATERSORT_LOG_LEVEL takes debug, info, warning or error, got '") + environment + "'";
    return false;
}
