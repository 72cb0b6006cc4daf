/*
 * Gathers what is to be drawn in the world by walking the loaded scenes depth first. Both
 * collectors share that walk, and only the draw items are sorted afterwards. The lists hold raw
 * pointers to scene components, so they must not outlive those.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

template <typename F>
void WalkActive(Transform* t, F& visit) {
    GameObject* go = t->gameObject();
    // Returning before the children cuts off the whole subtree, which is why activeSelf is enough
    // and no ancestor needs checking.
    if (!go->activeSelf() || go->isDestroyed()) return;
    visit(go);
    for (Transform* c : t->children()) WalkActive(c, visit);
}

template <typename F>
void WalkScenes(F visit) {
    for (Scene* s : Engine::Get().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) WalkActive(root->transform(), visit);
}

}  // namespace

std::vector<WorldDrawItem> CollectWorldDrawItems() {
    std::vector<WorldDrawItem> items;
    WalkScenes([&](GameObject* go) {
        for (auto& c : go->components()) {
            if (!c->enabled()) continue;
            if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) {
                // A fully transparent sprite is left out here, so it costs no draw.
                if (r->sprite && r->color.a > 0) items.push_back({r, nullptr, r->sortingOrder, go->transform()->position().z});
            } else if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) {
                if (p->particleCount() > 0) items.push_back({nullptr, p, p->sortingOrder, go->transform()->position().z});
            }
        }
    });
    // The sort must be stable, since full ties keep the order of the walk. At equal sorting order
    // z 5 comes before z 1, so the nearer one paints over it.
    std::stable_sort(items.begin(), items.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.z > b.z;
    });
    return items;
}

std::vector<SpriteMask*> CollectSpriteMasks() {
    std::vector<SpriteMask*> masks;
    WalkScenes([&](GameObject* go) {
        for (auto& c : go->components())
            if (auto* m = dynamic_cast<SpriteMask*>(c.get()))
                if (m->enabled() && m->sprite) masks.push_back(m);
    });
    return masks;
}

}  // namespace engine
