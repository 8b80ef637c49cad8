#pragma once
// A box of `size` around `center`, both in the object's space (scaled with the object).
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    vec3 center() const { return boxCenter; }
    void SetCenter(const vec3& c);
    vec3 size() const { return boxSize; }
    void SetSize(const vec3& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape() override;
    vec3 shapeCenter() const override { return boxCenter; }

private:
    vec3 boxCenter{0};
    vec3 boxSize{1};
};

}  // namespace eng
