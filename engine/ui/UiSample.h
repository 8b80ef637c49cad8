#pragma once
// The UI toolkit's sample screen for developers: a scrolling list of 50 items with buttons, a
// single-line and a multi-line input field and an animated panel, in Chinese and Latin. Run it with
// `repairshop --ui-sample`; tests and the benchmark build the same screen.
#include <string>

namespace eng {

class GameObject;
class Transform;

class UiSample {
public:
    static constexpr const char* SCENE = "UISample";
    // Builds the sample under the canvas; items report their clicks in the "status" label.
    static GameObject* Build(Transform* canvas);
    // Registers the scene SCENE, which makes a canvas and the sample.
    static void RegisterScene();
};

}  // namespace eng
