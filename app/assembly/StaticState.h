#pragma once
// Clears every piece of static game state (board, game controller flags, record, ...), so that
// tests and the in-process harness start each run from a fresh program. Each class with static
// state registers its own reset where its members are defined (flow/core/StaticReset.h).
void ResetAllGameStatics();
