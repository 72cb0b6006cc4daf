#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

// The lead byte gives the length; a sequence cut off by the end or lacking continuation bytes
// counts as one byte, so a loop adding the result always advances. i must be less than s.size().
// For example, 0xE4 as the second-last byte asks for 3, runs past the end and gives 1.
size_t Utf8Length(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

char32_t Utf8Decode(std::string_view s, size_t i) {
    size_t n = Utf8Length(s, i);
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 1) return c < 0x80 ? c : 0xFFFD;
    // The masks drop the length bits of the lead byte, then each further byte adds six bits: E4 B8
    // AD goes 0x4, 0x138, 0x4E2D.
    char32_t cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {

// A unit that stays on one line: a word with its trailing spaces, or one CJK character.
struct Piece {
    std::string text;
    bool endsWithSpace = false;
};

// Punctuation that may not begin a line: it stays with the character before it.
bool ClosesCjk(char32_t c) {
    switch (c) {
        case U'\u3001': case U'\u3002': case U'\uFF0C': case U'\uFF0E': case U'\uFF01': case U'\uFF1F':
        case U'\uFF1A': case U'\uFF1B': case U'\uFF09': case U'\u300D': case U'\u300F': case U'\u300B':
        case U'\u3009': case U'\u3011': case U'\uFF3D': case U'\uFF5D': case U'\u30FC': case U'\u2026':
            return true;
        default:
            return false;
    }
}

// Each space ends a piece, so a second space in a row becomes a piece of its own. For example, "ab
// cd" gives "ab " and "cd".
std::vector<Piece> Pieces(std::string_view line) {
    std::vector<Piece> out;
    std::string cur;
    auto flush = [&](bool space) {
        if (!cur.empty()) out.push_back({cur, space});
        cur.clear();
    };
    for (size_t i = 0; i < line.size();) {
        size_t n = Utf8Length(line, i);
        char32_t cp = Utf8Decode(line, i);
        std::string_view ch = line.substr(i, n);
        if (cp == ' ') {
            cur += ch;
            flush(true);
        } else if (ClosesCjk(cp) && cur.empty() && !out.empty() && !out.back().endsWithSpace) {
            // cur is empty here because a CJK character is flushed at once, so the mark has to be
            // added to the piece already stored.
            out.back().text += ch;
        } else if (ClosesCjk(cp)) {
            cur += ch;
        } else if (IsCjk(cp)) {
            // Flushing before and after the character makes it a piece by itself, which allows a
            // break on both sides.
            flush(false);
            cur = std::string(ch);
            flush(false);
        } else {
            cur += ch;
        }
        i += n;
    }
    flush(false);
    return out;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

// Each paragraph yields at least one line, even an empty one: "" gives one empty line and "a\n"
// gives "a" and "".
std::vector<std::string> WrapText(const std::string& utf8, float maxWidth, const TextMeasure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string_view para = std::string_view(utf8).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0) {
            lines.emplace_back(para);
        } else {
            std::string cur;
            for (const Piece& p : Pieces(para)) {
                std::string candidate = cur + p.text;
                // The first piece is taken whatever its width; the loop below breaks it up.
                // Trailing spaces are not measured, so a word that just fits is not pushed down by
                // the space after it.
                if (cur.empty() || measure(TrimRight(candidate)) <= maxWidth) {
                    cur = std::move(candidate);
                } else {
                    lines.push_back(TrimRight(cur));
                    cur = p.text;
                }
                // A piece wider than the line on its own: break it between characters.
                while (measure(TrimRight(cur)) > maxWidth && Utf8Length(cur, 0) < cur.size()) {
                    // best becomes the byte length of the longest prefix that fits.
                    size_t cut = 0, best = 0;
                    while (cut < cur.size()) {
                        size_t n = Utf8Length(cur, cut);
                        if (measure(cur.substr(0, cut + n)) > maxWidth) break;
                        cut += n;
                        best = cut;
                    }
                    // Not even one character fits: take it anyway, so that each pass shortens cur
                    // and the loop ends.
                    if (best == 0) best = Utf8Length(cur, 0);
                    // Only spaces would be left for the next line, as with one over-wide character
                    // followed by a space.
                    if (best >= TrimRight(cur).size()) break;
                    lines.push_back(cur.substr(0, best));
                    // The rest stays in cur, so the following pieces can still join it.
                    cur = cur.substr(best);
                }
            }
            lines.push_back(TrimRight(cur));
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

namespace {
// Every line but the last ends after a Chinese comma, stop or the like, or in Latin text (which
// breaks at spaces anyway); a line that ends in the middle of Chinese characters does not.
bool EndsAtPunctuation(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.empty()) continue;
        std::size_t last = l.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(l[last]) & 0xC0) == 0x80) --last;
        const char32_t c = Utf8Decode(l, last);
        const bool ideograph = IsCjk(c) && !(c >= 0x3000 && c <= 0x303F) && !(c >= 0xFF00 && c <= 0xFF65);
        if (ideograph) return false;
    }
    return true;
}
}  // namespace

std::vector<std::string> WrapTextBalanced(const std::string& utf8, float maxWidth, const TextMeasure& measure) {
    std::vector<std::string> lines = WrapText(utf8, maxWidth, measure);
    if (maxWidth <= 0 || lines.size() < 2 || lines.size() > 3 || utf8.find('\n') != std::string::npos) return lines;
    // The narrowest width that still needs no more lines: a short heading or hint then breaks
    // into lines of about one length instead of leaving a word or a character alone at the end.
    float lo = 0, hi = maxWidth;
    for (const std::string& l : lines) lo = std::max(lo, measure(l) / static_cast<float>(lines.size()));
    for (int step = 0; step < 10 && hi - lo > 0.5f; ++step) {
        float mid = (lo + hi) / 2;
        if (WrapText(utf8, mid, measure).size() <= lines.size()) hi = mid;
        else lo = mid;
    }
    std::vector<std::string> balanced = WrapText(utf8, hi, measure);
    if (balanced.size() != lines.size()) balanced = lines;
    // Chinese has no spaces between words, so a break may split one (完 / 成); a break after a
    // comma or a stop reads as meant. Of the widths from the balanced one up to the box's, the
    // narrowest whose lines all end at punctuation, with no more lines, wins.
    if (EndsAtPunctuation(balanced)) return balanced;
    for (int step = 1; step <= 32; ++step) {
        const float w = hi + (maxWidth - hi) * static_cast<float>(step) / 32.0f;
        std::vector<std::string> candidate = WrapText(utf8, w, measure);
        if (candidate.size() == balanced.size() && EndsAtPunctuation(candidate)) return candidate;
    }
    return balanced;
}

}  // namespace engine
