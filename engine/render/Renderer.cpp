#include "engine/render/Renderer.h"

#include "engine/render/GlCommon.h"
#include "engine/render/OverlayPasses.h"
#include "engine/render/Texture2D.h"

namespace eng {

struct Renderer::Impl {};

namespace {
Renderer* currentRenderer = nullptr;
}

Renderer::Renderer(GraphicsContext* c) : context(c), impl(std::make_unique<Impl>()) {
    currentRenderer = this;
}

Renderer::~Renderer() {
    if (currentRenderer == this) currentRenderer = nullptr;
}

Renderer* Renderer::Current() {
    return currentRenderer;
}

void Renderer::Render() {}

bool Renderer::RenderCamera(Camera&) {
    return false;
}

std::shared_ptr<Texture2D> Renderer::CaptureScreen() {
    return nullptr;
}

bool Renderer::SaveScreenshot(const std::string&, std::string* error) {
    if (error) *error = "no GL";
    return false;
}

}  // namespace eng
