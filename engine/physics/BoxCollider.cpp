#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"

namespace eng {

void BoxCollider::SetCenter(const vec3& c) {
    boxCenter = c;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const vec3& s) {
    boxSize = s;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape() {
    const vec3 half = glm::max(glm::abs(boxSize) * 0.5f, vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // The margin lies inside a box's extents; keep it small so thin boxes keep their shape.
    shape->setMargin(std::min(0.01f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

}  // namespace eng
