#pragma once
// The one UI canvas that every screen and shared piece hangs under, found or made on first use.
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "game/core/Manager.h"

namespace Common::Managers {

class CanvasManager : public Manager {
public:
    void Init() override {}
    eng::Canvas* canvas();

    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 1024;

private:
    eng::Handle<eng::Canvas> mainCanvas;
};

}  // namespace Common::Managers
