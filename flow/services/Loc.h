#pragma once
// The interface language and the term lookup of every displayed text. The table is
// content/localization.csv (columns Key, English, Chinese), read on first use.
#include <optional>
#include <string>

class Loc {
public:
    // Makes the language named by the device (as the engine reports it: "ChineseSimplified" or
    // "Chinese" choose Chinese, anything else English) current, unless an override is set.
    static void ChangeLanguageTo(const std::string& language);
    // ChangeLanguageTo with the system language the engine reports.
    static void UseSystemLanguage();
    // A language forced by the command line ("en", "zh", "English", "Chinese"); nothing clears it.
    static void SetLanguageOverride(std::optional<std::string> language);
    // "English" or "Chinese": the table column in use.
    static const std::string& CurrentLanguage();

    // The term's text in the current language, else in English, else the term itself (with one
    // warning per missing term).
    static std::string Get(const std::string& term);
    // Get, with the first "{0}" of the text replaced by value.
    static std::string Format(const std::string& term, const std::string& value);

    // Reads the table now from a CSV file; false (and the reason) when it cannot. The game then
    // shows term names.
    static bool Load(const std::string& path, std::string& error);
    static void ResetForTests();
};
