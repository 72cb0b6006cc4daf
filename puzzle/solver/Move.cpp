/*
 * Turns moves and solutions into text and back, and names the solver's outcomes. A move reads
 * "0>3", or "T0>5" for a tap pour, with spaces between moves, so ParseSolution accepts what
 * FormatSolution writes.
 */
#include <charconv>

#include "puzzle/solver/SolverTypes.h"

namespace WaterPuzzle::Solver {

std::string ToString(const Move& move) {
    return (move.isTap ? "T" : "") + std::to_string(move.source) + ">" + std::to_string(move.target);
}

std::string FormatSolution(const std::vector<Move>& moves) {
    std::string out;
    for (const Move& move : moves) {
        if (!out.empty()) out += ' ';
        out += ToString(move);
    }
    return out;
}

// Returns nothing on the first malformed token, while empty or blank text gives an empty list.
// Bottle numbers are not checked against a board: "-1>2" parses and is left for IsLegal to refuse.
std::optional<std::vector<Move>> ParseSolution(std::string_view text) {
    std::vector<Move> moves;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(pos, end - pos);
        pos = end;
        Move move;
        if (!token.empty() && token[0] == 'T') {
            move.isTap = true;
            token.remove_prefix(1);
        }
        const std::size_t arrow = token.find('>');
        if (arrow == std::string_view::npos) return std::nullopt;
        auto a = std::from_chars(token.data(), token.data() + arrow, move.source);
        auto b = std::from_chars(token.data() + arrow + 1, token.data() + token.size(), move.target);
        // Each number must fill its whole side of the arrow, so "3x>5", ">5" and "3>" all fail.
        if (a.ec != std::errc() || a.ptr != token.data() + arrow || b.ec != std::errc() ||
            b.ptr != token.data() + token.size() || arrow == 0 || arrow + 1 == token.size())
            return std::nullopt;
        moves.push_back(move);
    }
    return moves;
}

const char* ToString(SolveStatus status) {
    switch (status) {
    case SolveStatus::Solved: return "solved";
    case SolveStatus::Unsolvable: return "unsolvable";
    case SolveStatus::LimitReached: return "search limit reached";
    case SolveStatus::Invalid: return "invalid board";
    }
    return "?";
}

}  // namespace WaterPuzzle::Solver
