#pragma once
// Holds the authored pattern pictures; nothing reads them yet, they stay for the skins to come.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/core/Manager.h"

namespace Common::Managers {

class PatternsManager : public Manager {
public:
    std::vector<std::shared_ptr<eng::Sprite>> patternSprites;

    void Init() override {}
};

}  // namespace Common::Managers
