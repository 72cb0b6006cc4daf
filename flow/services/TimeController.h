#pragma once
// The game speed: the engine's global time scale, 1 normally and 2 at double speed. Pages that
// time themselves in real time are not affected.
#include "flow/core/Singleton.h"

class TimeController : public Singleton<TimeController> {
public:
    static inline float DeltaTime = 0;  // 1/60 once the controller exists; read by nothing

    static void SpeedUpGame(int index);
    static void StartGame();
    static void PauseGame();

    void Awake() override;
    static void ResetForTests() { DeltaTime = 0; }
};
