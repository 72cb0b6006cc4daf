// watersort-save: looks into and makes save files for support.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/savetool/SaveTool.h"

int main(int argc, char** argv) {
    // The save code logs every JSON it reads or writes; the tool's own output says what matters.
    engine::Log::SetEcho(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return savetool::Run(args, std::cin, std::cout, std::cerr);
}
