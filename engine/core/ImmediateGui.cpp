/*
 * Keeps the GUI passes, scale, extra glyphs and covered rectangles in one static record shared by
 * the code that draws and the back end that runs the drawing. Passes are stored under rising
 * handles and run from a copy of the list. The glyph revision changes only when the glyph text
 * grows, so a reader can compare it with the last value it saw instead of comparing texts.
 */
#include "engine/core/ImmediateGui.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
    struct Entry {
        int handle;
        ImmediateGui::Pass pass;
    };
    std::vector<Entry> passes;
    int nextHandle = 1;
    float scale = 1;
    std::string glyphs;
    int glyphRevision = 0;
    std::vector<GuiRect> covered;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int ImmediateGui::AddPass(Pass pass) {
    int h = S().nextHandle++;
    S().passes.push_back({h, std::move(pass)});
    return h;
}

void ImmediateGui::RemovePass(int handle) {
    std::erase_if(S().passes, [&](const State::Entry& e) { return e.handle == handle; });
    // With no pass left nothing is drawn, so nothing covers the UI any more.
    if (S().passes.empty()) S().covered.clear();
}

bool ImmediateGui::HasPasses() { return !S().passes.empty(); }

void ImmediateGui::RunPasses() {
    // Copy: a pass may remove itself (its object destroyed by a button).
    std::vector<State::Entry> passes = S().passes;
    // A pass added during this loop goes into the stored list, not the copy, and first runs at the
    // next call.
    for (const auto& e : passes) {
        try {
            e.pass();
        } catch (const std::exception& ex) {
            Log::Exception(std::string("GUI pass: ") + ex.what());
        }
    }
}

float ImmediateGui::scale() { return S().scale; }
// Zero, negative and NaN scales all fail the comparison and become 0.05.
void ImmediateGui::SetScale(float scale) { S().scale = scale > 0.05f ? scale : 0.05f; }

void ImmediateGui::AddGlyphs(std::string_view text) {
    // Only new characters bump the revision (and so a font rebuild).
    std::string& have = S().glyphs;
    std::size_t i = 0;
    bool grew = false;
    while (i < text.size()) {
        std::size_t len = 1;
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the UTF-8 length: 0xC3, which starts "é", is at least 0xC0 but below
        // 0xE0, so two bytes are taken. At the end of the text substr returns what is left.
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        std::string_view ch = text.substr(i, len);
        // ASCII bytes are stepped over without being stored, so plain English text never raises
        // the revision.
        if (c >= 0x80 && have.find(ch) == std::string::npos) {
            have.append(ch);
            grew = true;
        }
        i += len;
    }
    if (grew) ++S().glyphRevision;
}

const std::string& ImmediateGui::glyphText() { return S().glyphs; }
int ImmediateGui::glyphRevision() { return S().glyphRevision; }

void ImmediateGui::SetCoveredRects(std::vector<GuiRect> rects) { S().covered = std::move(rects); }

bool ImmediateGui::Covers(Vec2 p) {
    // Edges count as inside: x = 10 with width 20 covers 10 through 30.
    return std::any_of(S().covered.begin(), S().covered.end(), [&](const GuiRect& r) {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    });
}

void ImmediateGui::ResetForTests() { S() = State{}; }

}  // namespace engine
