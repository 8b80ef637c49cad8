/*
 * Find asks the installed provider for a view and falls back to the renderer's main camera when
 * none is set. A provider may itself return no view, and then the fallback is not tried.
 */
#include "game/audio/common/MainCameraView.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Common::Audio {

namespace {
// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
MainCameraView::Provider& CurrentProvider() {
    static MainCameraView::Provider provider;
    return provider;
}

std::optional<MainCameraView> FromRendererMainCamera() {
    eng::Camera* cam = eng::Camera::main();
    if (cam == nullptr) return std::nullopt;
    std::optional<MainCameraView> view(std::in_place);
    view->position = cam->transform()->position();
    view->screenWidth = static_cast<float>(cam->pixelWidth());
    // The callback can outlive the camera, so it holds a handle rather than the raw pointer and
    // returns a zero point once the camera is gone.
    eng::Handle<eng::Camera> handle = cam;
    view->worldToScreenPoint = [handle](const eng::vec3& p) {
        return handle ? handle->WorldToScreenPoint(p) : eng::vec3(0);
    };
    return view;
}
}  // namespace

std::optional<MainCameraView> MainCameraView::Find() {
    auto& provider = CurrentProvider();
    return provider ? provider() : FromRendererMainCamera();
}

void MainCameraView::SetProvider(Provider provider) {
    CurrentProvider() = std::move(provider);
}

}  // namespace Common::Audio
