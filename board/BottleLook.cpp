#include "board/BottleLook.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "board/BottleController.h"
#include "puzzle/PuzzleDatabase.h"

namespace {
const int kColorIds[4] = {engine::Material::PropertyToID("_Layer1Color"), engine::Material::PropertyToID("_Layer2Color"),
                          engine::Material::PropertyToID("_Layer3Color"), engine::Material::PropertyToID("_Layer4Color")};
const int kHeightIds[4] = {engine::Material::PropertyToID("_Layer1Amount"), engine::Material::PropertyToID("_Layer2Amount"),
                           engine::Material::PropertyToID("_Layer3Amount"), engine::Material::PropertyToID("_Layer4Amount")};
const engine::Color kLockedGlass{0.55f, 0.6f, 0.72f, 1};
const int kWaveColorId = engine::Material::PropertyToID("_Color");
}  // namespace

void BottleLook::LiftForFlight(bool lifted) {
    // The lift is added to the present orders, so it must run once per change; repeated calls
    // would pile up 100 each time.
    if (lifted == lifted_) return;
    lifted_ = lifted;
    const int by = lifted ? kFlightOrderLift : -kFlightOrderLift;
    // Inactive children are included, so a cap or marker that is switched on during the flight
    // already has the right order.
    for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->sortingOrder += by;
    for (auto* m : gameObject()->GetComponentsInChildren<engine::SpriteMask>(true)) {
        // The mask ranges must move with the renderers: the wave goes from 12 to 112 and its range
        // from 11..12 to 111..112.
        m->backSortingOrder += by;
        m->frontSortingOrder += by;
    }
}

void BottleLook::LateUpdate() {
    if (!bottle) return;
    const BottleState state = bottle->State;
    LiftForFlight(state == BottleState::MoveTo || state == BottleState::PourOut || state == BottleState::MoveBack);
    if (water) {
        engine::Material* m = water->material();
        for (int i = 0; i < 4; ++i) {
            m->SetColor(kColorIds[i], bottle->layerColors[static_cast<size_t>(i)]);
            // An empty bottle draws nothing: its heights all sit on the floor.
            m->SetFloat(kHeightIds[i], bottle->layerHeights[static_cast<size_t>(i)]);
        }
    }
    if (wave) wave->material()->SetColor(kWaveColorId, bottle->waveColor);
    // Locked glass is frosted slate, so a locked bottle never reads as a finished one.
    if (glass) glass->color = bottle->bottleType == WaterPuzzle::BottleType::Lock ? kLockedGlass : engine::Color{1, 1, 1, 1};

    const auto* db = GameController::LevelDatabase();
    // The name is remembered even when the lookup fails, so an unknown skin is not searched for
    // again each frame and the old sprites stay.
    if (db && bottle->skinName != shownSkin_) {
        if (const auto* skin = db->GetSkinDataByName(bottle->skinName)) {
            if (glass) glass->sprite = engine::Sprites::Get(skin->BottleSprite);
            if (water) water->sprite = engine::Sprites::Get(skin->WaterSprite);
            // The wave is clipped by the water's shape, so its mask changes with the skin.
            if (waveMask) waveMask->sprite = engine::Sprites::Get(skin->WaterSprite);
        }
        shownSkin_ = bottle->skinName;
    }
    if (db && cap && bottle->capName != shownCap_) {
        if (const auto* c = db->GetCapDataByName(bottle->capName)) cap->sprite = engine::Sprites::Get(c->CapSprite);
        shownCap_ = bottle->capName;
    }
    if (tap && bottle->tapFrame != shownTapFrame_) {
        int f = bottle->tapFrame;
        // A frame outside 0 to 3 leaves the present picture.
        if (f >= 0 && f < 4 && tapSprites[static_cast<size_t>(f)]) tap->sprite = tapSprites[static_cast<size_t>(f)];
        shownTapFrame_ = f;
    }
}
