#pragma once
// Wiring that lower rooms cannot do themselves: they expose hooks (templates, callbacks) and the
// assembly, which sees every room, fills them. The executable and the test harness both call it,
// so what tests boot is what players boot.
namespace GameAssembly {

// Hands the board's templates to the game controller and connects the rooms' callbacks. Safe to
// call again after a clean slate.
void Wire();

}  // namespace GameAssembly
