#pragma once
// RFC 4180 reading of the localization table, strict: any malformed line is an error with
// its line number, never a guess.

#include <string>
#include <vector>

namespace loccheck {

struct Row {
  int line = 0;  // line on which the record starts (1-based)
  std::vector<std::string> fields;
};

struct ParseResult {
  std::vector<Row> rows;
  std::vector<std::string> errors;
};

// Splits the text into records and fields: fields may be quoted ("..." with "" for a quote),
// quoted fields may hold commas and line breaks, records end with LF or CRLF.
ParseResult parseCsv(const std::string& text);

// True when `text` is well-formed UTF-8.
bool validUtf8(const std::string& text);

// All checks of the table: header "Key,English,Chinese", three fields per row, keys made of
// letters, digits and underscores, no duplicate keys, no empty or blank translation.
// `requiredKeys` must all be present. Returns the problems found, empty when the table is good.
std::vector<std::string> checkTable(const std::string& text, const std::vector<std::string>& requiredKeys);

}  // namespace loccheck
