// Whole-process figures, each beside its baseline from the same run:
//   startup    process start to the start page's first drawn frame, and on to the exit after 12
//              frames more and a screenshot, against the bare loop's, with the caches on disk as
//              they are and as on a first start (empty)
//   memory     peak resident memory of a windowed start page (4000 frames, unpaced; with the
//              game's program cache warm and empty) and of a windowed autoplay, against the bare
//              loop; of a headless autoplay, with its growth from the first quarter of the run to
//              the end
//   bench_process_timer BIN_DIR startup|memory [--runs N] [--levels N] [--windowed-levels N]
// Children inherit SDL_VIDEODRIVER (offscreen when unset).
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Set by SIGINT/SIGTERM (a stopped scripts/bench): the child is ended and the timer exits through
// its destructors, which remove the data folders it made.
volatile sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

struct Outcome {
    double firstFrameMs = -1;  // when the awaited line appeared
    long peakKb = 0;           // ru_maxrss of the child
    long quarterKb = 0;        // resident size a quarter of the way through
    long lastKb = 0;           // resident size at the last sample
    double seconds = 0;
    int status = -1;
};

long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Runs argv with stdout and stderr on one pipe; stops it once `await` is read when stopAtLine.
Outcome Run(const std::vector<std::string>& argv, const std::string& await, bool stopAtLine) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    Outcome out;
    std::string buffer;
    std::vector<long> samples;
    auto lastSample = Clock::now() - std::chrono::seconds(1);
    int status = 0;
    rusage usage{};
    while (true) {
        char chunk[4096];
        ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n > 0) {
            buffer.append(chunk, static_cast<size_t>(n));
            if (out.firstFrameMs < 0 && !await.empty() && buffer.find(await) != std::string::npos) {
                out.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (stopAtLine) kill(pid, SIGTERM);
            }
            if (buffer.size() > (1 << 20)) buffer.erase(0, buffer.size() - 4096);
        }
        if (Clock::now() - lastSample > std::chrono::milliseconds(200)) {
            if (long kb = ResidentKb(pid)) samples.push_back(kb);
            lastSample = Clock::now();
        }
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (stopRequested) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            std::exit(1);
        }
        if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    close(fds[0]);
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.peakKb = usage.ru_maxrss;
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!samples.empty()) {
        out.quarterKb = samples[samples.size() / 4];
        out.lastKb = samples.back();
    }
    if (out.status != 0 && !(stopAtLine && out.firstFrameMs >= 0))
        std::fprintf(stderr, "process_timer: %s exited %d; last output:\n%s\n", argv[0].c_str(), out.status,
                     buffer.substr(buffer.size() > 2000 ? buffer.size() - 2000 : 0).c_str());
    return out;
}

