#include "board/BottleController.h"

#include <cmath>

#include "board/BottlesManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/FloatText.h"
#include "puzzle/LevelData.h"

using WaterPuzzle::WaterLayer;

const char* BottleStateName(BottleState state) {
    switch (state) {
        case BottleState::Idle: return "Idle";
        case BottleState::PourIn: return "PourIn";
        case BottleState::PourViaTap: return "PourViaTap";
        case BottleState::MoveTo: return "MoveTo";
        case BottleState::PourOut: return "PourOut";
        case BottleState::MoveBack: return "MoveBack";
    }
    return "?";
}

namespace Rules = WaterPuzzle::Rules;

Rules::BottleFacts BottleController::Facts() const {
    Rules::BottleFacts facts;
    facts.layers = Layers;
    facts.total = DestTotalAmount;
    facts.type = bottleType;
    facts.still = State == BottleState::Idle || State == BottleState::PourIn;
    facts.takesTouch = facts.still && !isVibration;
    facts.resting = State == BottleState::Idle;
    facts.returning = State == BottleState::MoveBack;
    facts.receiving = pourInBottleCount > 0;
    return facts;
}

bool BottleController::IsFull() const { return Rules::IsFull(Facts()); }

bool BottleController::IsDone() const { return Rules::IsDone(Facts()); }

WaterLayer BottleController::TopLayer() const { return Rules::TopLayer(Layers); }

WaterLayer BottleController::BottomLayer() const { return Rules::BottomLayer(Layers); }

void BottleController::PourTo(BottleController* target, int c, float a, bool isUndo) {
    opAmount += a;
    target->DestTotalAmount += a;
    DestTotalAmount -= a;
    Rules::BookReceivingLayer(target->Layers, c);
    UpdateMatColor();
    target->UpdateMatColor();
    if (!isUndo) {
        MoveBottleToTarget(target, a);
        return;
    }
    // An undo moves the water at once.
    target->opAmount += a;
    TakeBackFromTop(c);
    target->Layers.back() = WaterLayer(target->Layers.back().Amount + target->opAmount, c);
    target->opAmount = 0;
    UpdateColorHeight();
    target->UpdateColorHeight();
    UpdateQuestionMark();
    target->UpdateQuestionMark();
}

void BottleController::TapTo(BottleController* target, int c, float a, bool isUndo) {
    opAmount += a;
    target->DestTotalAmount += a;
    DestTotalAmount -= a;
    if (!isUndo) {
        if (target->Layers.empty() || target->Layers.back().ColorIndex != c) {
            target->Layers.emplace_back(0.0f, c);
            engine::Log::Info("add empty layer");
        }
        TapUpdateMatColor();
        target->TapUpdateMatColor();
        TapBottleToTarget(target, a);
        return;
    }
    // Undo: this bottle had received; the water goes back under the tap bottle's layers.
    target->opAmount += a;
    TakeBackFromTop(c);
    auto& tl = target->Layers;
    if (!tl.empty() && tl.front().ColorIndex == c) {
        tl.front() = WaterLayer(target->opAmount + tl.front().Amount, c);
    } else if (!tl.empty()) {
        tl.insert(tl.begin(), WaterLayer(target->opAmount, c));
    } else {
        tl.emplace_back(target->opAmount, c);
    }
    for (size_t i = 0; i < tl.size(); ++i)
        engine::Log::Info("i " + std::to_string(i) + "Amount " + WaterPuzzle::ShortestText(tl[i].Amount) + " color " +
                          std::to_string(tl[i].ColorIndex));
    target->opAmount = 0;
    TapUpdateMatColor();
    target->TapUpdateMatColor();
    UpdateColorHeight();
    target->UpdateColorHeight();
    UpdateQuestionMark();
    target->UpdateQuestionMark();
}

void BottleController::TakeBackFromTop(int c) {
    if (!Layers.empty()) {
        Layers.back() = WaterLayer(Layers.back().Amount - opAmount, c);
        if (Layers.back().Amount <= Rules::kDrainedLayer) Layers.pop_back();
    }
    opAmount = 0;
}

void BottleController::ResetLayers(int bottleIndex) {
    StopPour();
    State = BottleState::Idle;
    DestTotalAmount = 0;
    pourInBottleCount = 0;
    opAmount = 0;
    flow_ = Flow{};
    Layers.clear();
    Layers.reserve(4);
    bottleType = WaterPuzzle::BottleType::Normal;
    if (tapMarker) tapMarker->SetActive(false);
    if (lockMarker) lockMarker->SetActive(false);

    const WaterPuzzle::LevelData* level = BottlesManager::LevelInPlay();
    if (level && bottleIndex >= 0 && bottleIndex < level->FullBottleCount &&
        bottleIndex < static_cast<int>(level->BottleData.size())) {
        const auto& data = level->BottleData[static_cast<size_t>(bottleIndex)];
        for (auto it = data.WaterLayers.rbegin(); it != data.WaterLayers.rend(); ++it) {
            Layers.push_back(*it);
            DestTotalAmount += it->Amount;
        }
        bottleType = data.bottleType;
        if (bottleType == WaterPuzzle::BottleType::Lock && lockMarker) lockMarker->SetActive(true);
        if (bottleType == WaterPuzzle::BottleType::Tap && tapMarker) tapMarker->SetActive(true);
    }

    // View part.
    ShowWave(false);
    topSpacePercent = 0.2f;
    realCapacity = 4.0f;
    UpdateMatColor();
    UpdateColorHeight();
    if (level && level->playType == PlayType::HideColor) UpdateQuestionMark();
    else HideQuestionMark();
}
