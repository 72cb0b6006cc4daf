/*
 * Turns CSV text into a table of translations and answers lookups in it. ParseCsv splits the text
 * into records in one forward pass; FromCsv takes the languages from the header and fits each
 * stored row to that number of columns. Find relies on this, using a language's position in the
 * header as the index into a row.
 */
#include "flow/services/LocalizationTable.h"

#include <algorithm>

namespace {

// Splits CSV text into records of fields. Returns false with the line of the fault.
bool ParseCsv(std::string_view s, std::vector<std::vector<std::string>>& records, std::string& error) {
    // A byte order mark left in place would become part of the first header field, which would
    // then not equal "Key".
    if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    size_t i = 0;
    int line = 1;
    while (i < s.size()) {
        std::vector<std::string> record;
        // An unclosed quote swallows the rest of the text, so its error names the line where the
        // record began, not the last line.
        const int recordLine = line;
        while (true) {
            std::string field;
            if (i < s.size() && s[i] == '"') {
                ++i;
                while (true) {
                    if (i >= s.size()) {
                        error = "line " + std::to_string(recordLine) + ": a quoted field is never closed";
                        return false;
                    }
                    char c = s[i++];
                    if (c == '"') {
                        // Two quotes in a row stand for one quote in the text and do not end the
                        // field: "a""b" yields a"b.
                        if (i < s.size() && s[i] == '"') {
                            field.push_back('"');
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') ++line;
                    field.push_back(c);
                }
                if (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r') {
                    error = "line " + std::to_string(line) + ": text after a closing quote";
                    return false;
                }
            } else {
                while (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r') {
                    if (s[i] == '"') {
                        error = "line " + std::to_string(line) + ": a quote inside an unquoted field";
                        return false;
                    }
                    field.push_back(s[i++]);
                }
            }
            record.push_back(std::move(field));
            // A comma promises another field even at the end of the text, so "a," yields two
            // fields, the second empty.
            if (i < s.size() && s[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        // CRLF, LF or a lone CR ends the record, though only LF advances the line count.
        if (i < s.size() && s[i] == '\r') ++i;
        if (i < s.size() && s[i] == '\n') {
            ++i;
            ++line;
        }
        // A blank line holds one empty field; it is no record.
        if (!(record.size() == 1 && record[0].empty())) records.push_back(std::move(record));
    }
    return true;
}

}  // namespace

engine::Loaded<LocalizationTable> LocalizationTable::FromCsv(std::string_view text, std::vector<std::string>* warnings) {
    using Result = engine::Loaded<LocalizationTable>;
    std::vector<std::vector<std::string>> records;
    std::string error;
    if (!ParseCsv(text, records, error)) return Result::Fail(error);
    if (records.empty() || records[0].empty() || records[0][0] != "Key") return Result::Fail("the header must start with \"Key\"");
    LocalizationTable table;
    table.languages_.assign(records[0].begin() + 1, records[0].end());
    for (size_t r = 1; r < records.size(); ++r) {
        auto& rec = records[r];
        std::string term = rec[0];
        if (term.empty()) continue;
        std::vector<std::string> texts(rec.begin() + 1, rec.end());
        // Short rows are padded with empty texts and surplus cells dropped: with the languages
        // English and Chinese, the row "t,Hi" is stored as "Hi" and an empty text.
        texts.resize(table.languages_.size());
        if (!table.rows_.emplace(term, std::move(texts)).second && warnings)
            warnings->push_back("the term \"" + term + "\" is listed more than once; the first row counts");
    }
    return Result::Ok(std::move(table));
}

bool LocalizationTable::HasLanguage(const std::string& language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

const std::string* LocalizationTable::Find(const std::string& term, const std::string& language) const {
    auto row = rows_.find(term);
    if (row == rows_.end()) return nullptr;
    auto col = std::find(languages_.begin(), languages_.end(), language);
    if (col == languages_.end()) return nullptr;
    const std::string& text = row->second[static_cast<size_t>(col - languages_.begin())];
    // An empty cell counts as missing, which lets Loc::Get fall back to English. The pointer
    // refers into the table and must not outlive it.
    return text.empty() ? nullptr : &text;
}
