#include "app/assembly/StaticState.h"

#include "debug/DebuggerWindow.h"
#include "flow/services/AudioController.h"
#include "flow/services/CameraController.h"
#include "flow/GameController.h"
#include "flow/services/Loc.h"
#include "flow/pages/MainPage.h"
#include "flow/UIController.h"
#include "flow/services/TimeController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "platform/desktop/AdsDummyHandler.h"
#include "platform/desktop/AnalyticsDummyHandler.h"
#include "platform/desktop/PCHandler.h"
#include "board/BottlesManager.h"
#include "record/RecordManager.h"
#include "shop/ShopPage.h"

void ResetAllGameStatics() {
    // One line per class that keeps static state.
    GameController::ResetStatics();
    UIController::ResetStatics();
    MainPage::ResetStatics();
    BottlesManager::ResetStatics();
    Quorlen::Tools::AppManager::ResetForTests();
    Quorlen::Tools::AdsManager::ResetForTests();
    Quorlen::Tools::AnalyticsManager::ResetForTests();
    Quorlen::Tools::PCHandler::ResetForTests();
    Quorlen::Tools::PCHandler::UseSimulatedServer(nullptr);
    Quorlen::Tools::AdsDummyHandler::ResetForTests();
    Quorlen::Tools::AnalyticsDummyHandler::ResetForTests();
    RecordManager::ResetForTests();
    TimeController::ResetForTests();
    AudioController::ResetForTests();
    CameraController::ResetForTests();
    Loc::ResetForTests();
    ShopPage::ResetStatics();
    DebuggerWindow::ResetStatics();
}
