#pragma once
// The desktop window: SDL2 with a GL ES 3.0 context (vsync, resizable). It reports touches, mouse,
// keys and text as platform events, and switches SDL's text input for the UI's input fields.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GraphicsContext.h"
#include "engine/platform/PlatformEvents.h"

namespace eng {

struct WindowSettings {
    std::string title = "修车铺";
    int width = 1280;  // landscape, as the game is laid out
    int height = 720;
    bool resizable = true;
    bool vsync = true;
};

class SdlWindow final : public GraphicsContext, public PlatformEventSource {
public:
    // Null, with `error` set, when no window or GL ES 3 context can be made (no display, say).
    static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings, std::string* error = nullptr);
    ~SdlWindow() override;

    bool MakeCurrent() override;
    void Present() override;
    int drawableWidth() const override;
    int drawableHeight() const override;
    bool hasDefaultFramebuffer() const override { return true; }
    std::string description() const override { return info; }

    void PollEvents(std::vector<PlatformEvent>& out) override;
    void StartTextInput() override;
    void StopTextInput() override;
    void SetTextInputRect(float x, float y, float width, float height) override;
    float dpi() const override;

private:
    SdlWindow() = default;
    void Translate(const void* sdlEvent, std::vector<PlatformEvent>& out);
    vec2 ToPixels(int x, int y) const;
    void* window = nullptr;
    void* context = nullptr;
    std::string info;
};

}  // namespace eng
