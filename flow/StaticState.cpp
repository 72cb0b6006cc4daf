#include "flow/StaticState.h"

#include "flow/GameController.h"
#include "flow/MainPage.h"
#include "flow/UIController.h"
#include "puzzle/BottlesManager.h"

void ResetAllGameStatics() {
    // One line per class that keeps static state.
    GameController::ResetStatics();
    UIController::ResetStatics();
    MainPage::ResetStatics();
    BottlesManager::ResetStatics();
}
