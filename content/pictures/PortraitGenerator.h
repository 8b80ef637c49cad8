#pragma once
// Customer faces drawn by our own code: varied skin tones, hair, ages, glasses, hats and beards, the
// same face for the same index on every run.
#include <memory>

namespace eng {
class Texture2D;
}

namespace content {

class PortraitGenerator {
public:
    static constexpr int SIZE = 128;
    static std::shared_ptr<eng::Texture2D> Draw(int index);
};

}  // namespace content
