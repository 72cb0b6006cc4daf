#include "app/assembly/PageTemplates.h"

#include "flow/pages/MainPage.h"
#include "flow/pages/MaskPage.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "flow/pages/TipsPage.h"
#include "rewards/RedEnvelopePage.h"
#include "rewards/SettlePage.h"

const PageTemplates& GamePageTemplates() {
    static const PageTemplates table = {
        {UIPageId::Start, &StartPage::Template},
        {UIPageId::Main, &MainPage::Template},
        {UIPageId::Settle, &SettlePage::Template},
        {UIPageId::Tips, &TipsPage::Template},
        {UIPageId::RedEnvelope, &RedEnvelopePage::Template},
        {UIPageId::Protocal, &ProtocolPage::Template},
        {UIPageId::Mask, &MaskPage::Template},
    };
    return table;
}

const std::vector<UIPageId>& PagesNotBuiltYet() {
    static const std::vector<UIPageId> ids = {
        UIPageId::Rate,
        UIPageId::Info,
        UIPageId::Shop,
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
