/*
 * Maintains a tree of transforms and converts between local and world values by walking the parent
 * links. A point is scaled, turned about z and moved at each level up to the root, and the inverse
 * undoes this from the root down. Each link is stored twice, as the child's parent_ and in the
 * parent's children_, and both must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

// The index counts after removal: moving A to 2 in A, B, C leaves B, C and then gives B, C, A.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}
// The oversized index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Hanging a transform under itself or a descendant would close a loop, and the walks up the
    // parents would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values depend on the old parent, so they are taken before detaching.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A child lives in its parent's scene, so that it goes when that scene goes.
        owner_->MoveTreeToScene(parent_->owner_->scene());
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scale of 4 gives a local 0.5; on an axis where the
        // parent's scale is 0, the world scale is kept as the local one.
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
    }
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 scaled{p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
    Vec3 local = RotateZ(scaled, localEuler_.z) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 r = RotateZ(inParent - localPosition_, -localEuler_.z);
    // An axis scaled to 0 cannot be undone, so its coordinate becomes 0.
    auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safe(r.x, localScale_.x), safe(r.y, localScale_.y), safe(r.z, localScale_.z)};
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (Transform* t = parent_; t; t = t->parent_) e.z += t->localEuler_.z;
    // Brings z into 0 to 360: 350 under a parent at 20 gives 10, and -30 gives 330. Only z adds up
    // over the parents; x and y stay local.
    e.z = std::fmod(e.z, 360.0f);
    if (e.z < 0) e.z += 360.0f;
    return e;
}

void Transform::setEulerAngles(Vec3 world) {
    float parentZ = 0;
    for (Transform* t = parent_; t; t = t->parent_) parentZ += t->localEuler_.z;
    // A world z of 90 under parents totalling 30 is stored as 60.
    localEuler_ = {world.x, world.y, world.z - parentZ};
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_) s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

void Transform::RotateAround(Vec3 worldPoint, float degrees) {
    Vec3 p = position();
    Vec3 rotated = RotateZ(p - worldPoint, degrees) + worldPoint;
    setPosition(rotated);
    // Turning the object by the same angle keeps its side towards the point unchanged.
    localEuler_.z += degrees;
}

}  // namespace engine
