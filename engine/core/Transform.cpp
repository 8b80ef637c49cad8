/*
 * Stores each object's pose relative to its parent and works out the world pose on demand. Setters
 * write local values and call MarkDirty, which reaches the whole subtree; the next
 * localToWorldMatrix call rebuilds the cached matrix from the parent's. A transform without a
 * parent is a root, and its place among its siblings is kept in the scene's root list instead of a
 * child list. SetParent moves a subtree between these lists and carries scene and active state
 * along.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return childList[static_cast<std::size_t>(index)];
}

// A root without a scene counts as its own only sibling, which gives SetAsLastSibling index 0.
std::size_t Transform::siblingCount() const {
    if (parentTransform != nullptr) return parentTransform->childList.size();
    auto* s = gameObject()->runtime().FindScene(gameObject()->sceneHandle());
    return s == nullptr ? 1 : s->roots.size();
}

int Transform::GetSiblingIndex() const {
    if (parentTransform != nullptr) {
        auto& list = parentTransform->childList;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    auto* s = gameObject()->runtime().FindScene(gameObject()->sceneHandle());
    if (s == nullptr) return 0;
    return static_cast<int>(std::find(s->roots.begin(), s->roots.end(), gameObject()) - s->roots.begin());
}

namespace {
// The item is taken out before the index is clamped and used, so index means the place in the
// finished list: moving A to 1 in A, B, C gives B, A, C, and 9 puts it last.
template <class T>
void MoveTo(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parentTransform != nullptr) {
        MoveTo(parentTransform->childList, this, index);
    } else if (auto* s = gameObject()->runtime().FindScene(gameObject()->sceneHandle())) {
        MoveTo(s->roots, gameObject(), index);
    }
    gameObject()->runtime().NoteHierarchyChange();
    OnHierarchyChanged();
}

// Goes down one level per name and takes the first match in sibling order. It does not go back:
// with two children named A, "A/B" looks only under the first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (auto* child : at->childList)
            if (child->gameObject()->GetName() == part) {
                next = child;
                break;
            }
        at = next;
    }
    // An empty path never leaves this transform and gives null, not the transform itself.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform != nullptr) t = t->parentTransform;
    return t;
}

// A transform counts as a child of itself; SetParent relies on this to refuse itself as parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t != nullptr; t = t->parentTransform)
        if (t == other) return true;
    return false;
}

// Leaves the transform in no list at all, so the caller must add it to a child list or the roots
// next.
void Transform::DetachFromParent() {
    if (parentTransform != nullptr) {
        std::erase(parentTransform->childList, this);
        parentTransform = nullptr;
    } else {
        gameObject()->runtime().RemoveRoot(gameObject());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Log::Error("Cannot make '" + gameObject()->GetName() + "' a child of its own descendant.");
        return;
    }
    // The world pose has to be read while the old parent is still linked; afterwards it would be
    // computed through the new one.
    vec3 worldPos = position();
    quat worldRot = rotation();
    vec3 worldScale = lossyScale();
    GameObject* go = gameObject();
    Runtime& r = go->runtime();
    r.NoteHierarchyChange();
    DetachFromParent();
    if (newParent != nullptr) {
        parentTransform = newParent;
        newParent->childList.push_back(this);
        int scene = newParent->gameObject()->sceneHandle();
        // The whole subtree takes over the new parent's scene, as each object stores its own scene
        // handle.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->scene = scene;
            for (auto* c : t->childList) stack.push_back(c);
        }
    } else {
        r.MoveRootToScene(go, go->sceneHandle());
    }
    if (worldPositionStays) {
        if (parentTransform != nullptr) {
            localPos = parentTransform->InverseTransformPoint(worldPos);
            localRot = glm::normalize(glm::inverse(parentTransform->rotation()) * worldRot);
            // Scale is divided per axis: world scale 6 under a parent scale of 2 gives local 3. A
            // parent scale of 0 gives 0 rather than a division by zero.
            vec3 ps = parentTransform->lossyScale();
            localScl = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                        ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPos = worldPos;
            localRot = worldRot;
            localScl = worldScale;
        }
    }
    // Needed even when the local values were kept, because the same local pose now means another
    // world pose.
    MarkDirty();
    bool parentActive = parentTransform == nullptr || parentTransform->gameObject()->activeInHierarchy();
    // Read before the refresh, so that the tree is activated or deactivated only when the move
    // really changed its state.
    bool was = go->activeInHierarchy();
    go->RefreshActiveInHierarchy(parentActive);
    if (was != go->activeInHierarchy()) {
        if (go->activeInHierarchy())
            r.ActivateTree(go);
        else
            r.DeactivateTree(go);
    }
}

// Goes on through children that are already dirty, since each change must raise their version too.
void Transform::MarkDirty() {
    worldDirty = true;
    ++version;
    hasChanged = true;
    OnHierarchyChanged();
    for (auto* c : childList) c->MarkDirty();
}

void Transform::SetLocalPosition(const vec3& p) {
    localPos = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const quat& q) {
    // Normalized so that rounding errors do not build up over repeated rotations.
    localRot = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const vec3& s) {
    localScl = s;
    MarkDirty();
}

// Applies scale, then rotation, then translation, then the parent's matrix. A local x of 1 under
// an unrotated parent at x 10 with scale 2 ends at world x 12.
const mat4& Transform::localToWorldMatrix() const {
    if (worldDirty) {
        mat4 local =
            glm::translate(mat4(1), localPos) * glm::mat4_cast(localRot) * glm::scale(mat4(1), localScl);
        world = parentTransform != nullptr ? parentTransform->localToWorldMatrix() * local : local;
        worldDirty = false;
    }
    return world;
}

mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

vec3 Transform::position() const {
    return vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const vec3& p) {
    localPos = parentTransform != nullptr ? parentTransform->InverseTransformPoint(p) : p;
    MarkDirty();
}

// Multiplies the rotations up the chain instead of reading the matrix, where scale would be mixed
// in.
quat Transform::rotation() const {
    return parentTransform != nullptr ? glm::normalize(parentTransform->rotation() * localRot) : localRot;
}

void Transform::SetRotation(const quat& q) {
    localRot = parentTransform != nullptr ? glm::normalize(glm::inverse(parentTransform->rotation()) * q)
                                          : glm::normalize(q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const vec3& p, const quat& q) {
    localPos = parentTransform != nullptr ? parentTransform->InverseTransformPoint(p) : p;
    localRot = parentTransform != nullptr ? glm::normalize(glm::inverse(parentTransform->rotation()) * q)
                                          : glm::normalize(q);
    // One call after both values, so versions rise and hooks run once rather than twice.
    MarkDirty();
}

vec3 Transform::lossyScale() const {
    return parentTransform != nullptr ? parentTransform->lossyScale() * localScl : localScl;
}

vec3 Transform::TransformPoint(const vec3& p) const {
    return vec3(localToWorldMatrix() * vec4(p, 1));
}
vec3 Transform::InverseTransformPoint(const vec3& p) const {
    return vec3(worldToLocalMatrix() * vec4(p, 1));
}
vec3 Transform::InverseTransformDirection(const vec3& d) const {
    return glm::inverse(rotation()) * d;
}
// The 0 in w drops the translation but keeps the scale, unlike TransformDirection, which only
// rotates.
vec3 Transform::TransformVector(const vec3& v) const {
    return vec3(localToWorldMatrix() * vec4(v, 0));
}

// In Self space the delta follows the object's own axes, but its length is not scaled.
void Transform::Translate(const vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const vec3& eulerDegrees, Space space) {
    quat q = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRot * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const vec3& axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRot * AngleAxis(degrees, axis));
    else
        SetRotation(AngleAxis(degrees, axis) * rotation());
}

// Turns the offset from the point and the object itself by the same rotation: at x 3, half a turn
// about the y axis through x 1 ends at x -1.
void Transform::RotateAround(const vec3& point, const vec3& axis, float degrees) {
    quat q = AngleAxis(degrees, axis);
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const vec3& target, const vec3& worldUp) {
    vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-7f) return;
    SetRotation(LookRotation(dir, worldUp));
}

}  // namespace eng
