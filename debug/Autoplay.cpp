#include "debug/Autoplay.h"

#include "debug/EconomyPlayer.h"

#include <cmath>
#include <future>
#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "flow/services/CameraController.h"
#include "flow/GameController.h"
#include "flow/pages/ProtocolPage.h"
#include "platform/desktop/AdsDummyController.h"
#include "platform/desktop/AdsDummyHandler.h"
#include "rewards/RatePage.h"
#include "rewards/RedEnvelopePage.h"
#include "rewards/SettlePage.h"
#include "flow/pages/StartPage.h"
#include "flow/UIController.h"
#include "flow/pages/UITouchHandler.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "puzzle/solver/Solver.h"
#include "record/RecordManager.h"

namespace {

// How long the player looks at a page before pressing on (its opening animation has run).
constexpr double kPageSettleSeconds = 1.2;
// No progress for this long means the game is stuck.
constexpr double kStuckSeconds = 180.0;
// Nor may one level take more frames than this (over five minutes of game time, where a level
// with its pages takes about one): pressing something every frame that changes nothing is not
// progress either, and a run that cannot finish must end and say where.
constexpr long kMaxFramesPerLevel = 20000;

WaterPuzzle::Solver::Board CurrentBoard() {
    WaterPuzzle::Solver::Board board;
    const auto* level = GameController::LevelData();
    board.hasDividingWall = level && level->hasDividingWall;
    for (BottleController* b : BottlesManager::bottleControllers) {
        WaterPuzzle::Solver::BoardBottle bottle;
        bottle.type = b->bottleType;
        // Timed flows leave fractions; the board itself reasons in rounded units.
        for (const auto& layer : b->Layers) {
            float units = std::nearbyint(layer.Amount);
            if (units >= 1) bottle.layers.emplace_back(units, layer.ColorIndex);
        }
        board.bottles.push_back(std::move(bottle));
    }
    return board;
}

// The button a player presses to move on from a page, once it can be pressed.
engine::Button* ButtonToPress(UIPageId id) {
    UIBasePage* page = UIController::GetPage(id);
    if (!page) return nullptr;
    switch (id) {
        case UIPageId::Protocal:
            if (auto* p = dynamic_cast<ProtocolPage*>(page)) return p->btnAgree;
            break;
        case UIPageId::Start:
            if (auto* p = dynamic_cast<StartPage*>(page)) return p->startBtn;
            break;
        case UIPageId::RedEnvelope:
            if (auto* p = dynamic_cast<RedEnvelopePage*>(page)) return p->getRewardBtn;
            break;
        case UIPageId::Settle:
            if (auto* p = dynamic_cast<SettlePage*>(page)) return p->nextLevelBtn;
            break;
        case UIPageId::Rate:
            if (auto* p = dynamic_cast<RatePage*>(page)) return p->returnBtn;
            break;
        default: break;
    }
    return nullptr;
}

}  // namespace

bool Autoplay::PressButton(engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    auto* rect = engine::AsRect(button->transform());
    if (!rect) return false;
    auto corners = rect->GetWorldCorners();
    engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::Input::QueueClick(centre);
    return true;
}

void Autoplay::TouchBottle(BottleController* bottle, bool tap) {
    engine::Camera* cam = CameraController::MainCamera();
    if (!cam) cam = engine::Camera::main();
    if (!cam || !bottle) return;
    engine::Vec3 world = bottle->transform()->position();
    if (tap && bottle->tapMarker) world = bottle->tapMarker->transform()->position() + engine::Vec3{0, 0.29f, 0};
    // Like a finger, touch a part of the bottle that no button covers: the middle first, then
    // lower and higher along the glass.
    const float offsets[] = {0, -0.6f, 0.6f, -0.9f, 0.9f};
    engine::Vec2 chosen{};
    bool found = false;
    for (float dy : offsets) {
        if (tap && dy != 0) break;
        engine::Vec3 screen = cam->WorldToScreenPoint(world + engine::Vec3{0, dy, 0});
        engine::Vec2 point{screen.x, screen.y};
        if (!found) chosen = point;
        engine::Graphic* top = engine::EventSystem::RaycastTopmost(point);
        if (!top || top->gameObject()->GetComponentInParent<UITouchHandler>()) {
            chosen = point;
            found = true;
            break;
        }
    }
    engine::Input::QueueClick(chosen);
}

void Autoplay::Stuck(const std::string& why) {
    outcome_ = Outcome::Stuck;
    std::string open;
    for (const auto& [id, page] : UIController::pages())
        if (UIController::IsOpened(id)) open += std::string(open.empty() ? "" : ", ") + UIPageIdName(id);
    stuckReason_ = "stuck at level " + std::to_string(levelIndexInPlay_ + 1) + " (" + why + "; open pages: " +
                   (open.empty() ? "none" : open) + ")";
    if (report) report("autoplay: " + stuckReason_);
}

void Autoplay::NoteLevelStart() {
    const void* level = GameController::LevelData();
    int count = RecordManager::RecordData().MaxCurLevelIndex;
    // A replayed level index shows up as a new count, not as a new level.
    if (!level || (level == levelInPlay_ && count == levelIndexInPlay_) || !UIController::IsOpened(UIPageId::Main)) return;
    // A challenge level is not a main level; the main level it interrupted goes on afterwards.
    if (InChallengeLevel()) return;
    if (levelInPlay_) {
        ++won_;
        if (report)
            report("autoplay: level " + std::to_string(levelIndexInPlay_ + 1) + " won in " + std::to_string(movesThisLevel_) +
                   " moves");
    }
    levelInPlay_ = level;
    levelIndexInPlay_ = count;
    movesThisLevel_ = 0;
    framesThisLevel_ = 0;
    lastProgress_ = engine::Time::realtimeSinceStartup();
}

