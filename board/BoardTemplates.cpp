#include "board/BoardTemplates.h"

#include "board/SpoutController.h"
#include "board/TapController.h"
#include "engine/core/GameObject.h"
#include "puzzle/BottleController.h"

using engine::GameObject;

namespace {
// Bottle geometry in world units (the glass is about 0.84 wide and 3 tall at camera size 6).
constexpr float kLipX = 0.34f, kLipY = 1.38f;
constexpr float kFloorX = 0.34f, kFloorY = -1.42f;

engine::Transform* Point(const char* name, GameObject* parent, engine::Vec3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    return go->transform();
}
}  // namespace

namespace BoardTemplates {

GameObject* MakeBottle() {
    GameObject* root = GameObject::Create("Bottle");
    auto* b = root->AddComponent<BottleController>();
    b->topLeftPivot = Point("TopLeftPivot", root, {-kLipX, kLipY, 0});
    b->topRightPivot = Point("TopRightPivot", root, {kLipX, kLipY, 0});
    b->bottomLeftPivot = Point("BottomLeftPivot", root, {-kFloorX, kFloorY, 0});
    b->bottomRightPivot = Point("BottomRightPivot", root, {kFloorX, kFloorY, 0});
    b->tapPivot = Point("TapPivot", root, {0.0f, kFloorY - 0.25f, 0});
    b->curTopPivot = b->topRightPivot;
    b->curBottomPivot = b->bottomRightPivot;

    b->wave = GameObject::Create("Wave", root);
    b->wave->SetActive(false);

    GameObject* tap = GameObject::Create("Tap", root);
    tap->transform()->setLocalPosition({0, kFloorY - 0.1f, -0.1f});
    tap->AddComponent<TapController>();
    tap->SetActive(false);
    b->tapMarker = tap;

    GameObject* lock = GameObject::Create("Lock", root);
    lock->transform()->setLocalPosition({0, 0, -0.1f});
    lock->SetActive(false);
    b->lockMarker = lock;

    b->_capOpenPos = Point("CapOpenPos", root, {0, kLipY + 0.9f, 0});
    b->_capClosePos = Point("CapClosePos", root, {0, kLipY + 0.05f, 0});
    b->_cap = GameObject::Create("Cap", root);
    b->_cap->transform()->setLocalPosition(b->_capOpenPos->localPosition());
    b->_cap->SetActive(false);

    for (int j = 0; j < 4; ++j) {
        float unit = (kLipY - kFloorY) * 0.8f / 4.0f;
        GameObject* q = GameObject::Create("QuestionMark" + std::to_string(j), root);
        q->transform()->setLocalPosition({0, kFloorY + unit * (static_cast<float>(j) + 0.5f), -0.05f});
        q->SetActive(false);
        b->questionMarks.push_back(q);
    }
    return root;
}

GameObject* MakeSpout() {
    GameObject* root = GameObject::Create("Spout");
    root->AddComponent<SpoutController>();
    return root;
}

GameObject* MakePipe() { return GameObject::Create("Pipe"); }

GameObject* MakeTapWall() {
    GameObject* wall = GameObject::Create("TapWall");
    wall->SetActive(false);
    return wall;
}

}  // namespace BoardTemplates
