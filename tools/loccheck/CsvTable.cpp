/*
 * Reads a comma-separated translation table and collects everything wrong with it. Checking runs
 * over the raw bytes first, then over the records the parser returns, and adds the parser's own
 * errors to the same list. Nothing stops at the first bad line, so one run can report many
 * problems, each record problem with the line its record starts on.
 */
#include "tools/loccheck/CsvTable.h"

#include <set>

namespace loccheck {

// Walks the text one character at a time, with the flags below as its state. After an error it
// records a message and carries on, so rows are returned even for malformed text.
ParseResult parseCsv(const std::string& text) {
  ParseResult result;
  Row row;
  std::string field;
  int line = 1;
  row.line = 1;
  bool quoted = false;      // inside a quoted field
  bool wasQuoted = false;   // the current field was quoted and its closing quote has been seen
  bool fieldStarted = false;
  auto endField = [&] {
    row.fields.push_back(field);
    field.clear();
    wasQuoted = false;
    fieldStarted = false;
  };
  // Closes the last field first, since no comma follows it. The next row takes its number from
  // line, so line must be advanced before this is called.
  auto endRow = [&] {
    endField();
    result.rows.push_back(row);
    row = Row{};
    row.line = line;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote stands for one quote character, and the second is skipped: "a""b" in the
        // file yields a"b.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
          wasQuoted = true;
        }
      } else {
        // A line break inside quotes belongs to the field but still counts, so later rows keep
        // correct numbers while this row keeps its starting line.
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == ',') {
      endField();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r') {
        // A carriage return is accepted only as the first half of CRLF; a lone one is reported and
        // dropped.
        if (i + 1 >= text.size() || text[i + 1] != '\n') {
          result.errors.push_back("line " + std::to_string(line) + ": bare carriage return");
          continue;
        }
        ++i;
      }
      ++line;
      endRow();
    } else if (c == '"') {
      // A quote may open a field only before any other character of that field.
      if (fieldStarted || wasQuoted) {
        result.errors.push_back("line " + std::to_string(line) + ": quote inside an unquoted field");
      } else {
        quoted = true;
      }
      fieldStarted = true;
    } else {
      if (wasQuoted) result.errors.push_back("line " + std::to_string(line) + ": text after a closing quote");
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) result.errors.push_back("line " + std::to_string(row.line) + ": quoted field never closed");
  // Emits a last record that has no line end. After a final line break all these are empty, so no
  // extra row appears, while "a," at the end still gives two fields.
  if (fieldStarted || wasQuoted || !field.empty() || !row.fields.empty()) endRow();
  return result;
}

// Decodes each sequence and rejects stray or missing continuation bytes, overlong forms,
// surrogates and values above 0x10FFFF.
bool validUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    unsigned int cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point that needs each sequence length, indexed by extra. C0 80 decodes to 0,
    // below 0x80, so it is refused as overlong.
    const unsigned int minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

std::vector<std::string> checkTable(const std::string& text, const std::vector<std::string>& requiredKeys) {
  std::vector<std::string> problems;
  if (!validUtf8(text)) problems.push_back("the file is not valid UTF-8");
  // The mark is itself valid UTF-8, so the check above lets it through.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) problems.push_back("the file starts with a byte-order mark");
  ParseResult parsed = parseCsv(text);
  problems.insert(problems.end(), parsed.errors.begin(), parsed.errors.end());
  if (parsed.rows.empty()) {
    problems.push_back("the table is empty");
    return problems;
  }
  const std::vector<std::string> header{"Key", "English", "Chinese"};
  if (parsed.rows.front().fields != header) problems.push_back("line 1: header must be Key,English,Chinese");
  std::set<std::string> seen;
  for (std::size_t r = 1; r < parsed.rows.size(); ++r) {
    const Row& row = parsed.rows[r];
    const std::string at = "line " + std::to_string(row.line) + ": ";
    if (row.fields.size() != 3) {
      problems.push_back(at + "expected 3 fields, found " + std::to_string(row.fields.size()));
      // Skipping the row keeps the fixed indexes below in range. Its key is not recorded either,
      // so a required key on such a row is also reported missing.
      continue;
    }
    const std::string& key = row.fields[0];
    if (key.empty()) problems.push_back(at + "empty key");
    for (char c : key) {
      const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
      if (!ok) {
        problems.push_back(at + "key '" + key + "' holds a character other than letters, digits and _");
        break;
      }
    }
    if (!seen.insert(key).second) problems.push_back(at + "duplicate key '" + key + "'");
    for (std::size_t f = 1; f < 3; ++f) {
      // True for empty text as well as for text made only of spaces and tabs.
      if (row.fields[f].find_first_not_of(" \t") == std::string::npos) {
        problems.push_back(at + "empty " + header[f] + " text for '" + key + "'");
      }
    }
  }
  for (const std::string& k : requiredKeys) {
    if (!seen.count(k)) problems.push_back("missing term '" + k + "'");
  }
  return problems;
}

}  // namespace loccheck
