#pragma once
// Makes the cross-promotion icon from the "UI/CrosspromoIcon" template under the canvas: header text,
// close button, the campaign's picture, a side of 17 % of the screen's longer side, placed at a screen
// fraction and nudged until it lies on screen.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Canvas;
class GameObject;
class Texture2D;
}  // namespace eng

namespace KorCommon::Crosspromo {

class CrosspromoIconCreator {
public:
    static constexpr float ICON_PERCENT_SIZE = 0.17f;
    static constexpr const char* ICON_TEMPLATE = "UI/CrosspromoIcon";

    // Null (and nothing on screen) when the template is missing.
    eng::GameObject* CreateIcon(eng::Canvas* canvas, eng::vec2 percentPos,
                                std::shared_ptr<eng::Texture2D> texture, const std::string& headerText,
                                bool xButtonEnabled, std::function<void()> onClick,
                                std::function<void()> onClose);
    void DestroyIcon();

    eng::Handle<eng::GameObject> spawnedIconGO;
};

}  // namespace KorCommon::Crosspromo
