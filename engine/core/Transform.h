#pragma once
// Position, rotation and scale of a scene object in the hierarchy. Children are kept in sibling order
// (later siblings draw on top in the UI). World values are cached and recomputed when a local value of
// the transform or one of its parents changes.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    Transform* parent() const { return parentTransform; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(childList.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return childList; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblingCount()) - 1); }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    const vec3& localPosition() const { return localPos; }
    void SetLocalPosition(const vec3& p);
    const quat& localRotation() const { return localRot; }
    void SetLocalRotation(const quat& q);
    const vec3& localScale() const { return localScl; }
    void SetLocalScale(const vec3& s);
    vec3 localEulerAngles() const { return ToEuler(localRot); }
    void SetLocalEulerAngles(const vec3& e) { SetLocalRotation(Euler(e)); }

    vec3 position() const;
    void SetPosition(const vec3& p);
    quat rotation() const;
    void SetRotation(const quat& q);
    vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const vec3& e) { SetRotation(Euler(e)); }
    void SetPositionAndRotation(const vec3& p, const quat& q);
    vec3 lossyScale() const;

    vec3 forward() const { return rotation() * VEC_FORWARD; }
    vec3 right() const { return rotation() * VEC_RIGHT; }
    vec3 up() const { return rotation() * VEC_UP; }

    const mat4& localToWorldMatrix() const;
    mat4 worldToLocalMatrix() const;
    vec3 TransformPoint(const vec3& p) const;
    vec3 InverseTransformPoint(const vec3& p) const;
    vec3 TransformDirection(const vec3& d) const { return rotation() * d; }
    vec3 InverseTransformDirection(const vec3& d) const;
    vec3 TransformVector(const vec3& v) const;

    void Translate(const vec3& delta, Space space = Space::Self);
    void Rotate(const vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const vec3& point, const vec3& axis, float degrees);
    void LookAt(const vec3& target, const vec3& worldUp = VEC_UP);

    // Counts every change of this transform's world pose; colliders and renderers compare it.
    std::uint64_t worldVersion() const { return version; }
    bool hasChanged = false;

protected:
    // Called after this transform's or a parent's pose, parent or sibling order changed.
    virtual void OnHierarchyChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    std::size_t siblingCount() const;
    void MarkDirty();
    void DetachFromParent();

    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    vec3 localPos{0};
    quat localRot{1, 0, 0, 0};
    vec3 localScl{1};
    mutable mat4 world{1};
    mutable bool worldDirty = true;
    std::uint64_t version = 0;
};

}  // namespace eng
