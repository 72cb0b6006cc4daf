#pragma once
// The scenes a run can start in, by their command-line names. Header only: the command line
// checks names without linking the game.
#include <string>
#include <vector>

namespace GameScenes {

// "loading" starts the game from its start; "prototype" the prototype puzzle scene.
inline const std::vector<std::string>& StartScenes() {
    static const std::vector<std::string> names = {"loading", "prototype"};
    return names;
}

struct StartOptions {
    std::string scene = "loading";  // one of StartScenes()
    bool debug = false;              // GameDefine.Debug for this run, whatever the tuning file says
    // The database and the pages' layouts are read after the loading page's first frame, not
    // before it (the browser: the page shows sooner); a failure then ends the run.
    bool contentAfterFirstFrame = false;
};

}  // namespace GameScenes
