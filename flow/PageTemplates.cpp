/*
 * Holds the table that pairs page ids with the static functions that build those pages; an id with
 * no row, such as Wallet, has no template here.
 */
#include "flow/PageTemplates.h"

#include "flow/MainPage.h"
#include "flow/MaskPage.h"
#include "flow/ProtocolPage.h"
#include "flow/StartPage.h"
#include "flow/TipsPage.h"
#include "rewards/RedEnvelopePage.h"
#include "rewards/SettlePage.h"

const PageTemplates& GamePageTemplates() {
    // Built once, on the first call, and then shared by reference.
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
