// The settings page's bindings to its layout (content/ui/InfoPage.json): a panel with the title
// and close button, the sound switch, the colour-blind aid's switch, the way to the shop, the two
// documents, the customer-service note and the version and ids. The sound switch's two pictures
// are the sound icons; the colour-blind aid's are the on and off switch.
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "pagekit/PageLayout.h"
#include "rewards/InfoPage.h"

void InfoPage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("CloseButton", closeBtn);
    layout.Bind("SoundButton", soundBtn);
    layout.Bind("SoundButton", soundImage);
    layout.Bind("ColorAidButton", colorAidBtn);
    layout.Bind("ColorAidButton", colorAidImage);
    layout.Bind("UserProtocolButton", userProtocol);
    layout.Bind("PrivacyPolicyButton", privacyPolicy);
    layout.Bind("ShopButton", shopBtn);
    layout.Bind("KefuInfo", kefuInfo);
    layout.Bind("VersionCode", versionCode);
    layout.Bind("PIdText", pIdText);
    layout.Bind("PlayerIdText", playerIdText);
}

UIBasePage* InfoPage::Template(engine::GameObject* parent) {
    InfoPage* page = PageLayout::Build<InfoPage>(parent);
    page->soundOn = engine::Sprites::Get("icon_sound_on.png");
    page->soundOff = engine::Sprites::Get("icon_sound_off.png");
    page->switchOn = engine::Sprites::Get("toggle_on.png");
    page->switchOff = engine::Sprites::Get("toggle_off.png");
    page->gameObject()->SetActive(true);
    return page;
}
