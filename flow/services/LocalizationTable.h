#pragma once
// The localization table: one row per term, one column per language, read from CSV text
// (RFC 4180: comma separated, fields in double quotes may hold commas, line breaks and doubled
// quotes) whose header is "Key" followed by the language names.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Loaded.h"

class LocalizationTable {
public:
    // Refused (with the reason and line) for malformed CSV or a header without "Key". A repeated
    // term keeps its first row and is listed in warnings.
    static engine::Loaded<LocalizationTable> FromCsv(std::string_view text, std::vector<std::string>* warnings = nullptr);

    const std::vector<std::string>& languages() const { return languages_; }
    bool HasLanguage(const std::string& language) const;
    // The text of term in language; nullptr when the term or its text there is missing.
    const std::string* Find(const std::string& term, const std::string& language) const;
    size_t size() const { return rows_.size(); }

private:
    std::vector<std::string> languages_;
    std::unordered_map<std::string, std::vector<std::string>> rows_;
};
