#include "app/RulesRunner.h"

#include "app/assembly/GameAssembly.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "board/BoardScene.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "debug/BoardText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "flow/GameController.h"
#include "puzzle/LevelData.h"
#include "puzzle/PuzzleDatabaseJson.h"

namespace rules_runner {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxSettleFrames = 60 * 120;  // two simulated minutes: far beyond any pour

// Accepts only a whole number of 0 or more with nothing after it. Out may already be written when
// the check fails, as with "3x", so callers must not use it then.
bool ParseIndex(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && out >= 0;
}

// Strips spaces and tabs at both ends; text of nothing else becomes empty.
std::string Trim(std::string s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

void Step() { engine::Engine::Get().Tick(kStep, kStep); }

// Steps frames until no pour, shake or board slide is running.
bool Settle() {
    // Steps before it looks, so an action just made gets one frame to start before the board can
    // count as resting.
    for (int i = 0; i < kMaxSettleFrames; ++i) {
        Step();
        if (BottlesManager::IsAtRest() && !BottlesManager::PourEndsPending()) return true;
    }
    return false;
}

}  // namespace

// Splits at commas and trims each piece, so " 0, t2 ,u" gives three items. Blank text gives an
// empty list, which is valid.
std::optional<std::vector<Item>> ParseItems(const std::string& text, std::string& error) {
    std::vector<Item> items;
    if (Trim(text).empty()) return items;
    size_t start = 0;
    // The end of the text counts as a start too, so a trailing comma yields one more, empty piece
    // and is rejected, as is the gap in "0,,1".
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string raw = Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        Item item{ItemKind::Bottle};
        if (raw == "u") item.kind = ItemKind::Undo;
        else if (raw == "+") item.kind = ItemKind::AddBottle;
        else if (raw == "r") item.kind = ItemKind::Restart;
        else if (!raw.empty() && raw[0] == 't' && ParseIndex(std::string_view(raw).substr(1), item.bottle)) item.kind = ItemKind::Tap;
        else if (!raw.empty() && raw[0] == 'w') {
            item.kind = ItemKind::Wait;
            if (!ParseIndex(std::string_view(raw).substr(1), item.frames) || item.frames > kMaxWaitFrames) {
                error = "bad tap list item '" + raw + "' (a wait is w and 0 to " + std::to_string(kMaxWaitFrames) +
                        " frames)";
                return std::nullopt;
            }
        } else if (!ParseIndex(raw, item.bottle)) {
            error = "bad tap list item '" + raw + "' (use K, tK, u, +, r or wN, separated by commas)";
            return std::nullopt;
        }
        items.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

int Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<Item> items;
    if (options.taps) {
        std::string error;
        auto parsed = ParseItems(*options.taps, error);
        if (!parsed) {
            err << "watersort: " << error << "\n";
            return 2;
        }
        items = std::move(*parsed);
    }
    std::string file = options.contentFile.empty() ? engine::Paths::ContentPath() + "/puzzle_database.json" : options.contentFile;
    auto loaded = WaterPuzzle::LoadPuzzleDatabaseFromFile(file);
    if (!loaded.ok()) {
        std::string first = loaded.error.substr(0, loaded.error.find('\n'));
        err << "watersort: cannot load " << file << ": " << first << "\n";
        return 2;
    }
    auto db = std::make_shared<const WaterPuzzle::PuzzleDatabase>(std::move(*loaded.value));
    const WaterPuzzle::LevelData* level = nullptr;
    std::string which;
    if (options.level) { level = db->GetLevel(*options.level); which = "main level " + std::to_string(*options.level); }
    else if (options.challenge) { level = db->GetChallengeLevel(*options.challenge); which = "challenge level " + std::to_string(*options.challenge); }
    else if (options.normalChallenge) { level = db->GetNormalChallengeLevel(*options.normalChallenge); which = "normal-challenge level " + std::to_string(*options.normalChallenge); }
    if (!level) {
        err << "watersort: " << file << " has no " << which << "\n";
        return 2;
    }

    // The board goes to stdout and its faults to stderr; the game's warnings only when asked for.
    if (!options.logLevel) engine::Log::SetEchoMinimum(engine::LogLevel::Error);
    GameAssembly::Wire();
    BoardScene::Build(db);
    GameController::setLevelKind(options.challenge         ? LevelKind::Challenge
                                 : options.normalChallenge ? LevelKind::NormalChallenge
                                                           : LevelKind::Main);
    const bool inChallenge = GameController::InChallenge();
    GameController::setLevelData(level);
    BottlesManager::ExtraEmptyBottleGetted = false;
    BottlesManager::InitBottles();
    if (!Settle()) {
        err << "watersort: the board did not come to rest\n";
        return 1;
    }

    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        auto& bottles = BottlesManager::bottleControllers;
        auto* board = BottlesManager::Instance();
        switch (item.kind) {
            case ItemKind::Bottle:
            case ItemKind::Tap: {
                if (item.bottle >= static_cast<int>(bottles.size())) {
                    err << "watersort: item " << i + 1 << ": no bottle " << item.bottle << " (the board has "
                        << bottles.size() << ")\n";
                    return 2;
                }
                BottleController* b = bottles[static_cast<size_t>(item.bottle)];
                if (item.kind == ItemKind::Tap && b->bottleType != WaterPuzzle::BottleType::Tap) {
                    err << "watersort: item " << i + 1 << ": bottle " << item.bottle << " has no tap\n";
                    return 2;
                }
                board->isTapClicked = item.kind == ItemKind::Tap;
                BottlesManager::CheckHitBottle(b);
                break;
            }
            case ItemKind::Undo:
                if (BottlesManager::CanUndo()) BottlesManager::Undo();
                break;
            case ItemKind::AddBottle:
                if (bottles.size() >= 14) {
                    err << "watersort: item " << i + 1 << ": the board already holds 14 bottles\n";
                    return 2;
                }
                // As the main page: an odd count would break a walled board's rows (tap columns and
                // wall sides follow n / 2, the layout's upper row ceil(n / 2)).
                if (level->hasDividingWall || !WaterPuzzle::OffersExtraBottle(*level, inChallenge)) {
                    err << "watersort: item " << i + 1 << ": no extra bottle on this level (the main page offers "
                        << "none on tap levels or in bottle-limited challenges, and a walled board keeps an even "
                        << "count)\n";
                    return 2;
                }
                BottlesManager::AddEmptyBottle();
                break;
            case ItemKind::Restart:
                BottlesManager::ResetBottles();
                break;
            case ItemKind::Wait:
                for (int f = 0; f < item.frames; ++f) Step();
                break;
        }
        if (options.noSettle) {
            Step();
            continue;
        }
        if (!Settle()) {
            err << "watersort: item " << i + 1 << ": the board did not come to rest\n";
            return 1;
        }
    }
    if (options.noSettle && !Settle()) {
        err << "watersort: the board did not come to rest after the last item\n";
        return 1;
    }
    PrintBoardText(out);
    engine::Engine::Get().Shutdown();
    return 0;
}

}  // namespace rules_runner
