#pragma once

class BottleController;

// One recorded move of the board.
struct BottleMoveData {
    BottleController* Source = nullptr;
    BottleController* Target = nullptr;
    int ColorIndex = 0;
    float Amount = 0;
    bool isTap = false;
};
