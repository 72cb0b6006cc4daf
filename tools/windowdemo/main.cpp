// watersort-demo [--screenshot FILE --frames N] [--size WxH]: the drawing showcase.
#include <iostream>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/WindowRunner.h"
#include "engine/core/Paths.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseCommandLine(args, error);
    // A rejected command line ends here with exit code 2, before any window is started.
    if (!options) {
        std::cerr << "watersort-demo: " << error << "\n";
        return 2;
    }
    // Must precede RunWindow, so the content path is already set when the scene is built.
    engine::Paths::SetContentPath(WATERSORT_CONTENT_DIR);
    return RunWindow(*options, [] { BuildDemoScene(); });
}
