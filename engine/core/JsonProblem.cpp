#include "engine/core/JsonProblem.h"

namespace engine {

std::string SpellPath(const std::vector<JsonStep>& path, JsonSpelling spelling) {
    std::string out;
    if (spelling == JsonSpelling::Quoted) {
        // Leaf first: "cash" in entry 0 of "withdrawConfig".
        for (std::size_t i = path.size(); i-- > 0;) {
            const JsonStep& s = path[i];
            if (i + 1 < path.size()) out += path[i + 1].key.empty() ? " of " : " in ";
            out += s.key.empty() ? "entry " + std::to_string(s.index) : "\"" + s.key + "\"";
        }
        return out;
    }
    for (const JsonStep& s : path) {
        if (!s.key.empty()) out += (out.empty() ? "" : ".") + s.key;
        else out += "[" + std::to_string(s.index) + "]";
    }
    return out;
}

namespace {

std::string SpellWidget(const JsonBindError& e, const JsonWording& w) {
    std::string out = w.root;
    if (!e.path.empty()) out += ", widget \"" + e.path.front().key + "\"";
    out += ": ";
    // Below the widget: the part, then the field.
    std::vector<JsonStep> below(e.path.size() > 1 ? e.path.begin() + 1 : e.path.end(), e.path.end());
    if (e.problem == JsonProblem::UnknownKey)
        return out + "unknown " + w.memberWord + " \"" + e.found + "\"" +
               (below.empty() ? "" : " in " + SpellPath(below, JsonSpelling::Colon));
    if (e.problem == JsonProblem::Other || below.empty()) return out + e.found;
    const JsonStep leaf = below.back();
    below.pop_back();
    out += std::string(w.memberWord) + " \"" + SpellPath({leaf}, JsonSpelling::Colon) + "\"" +
           (below.empty() ? "" : " in " + SpellPath(below, JsonSpelling::Colon));
    switch (e.problem) {
        case JsonProblem::WrongKind: return out + " must be " + e.want + ", not " + e.found;
        case JsonProblem::Fraction: return out + " must be " + e.want + ", not a fraction";
        case JsonProblem::OutOfRange: return out + " is out of the " + e.want + " range";
        default: return out + ": " + e.found;
    }
}

}  // namespace

std::string Spell(const JsonBindError& e, const JsonWording& w) {
    if (w.spelling == JsonSpelling::Widget) return SpellWidget(e, w);
    std::string where = SpellPath(e.path, w.spelling);
    if (w.spelling == JsonSpelling::Dotted) where = where.empty() ? w.root : w.root + (where[0] == '[' ? "" : ".") + where;
    else if (where.empty()) where = w.root;
    if (w.spelling == JsonSpelling::Colon) {
        switch (e.problem) {
            case JsonProblem::WrongKind: return where + ": expected " + e.want + ", found " + e.found;
            case JsonProblem::Fraction: return where + ": expected " + e.want + ", found a fraction";
            case JsonProblem::OutOfRange: return where + ": " + e.found + " out of range";
            case JsonProblem::UnknownKey: return where + ": unknown " + w.memberWord + " \"" + e.found + "\"";
            case JsonProblem::Other: break;
        }
        return where + ": " + e.found;
    }
    switch (e.problem) {
        case JsonProblem::WrongKind: return where + " should be " + e.want + " but is " + e.found;
        case JsonProblem::Fraction: return where + " should be " + e.want + " but is a fraction";
        case JsonProblem::OutOfRange: return where + " is out of the " + e.want + " range";
        case JsonProblem::UnknownKey: return where + " has an unknown " + w.memberWord + " \"" + e.found + "\"";
        case JsonProblem::Other: break;
    }
    return where + ": " + e.found;
}

std::string SpellSyntax(const std::string& detail, const JsonWording& w) {
    if (w.spelling == JsonSpelling::Colon || w.spelling == JsonSpelling::Widget) return w.root + ": the text is not valid JSON" + (w.syntaxDetail ? ": " + detail : "");
    return w.root + " is not valid JSON" + (w.syntaxDetail ? ": " + detail : "");
}

}  // namespace engine
