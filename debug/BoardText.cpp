#include "debug/BoardText.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "board/BottleController.h"
#include "board/BottlesManager.h"

namespace {

const char* TypeName(WaterPuzzle::BottleType t) {
    switch (t) {
        case WaterPuzzle::BottleType::Normal: return "Normal";
        case WaterPuzzle::BottleType::Lock: return "Lock";
        case WaterPuzzle::BottleType::Tap: return "Tap";
    }
    return "?";
}

}  // namespace

void PrintBoardText(std::ostream& out) {
    auto& bottles = BottlesManager::bottleControllers;
    int selected = -1;
    for (size_t i = 0; i < bottles.size(); ++i)
        if (bottles[i] == BottlesManager::sourceBottle) selected = static_cast<int>(i);
    out << "moves=" << BottlesManager::MoveOpStack.size() << " done=" << (BottlesManager::IsDone() ? "true" : "false")
        << " selected=" << (selected < 0 ? std::string("none") : std::to_string(selected)) << "\n";
    for (size_t i = 0; i < bottles.size(); ++i) {
        out << "bottle " << i << " " << TypeName(bottles[i]->bottleType) << ":";
        for (auto& layer : bottles[i]->Layers) {
            char amount[32];
            std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(layer.Amount));
            out << " " << layer.ColorIndex << ":" << amount;
        }
        out << "\n";
    }
}