// Decimal megabytes (the kernel counts kibibytes).
double Mb(long kib) { return static_cast<double>(kib) * 1024.0 / 1e6; }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Every folder a run was given, removed when the timer ends (on any return or exit).
struct MadeDirs {
    std::vector<std::string> dirs;
    ~MadeDirs() {
        for (const std::string& d : dirs) {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
} madeDirs;

// A variable's value as it was, to be put back after runs that change it.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : name_(name) {
        if (const char* v = getenv(name)) value_ = v;
    }
    void Restore() const {
        if (value_) setenv(name_, value_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

std::string FreshDataDir() {
    char tmpl[] = "/tmp/watersort-bench-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) {
        std::perror("process_timer: mkdtemp");
        std::exit(1);
    }
    madeDirs.dirs.push_back(dir);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_process_timer BIN_DIR startup|memory [--runs N] [--levels N] [--windowed-levels N]\n");
        return 2;
    }
    const std::string bin = argv[1], what = argv[2];
    int runs = 7, levels = 200, windowedLevels = 20;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--levels")) levels = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--windowed-levels")) windowedLevels = std::atoi(argv[i + 1]);
    }
    signal(SIGINT, RequestStop);
    signal(SIGTERM, RequestStop);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* driver = getenv("SDL_VIDEODRIVER");
    const std::string game = bin + "/watersort", bare = bin + "/bench_bare_loop";
    const std::string content = std::string(WATERSORT_SOURCE_DIR) + "/content/puzzle_database.json";

    if (what == "startup") {
        // As a player starts it (Mesa's shader cache and the game's linked programs on disk, warm
        // after the first run), then as on a first start: every run of both programs with a cache
        // folder of its own, empty, so that every shader is compiled from its source and the game
        // writes its programs out. Each run goes on past the first frame: 12 frames more, the
        // screenshot, and the exit (the bare loop draws as many frames and exits; it writes no file).
        const EnvironmentVariable xdgCache("XDG_CACHE_HOME"), mesaCache("MESA_SHADER_CACHE_DIR");
        for (const bool cold : {false, true}) {
            std::vector<double> ours, floor, oursWhole, floorWhole;
            for (int r = 0; r < runs; ++r) {
                if (cold) {
                    const std::string cache = FreshDataDir();
                    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
                    setenv("MESA_SHADER_CACHE_DIR", (cache + "/mesa_shader_cache").c_str(), 1);
                }
                Outcome b = Run({bare, "--frames", "13"}, "first frame drawn", false);
                const std::string dir = FreshDataDir();
                // The game says "first frame drawn" at the info level (its default is warning).
                Outcome g = Run({game, "--data-dir", dir, "--content", content, "--screenshot", dir + "/shot.png", "--frames", "13",
                                 "--log-level", "info"},
                                "first frame drawn", false);
                if (b.firstFrameMs < 0 || g.firstFrameMs < 0 || b.status != 0 || g.status != 0) {
                    std::fprintf(stderr, "process_timer: %s\n", b.firstFrameMs < 0 || b.status != 0 ? "the bare loop failed" : "the game failed");
                    return 1;
                }
                floor.push_back(b.firstFrameMs);
                ours.push_back(g.firstFrameMs);
                floorWhole.push_back(b.seconds * 1000);
                oursWhole.push_back(g.seconds * 1000);
            }
            double g = Median(ours), b = Median(floor), gw = Median(oursWhole), bw = Median(floorWhole);
            std::printf("startup%s: first frame %.1f ms, bare loop %.1f ms, ratio %.2f; to the exit after 13 frames %.1f ms, bare loop %.1f ms, "
                        "ratio %.2f (%s, median of %d)\n",
                        cold ? ", first start" : "", g, b, g / b, gw, bw, gw / bw, driver, runs);
        }
        xdgCache.Restore();
        mesaCache.Restore();
        return 0;
    }
    if (what == "memory") {
        Outcome b = Run({bare, "--frames", "4000"}, "", false);
        auto startPage = [&] {
            const std::string shotDir = FreshDataDir();
            return Run({game, "--data-dir", shotDir, "--content", content, "--screenshot", shotDir + "/shot.png", "--frames", "4000"}, "", false);
        };
        // The game keeps its linked programs in the user's cache folder, as the driver keeps its
        // shader cache: one short run first, so that the figure is that of every start after the
        // first; the first start (an empty cache folder) is measured too.
        const std::string warmDir = FreshDataDir();
        Run({game, "--data-dir", warmDir, "--content", content, "--screenshot", warmDir + "/shot.png", "--frames", "2"}, "", false);
        Outcome s = startPage();
        std::printf("memory start page: peak %.1f MB over 4000 frames (last %.1f, at a quarter %.1f), bare loop %.1f MB, over by %.1f MB (%s)\n",
                    Mb(s.peakKb), Mb(s.lastKb), Mb(s.quarterKb), Mb(b.peakKb), Mb(s.peakKb - b.peakKb), driver);
        const EnvironmentVariable userCache("XDG_CACHE_HOME");
        setenv("XDG_CACHE_HOME", FreshDataDir().c_str(), 1);
        Outcome c = startPage();
        userCache.Restore();
        std::printf("memory start page, no program cache: peak %.1f MB over 4000 frames, bare loop %.1f MB, over by %.1f MB (%s)\n",
                    Mb(c.peakKb), Mb(b.peakKb), Mb(c.peakKb - b.peakKb), driver);
        Outcome w = Run({game, "--data-dir", FreshDataDir(), "--content", content, "--autoplay", std::to_string(windowedLevels)}, "", false);
        std::printf("memory windowed autoplay: peak %.1f MB over %d levels (%.0f s, exit %d), bare loop %.1f MB, over by %.1f MB (%s)\n",
                    Mb(w.peakKb), windowedLevels, w.seconds, w.status, Mb(b.peakKb), Mb(w.peakKb - b.peakKb), driver);
        Outcome h = Run({game, "--headless", "--data-dir", FreshDataDir(), "--content", content, "--autoplay", std::to_string(levels)}, "", false);
        std::printf("memory headless autoplay: peak %.1f MB over %d levels (%.0f s, exit %d), resident %.1f MB at a quarter, %.1f MB at the end\n",
                    Mb(h.peakKb), levels, h.seconds, h.status, Mb(h.quarterKb), Mb(h.lastKb));
        return (b.status | s.status | c.status | w.status | h.status) != 0;
    }
    std::fprintf(stderr, "bench_process_timer: unknown figure %s\n", what.c_str());
    return 2;
}
