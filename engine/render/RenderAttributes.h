#pragma once
// Private to the renderer: the vertex input locations every mesh and shader agree on.
namespace eng {

constexpr int ATTRIBUTE_POSITION = 0;
constexpr int ATTRIBUTE_NORMAL = 1;
constexpr int ATTRIBUTE_UV = 2;
constexpr int ATTRIBUTE_COLOR = 3;

}  // namespace eng
