#pragma once
// A runtime with a scaled canvas and an event system, and touches fed through the real input step.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace eng::test {

class UiTestScene : public ::testing::Test {
protected:
    explicit UiTestScene(int width = 1280, int height = 1024) {
        Screen::SetResolution(width, height);
        Input::Reset();
        canvas = ui::CreateCanvas();
        runtime.Iterate();
    }
    ~UiTestScene() override { Input::Reset(); }

    RectTransform* canvasRect() const { return canvas->transformAs<RectTransform>(); }
    GameObject* Build(const UiNode& node) {
        GameObject* go = node.Build(canvas->transform());
        runtime.Iterate();
        return go;
    }
    // One frame in which these touches happen (queued, then the input step, then the frame).
    void Frame() {
        std::vector<PlatformEvent> none;
        Input::ProcessEvents(none, static_cast<float>(Time::realtimeSinceStartupAsDouble()));
        runtime.Iterate();
    }
    void Touch(int finger, TouchPhase phase, vec2 at) {
        Input::InjectTouch(finger, phase, at);
        Frame();
    }
    void Tap(vec2 at, int finger = 0) {
        Touch(finger, TouchPhase::Began, at);
        Touch(finger, TouchPhase::Ended, at);
    }
    static vec2 Centre(GameObject* go) { return go->transformAs<RectTransform>()->screenRect().center(); }

    Runtime runtime;
    GameObject* canvas = nullptr;
};

}  // namespace eng::test
