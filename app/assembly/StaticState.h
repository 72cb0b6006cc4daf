#pragma once
// Clears every piece of static game state (board, game controller flags, record, ...), so that
// tests and the in-process harness start each run from a fresh program. Each class with static
// state adds its own reset call to the definition.
void ResetAllGameStatics();
