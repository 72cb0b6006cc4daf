#include "app/assembly/PageTemplates.h"

#include "flow/pages/MainPage.h"
#include "flow/pages/MaskPage.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "flow/pages/TipsPage.h"
#include "rewards/ExtraBottlePage.h"
#include "rewards/RecordPage.h"
#include "rewards/RedEnvelopePage.h"
#include "rewards/RulePage.h"
#include "rewards/SettlePage.h"
#include "rewards/SpeedUpPage.h"
#include "rewards/WalletPage.h"

const PageTemplates& GamePageTemplates() {
    static const PageTemplates table = {
        {UIPageId::Start, &StartPage::Template},
        {UIPageId::Main, &MainPage::Template},
        {UIPageId::Settle, &SettlePage::Template},
        {UIPageId::Tips, &TipsPage::Template},
        {UIPageId::Wallet, &WalletPage::Template},
        {UIPageId::RedEnvelope, &RedEnvelopePage::Template},
        {UIPageId::Record, &RecordPage::Template},
        {UIPageId::Rule, &RulePage::Template},
        {UIPageId::ExtraBottle, &ExtraBottlePage::Template},
        {UIPageId::SpeedUp, &SpeedUpPage::Template},
        {UIPageId::Protocal, &ProtocolPage::Template},
        {UIPageId::Mask, &MaskPage::Template},
    };
    return table;
}
