#pragma once

enum class BottleState : int { Idle = 0, PourIn = 1, PourViaTap = 2, MoveTo = 3, PourOut = 4, MoveBack = 5 };

const char* BottleStateName(BottleState state);
