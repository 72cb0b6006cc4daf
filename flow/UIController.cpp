#include "flow/UIController.h"

#include "engine/core/GameObject.h"

const char* UIPageIdName(UIPageId id) {
    static const char* names[kUIPageIdCount] = {"Splash",
                                                "Main",
                                                "Settle",
                                                "Rate",
                                                "Info",
                                                "Tips",
                                                "Shop",
                                                "Start",
                                                "NormalChallengeLevelSettle",
                                                "FirstNormalChallengeLevelSettle",
                                                "Wallet",
                                                "RedEnvelope",
                                                "Record",
                                                "Rule",
                                                "ExtraBottle",
                                                "SpeedUp",
                                                "Challenge",
                                                "ChallengeLevelSettle",
                                                "ChallengeLevelFailed",
                                                "ChallengeLevelExit",
                                                "NormalChallenge",
                                                "FirstNormalChallenge",
                                                "Protocal",
                                                "Mask"};
    int i = static_cast<int>(id);
    return (i >= 0 && i < kUIPageIdCount) ? names[i] : "?";
}

void UIController::RegisterPage(UIPageId id, UIBasePage* page) { s_pages[id] = page; }

UIBasePage* UIController::GetPage(UIPageId id) {
    auto it = s_pages.find(id);
    return it == s_pages.end() ? nullptr : it->second;
}

UIBasePage* UIController::Open(UIPageId id) {
    UIBasePage* page = GetPage(id);
    if (!page) return nullptr;
    page->gameObject()->SetActive(true);
    page->OnOpen();
    return page;
}

void UIController::Close(UIPageId id) {
    UIBasePage* page = GetPage(id);
    if (!page) return;
    page->gameObject()->SetActive(false);
    page->OnClose();
}

bool UIController::IsOpened(UIPageId id) {
    UIBasePage* page = GetPage(id);
    return page && page->gameObject()->activeSelf();
}
