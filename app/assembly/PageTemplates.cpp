/*
 * Splits the page ids into those with a template and those that get no page, as two separate
 * lists. Each list is a function-local static, built on first use and handed out by reference, so
 * callers share it and cannot change it.
 */
#include "app/assembly/PageTemplates.h"

#include "flow/pages/MainPage.h"
#include "flow/pages/MaskPage.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "flow/pages/TipsPage.h"
#include "rewards/InfoPage.h"
#include "rewards/RatePage.h"
#include "rewards/RedEnvelopePage.h"
#include "rewards/SettlePage.h"
#include "shop/ShopPage.h"

const PageTemplates& GamePageTemplates() {
    // Ten ids have a template here, and none of them appears in the list below.
    static const PageTemplates table = {
        {UIPageId::Start, &StartPage::Template},
        {UIPageId::Main, &MainPage::Template},
        {UIPageId::Settle, &SettlePage::Template},
        {UIPageId::Rate, &RatePage::Template},
        {UIPageId::Info, &InfoPage::Template},
        {UIPageId::Tips, &TipsPage::Template},
        {UIPageId::Shop, &ShopPage::Template},
        {UIPageId::RedEnvelope, &RedEnvelopePage::Template},
        {UIPageId::Protocal, &ProtocolPage::Template},
        {UIPageId::Mask, &MaskPage::Template},
    };
    return table;
}

const std::vector<UIPageId>& PagesNotBuiltYet() {
    // Thirteen ids; giving one a template means adding it above and removing it here, so that no
    // id is in both lists.
    static const std::vector<UIPageId> ids = {
        UIPageId::Wallet,
        UIPageId::Record,
        UIPageId::Rule,
        UIPageId::ExtraBottle,
        UIPageId::SpeedUp,
        UIPageId::Challenge,
        UIPageId::ChallengeLevelSettle,
        UIPageId::ChallengeLevelFailed,
        UIPageId::ChallengeLevelExit,
        UIPageId::NormalChallenge,
        UIPageId::FirstNormalChallenge,
        UIPageId::NormalChallengeLevelSettle,
        UIPageId::FirstNormalChallengeLevelSettle,
    };
    return ids;
}
