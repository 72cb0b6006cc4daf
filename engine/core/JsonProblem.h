#pragma once
// What a JSON reader reports about a value that does not fit: where it sits and what is wrong,
// kept apart from the words, so each loader spells it its own way.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a value sits: a chain on the stack, spelt out only when something is wrong.
struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;   // a member, or
    std::size_t index = 0;  // an element when key is empty
    bool root = true;

    JsonPath Member(std::string_view name) const { return {this, name, 0, false}; }
    JsonPath Element(std::size_t i) const { return {this, {}, i, false}; }
};

// One step of a path, owned, for the error that outlives the read.
struct JsonStep {
    std::string key;  // empty for an element
    std::size_t index = 0;
};

enum class JsonProblem {
    WrongKind,   // want: what it should be; found: the JSON kind it is
    Fraction,    // a whole number was wanted (want) and the value has a fraction
    OutOfRange,  // want: the range ("integer", "float"); found: "integer" or "number"
    UnknownKey,  // found: the key, at the path of its object
    Other,       // found: the whole problem, in words
};

// Thrown by the reads; a loader's spelling turns it into its message.
struct JsonBindError {
    std::vector<JsonStep> path;
    JsonProblem problem = JsonProblem::Other;
    std::string want;
    std::string found;
};

// How a loader names the problems: after the whole text's name (root), and with the word it
// uses for a member.
enum class JsonSpelling {
    Colon,   // LevelData[3].steps: expected an integer, found string
    Dotted,  // GameDefine.pipeOffset should be a number but is string
    Quoted,  // "cash" in entry 0 of "withdrawConfig" should be a number but is boolean
    // layout "Wallet", widget "Panel/Title": field "size" in text must be a number, not "big";
    // the first step is the widget (by its path of names), the rest its part and field.
    Widget,
};

struct JsonWording {
    std::string root;              // the whole text: "puzzle database", "GameDefine", "the record"
    JsonSpelling spelling = JsonSpelling::Colon;
    const char* memberWord = "member";  // "unknown member" or "unknown key"
    bool syntaxDetail = true;      // add the line, column and fault of a syntax error
};

std::string SpellPath(const std::vector<JsonStep>& path, JsonSpelling spelling);
std::string Spell(const JsonBindError& error, const JsonWording& wording);
std::string SpellSyntax(const std::string& detail, const JsonWording& wording);

}  // namespace engine
