#include "flow/services/Loc.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Services.h"
#include "flow/core/StaticReset.h"
#include "flow/services/LocalizationTable.h"

namespace {

const std::string kEnglish = "English";
const std::string kChinese = "Chinese";

struct LocState {
    std::string language = kEnglish;
    std::optional<std::string> override;
    std::optional<LocalizationTable> table;
    bool tried = false;  // the table was read (or failed to be) once
    std::set<std::string> reportedMissing;
};

LocState& State() {
    static LocState s;
    return s;
}

// Matches whole names with their case, so "zh" gives Chinese while "ZH" or an unknown name gives
// English.
const std::string& LanguageFor(const std::string& name) {
    if (name == "ChineseSimplified" || name == "Chinese" || name == "zh") return kChinese;
    return kEnglish;
}

// Marks the attempt before loading, so a missing or broken file is read and logged once, not on
// every Get.
void EnsureTable() {
    auto& s = State();
    if (s.tried) return;
    s.tried = true;
    std::string error;
    if (!Loc::Load(engine::Paths::ContentPath() + "/localization.csv", error))
        engine::Log::Error("Loc: " + error + "; texts show their term names");
}

}  // namespace

void Loc::ChangeLanguageTo(const std::string& language) {
    auto& s = State();
    s.language = s.override ? LanguageFor(*s.override) : LanguageFor(language);
}

void Loc::UseSystemLanguage() { ChangeLanguageTo(engine::Services::SystemLanguage()); }

void Loc::SetLanguageOverride(std::optional<std::string> language) {
    auto& s = State();
    s.override = std::move(language);
    if (s.override) s.language = LanguageFor(*s.override);
}

const std::string& Loc::CurrentLanguage() { return State().language; }

std::string Loc::Get(const std::string& term) {
    EnsureTable();
    auto& s = State();
    if (s.table) {
        if (const std::string* text = s.table->Find(term, s.language)) return *text;
        if (const std::string* text = s.table->Find(term, kEnglish)) return *text;
    }
    // insert reports true only for a term not yet in the set, which keeps a term looked up
    // repeatedly from flooding the log.
    if (s.reportedMissing.insert(term).second)
        engine::Log::Warning("Loc: no text for the term \"" + term + "\" in " + s.language);
    return term;
}

bool Loc::Load(const std::string& path, std::string& error) {
    auto& s = State();
    s.tried = true;
    std::string text, why;
    if (!engine::ReadRegularFile(path, text, why)) {
        error = why;
        return false;
    }
    std::vector<std::string> warnings;
    auto table = LocalizationTable::FromCsv(text, &warnings);
    if (!table) {
        error = path + ": " + table.error;
        return false;
    }
    for (const auto& w : warnings) engine::Log::Warning("Loc: " + path + ": " + w);
    for (const std::string* lang : {&kEnglish, &kChinese})
        if (!table->HasLanguage(*lang)) engine::Log::Warning("Loc: " + path + " has no column " + *lang);
    s.table = std::move(table.value);
    s.reportedMissing.clear();
    return true;
}

void Loc::ResetForTests() { State() = LocState{}; }

std::string Loc::Format(const std::string& term, const std::string& value) {
    std::string text = Get(term);
    if (const std::size_t slot = text.find("{0}"); slot != std::string::npos) text.replace(slot, 3, value);
    return text;
}

namespace {
const StaticReset kStaticReset{"Loc", &Loc::ResetForTests};
}  // namespace