bool Autoplay::HandleAdverts() {
    // The overlay the advert handler drives (each start-up of the service makes a new one), held
    // by reference: scanning every component for it each frame cost half the run.
    if (!Quorlen::Tools::AdsDummyHandler::HasInstance()) return false;
    auto* ads = Quorlen::Tools::AdsDummyHandler::Instance()->adsDummyController;
    if (!ads || ads->gameObject()->isDestroyed()) return false;
    double now = engine::Time::realtimeSinceStartup();
    auto shown = [](engine::GameObject* go) { return go && go->activeInHierarchy(); };
    bool video = shown(ads->rewardedVideoObject), inter = shown(ads->interstitialObject);
    if (!video && !inter) {
        advertSeenAt_ = 0;
        return false;
    }
    if (advertSeenAt_ == 0) advertSeenAt_ = now;
    if (now - advertSeenAt_ < kPageSettleSeconds) return true;  // the advert covers everything
    // A rewarded video is watched to its reward; an interstitial is closed.
    bool pressed = video ? (PressButton(ads->getVideoReward) || PressButton(ads->closeRewardedVideo))
                         : PressButton(ads->closeInterstitial);
    if (pressed) {
        lastProgress_ = now;
        waitUntil_ = now + 0.3;
        advertSeenAt_ = 0;
    }
    return true;
}

bool Autoplay::HandlePages() {
    double now = engine::Time::realtimeSinceStartup();
    auto& opened = openedAt_;
    for (const auto& [id, page] : UIController::pages()) {
        if (!UIController::IsOpened(id)) {
            opened.erase(id);
            continue;
        }
        opened.emplace(id, now);
    }
    for (const auto& [id, since] : opened) {
        if (id == UIPageId::Main || id == UIPageId::Mask || now - since < kPageSettleSeconds) continue;
        if (PressButton(ButtonToPress(id))) {
            opened.erase(id);
            lastProgress_ = now;
            waitUntil_ = now + 0.3;
            return true;
        }
    }
    return false;
}

bool Autoplay::HandleEconomy() {
    if (!economy) return false;
    const EconomyPlayer::Step step = economy->Act();
    if (step == EconomyPlayer::Step::Pressed) {
        double now = engine::Time::realtimeSinceStartup();
        lastProgress_ = now;
        waitUntil_ = now + 0.3;
    }
    return step != EconomyPlayer::Step::None;
}

bool Autoplay::PlayBoard() {
    bool playable = UIController::IsOpened(UIPageId::Main) && !BottlesManager::bottleControllers.empty() && BottlesManager::IsAtRest() &&
                    !BottlesManager::IsDone();
    for (const auto& [id, page] : UIController::pages())
        if (id != UIPageId::Main && UIController::IsOpened(id)) playable = false;  // a page covers the board
    if (!playable) {
        // A plan made for a board that changed under it is no longer good.
        if (solving_.valid()) solving_.get();
        plan_.reset();
        return false;
    }
    // The solver runs on a worker from the frame the board comes to rest and its move is taken
    // up on the next frame, so that its search does not stall a frame and runs stay repeatable.
    if (!plan_ && !solving_.valid()) {
        solving_ = std::async(std::launch::async, [board = CurrentBoard()] { return WaterPuzzle::Solver::NextMove(board); });
        return true;
    }
    if (solving_.valid()) {
        plan_ = solving_.get();
        if (!plan_) {
            Stuck("the solver finds no way to finish the board");
            return false;
        }
    }
    const WaterPuzzle::Solver::Move* move = &*plan_;
    auto& bottles = BottlesManager::bottleControllers;
    if (move->isTap) {
        TouchBottle(bottles[static_cast<size_t>(move->source)], true);
    } else {
        // Select, then pour: one touch a frame, as fingers do.
        if (BottlesManager::sourceBottle != bottles[static_cast<size_t>(move->source)]) {
            if (BottlesManager::sourceBottle) TouchBottle(BottlesManager::sourceBottle, false);
            else TouchBottle(bottles[static_cast<size_t>(move->source)], false);
            return true;
        }
        TouchBottle(bottles[static_cast<size_t>(move->target)], false);
    }
    plan_.reset();
    ++movesThisLevel_;
    lastProgress_ = engine::Time::realtimeSinceStartup();
    return true;
}

void Autoplay::Update() {
    if (outcome_ != Outcome::Running) return;
    double now = engine::Time::realtimeSinceStartup();
    if (lastProgress_ == 0) lastProgress_ = now;
    NoteLevelStart();
    NoteChallengeWins();
    if (won_ >= levelsWanted) {
        outcome_ = Outcome::Won;
        if (report && economy)
            for (const std::string& line : economy->SummaryLines()) report(line);
        if (report && playChallenges) report(ChallengeSummary());
        if (report) report("autoplay: won " + std::to_string(won_) + "/" + std::to_string(levelsWanted) + " levels");
        return;
    }
    if (++framesThisLevel_ > kMaxFramesPerLevel) {
        Stuck("no level finished in " + std::to_string(kMaxFramesPerLevel) + " frames");
        return;
    }
    if (now < waitUntil_) return;
    if (now - lastProgress_ > kStuckSeconds) {
        Stuck("nothing to press for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s");
        return;
    }
    if (HandleAdverts() || HandleChallengePages(now) || HandleEconomy() || HandlePages() || StartDailyChallenge(now) ||
        PlayBoard())
        return;
}
