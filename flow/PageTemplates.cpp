#include "flow/PageTemplates.h"

#include "flow/MaskPage.h"
#include "flow/ProtocolPage.h"
#include "flow/StartPage.h"
#include "flow/TipsPage.h"

const PageTemplates& GamePageTemplates() {
    static const PageTemplates table = {
        {UIPageId::Start, &StartPage::Template},
        {UIPageId::Tips, &TipsPage::Template},
        {UIPageId::Protocal, &ProtocolPage::Template},
        {UIPageId::Mask, &MaskPage::Template},
    };
    return table;
}
