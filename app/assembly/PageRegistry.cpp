/*
 * Keeps the pages in one ordered table and derives from it both the start-up check and the
 * templates for the page manager. GameScenes calls CheckGamePages before it registers any scene,
 * and GamePageTemplates later, while the game scene is being built. Since both walk the same rows,
 * a page that gets created is also one whose layout was checked.
 */
#include "app/assembly/PageRegistry.h"

#include <exception>

#include "challenges/ChallengeLevelExitPage.h"
#include "challenges/ChallengeLevelFailedPage.h"
#include "challenges/ChallengeLevelSettlePage.h"
#include "challenges/ChallengePage.h"
#include "challenges/FirstNormalChallengePage.h"
#include "challenges/NormalChallengePage.h"
#include "challenges/NormalChallengeSettlePage.h"
#include "flow/pages/MainPage.h"
#include "flow/pages/LoadingScene.h"
#include "flow/pages/MaskPage.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/SplashPage.h"
#include "flow/pages/StartPage.h"
#include "flow/pages/TipsPage.h"
#include "rewards/ExtraBottlePage.h"
#include "rewards/InfoPage.h"
#include "rewards/RatePage.h"
#include "rewards/RecordPage.h"
#include "rewards/RedEnvelopePage.h"
#include "rewards/RulePage.h"
#include "rewards/SettlePage.h"
#include "rewards/SpeedUpPage.h"
#include "rewards/WalletPage.h"
#include "shop/ShopPage.h"

const std::vector<PageRow>& GamePageRegistry() {
    using Id = UIPageId;
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    // Position matters: Mask stands last and therefore covers the other pages, and moving a row
    // changes what it hides.
    static const std::vector<PageRow> rows = {
        PageRow::Of<StartPage>(Id::Start),
        PageRow::Of<MainPage>(Id::Main),
        PageRow::Of<SettlePage>(Id::Settle),
        PageRow::Of<RatePage>(Id::Rate),
        PageRow::Of<InfoPage>(Id::Info),
        PageRow::Of<TipsPage>(Id::Tips),
        PageRow::Of<ShopPage>(Id::Shop),
        PageRow::Of<WalletPage>(Id::Wallet),
        PageRow::Of<RedEnvelopePage>(Id::RedEnvelope),
        PageRow::Of<RecordPage>(Id::Record),
        PageRow::Of<RulePage>(Id::Rule),
        PageRow::Of<ExtraBottlePage>(Id::ExtraBottle),
        PageRow::Of<SpeedUpPage>(Id::SpeedUp),
        PageRow::Of<ChallengePage>(Id::Challenge),
        PageRow::Of<ChallengeLevelSettlePage>(Id::ChallengeLevelSettle),
        PageRow::Of<ChallengeLevelFailedPage>(Id::ChallengeLevelFailed),
        PageRow::Of<ChallengeLevelExitPage>(Id::ChallengeLevelExit),
        PageRow::Of<NormalChallengePage>(Id::NormalChallenge),
        PageRow::Of<FirstNormalChallengePage>(Id::FirstNormalChallenge),
        PageRow::Of<NormalChallengeSettlePage>(Id::NormalChallengeLevelSettle),
        PageRow::NotBuiltYet(Id::FirstNormalChallengeLevelSettle),
        PageRow::Of<ProtocolPage>(Id::Protocal),
        PageRow::Of<MaskPage>(Id::Mask),
    };
    return rows;
}

PageTemplates GamePageTemplates() {
    PageTemplates templates;
    // Rows without a class are skipped and the order of the rest is kept: the 23 rows give 22
    // templates, as FirstNormalChallengeLevelSettle has none.
    for (const PageRow& row : GamePageRegistry())
        if (row.built()) templates.push_back({row.id, row.make});
    return templates;
}

// Stops at the first page that fails, so error names a single page and is left untouched on
// success.
bool CheckGamePages(std::string& error) {
    // The two layouts outside the page manager: the loading scene and the splash.
    for (const auto& [name, check] : {std::pair{"Loading", &LoadingScene::CheckLayout},
                                      std::pair{"Splash", &PageLayout::Check<SplashPage>}}) {
        // The checks report by throwing; catching here turns that into the false and message that
        // start-up expects.
        try {
            check();
        } catch (const std::exception& e) {
            // A failure in the splash layout, for instance, reads "page Splash: " followed by the
            // exception's text.
            error = std::string("page ") + name + ": " + e.what();
            return false;
        }
    }
    for (const PageRow& row : GamePageRegistry()) {
        // Rows made by Of carry both a template and a check, those made by NotBuiltYet neither;
        // calling the null check pointer would crash.
        if (!row.built() || !row.check) continue;
        try {
            row.check();
        } catch (const std::exception& e) {
            error = std::string("page ") + row.name() + ": " + e.what();
            return false;
        }
    }
    return true;
}
