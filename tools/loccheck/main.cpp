// watersort-loccheck TABLE.csv [TERMS.txt]
// Checks the localization table; with a terms file (one term per line, anything after a tab
// ignored) also checks that every term is translated. Exit status 0 = good, 1 = problems.

#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/loccheck/CsvTable.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: watersort-loccheck TABLE.csv [TERMS.txt]\n";
    return 2;
  }
  std::string table;
  if (!readFile(argv[1], table)) {
    std::cerr << "watersort-loccheck: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::vector<std::string> required;
  if (argc == 3) {
    std::string terms;
    if (!readFile(argv[2], terms)) {
      std::cerr << "watersort-loccheck: cannot read " << argv[2] << "\n";
      return 2;
    }
    std::istringstream lines(terms);
    std::string line;
    while (std::getline(lines, line)) {
      const std::string key = line.substr(0, line.find('\t'));
      if (!key.empty()) required.push_back(key);
    }
  }
  const std::vector<std::string> problems = loccheck::checkTable(table, required);
  for (const std::string& p : problems) std::cerr << argv[1] << ": " << p << "\n";
  if (!problems.empty()) return 1;
  std::cout << argv[1] << ": good\n";
  return 0;
}
