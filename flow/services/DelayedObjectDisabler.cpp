/*
 * Starts a wait on each activation and switches its own object off when it ends.
 */
#include "flow/services/DelayedObjectDisabler.h"

#include "engine/core/GameObject.h"

void DelayedObjectDisabler::OnEnable() { StartRoutine(DisableLater()); }

engine::Routine DelayedObjectDisabler::DisableLater() {
    co_await engine::WaitForSeconds(delay);
    gameObject()->SetActive(false);
}
