#pragma once
// The support tool's commands over save files, written against streams so tests can drive them.
#include <iosfwd>
#include <string>
#include <vector>

namespace savetool {

// Runs one command line (without the program name). Returns the exit code: 0 done, 1 the file
// or input was refused (one line on err saying why), 2 a usage error.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace savetool
