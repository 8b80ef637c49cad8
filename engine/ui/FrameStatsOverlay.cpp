/*
 * Builds a small text plate on a canvas of its own and rewrites its line in each LateUpdate.
 * Install makes the objects, marks the root to outlive scene loads and remembers the component in
 * a file-level pointer. LateUpdate counts frames against real time and combines that average with
 * the renderer's figures for its last frame.
 */
#include "engine/ui/FrameStatsOverlay.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
FrameStatsOverlay* installed = nullptr;
}

FrameStatsOverlay* FrameStatsOverlay::Install() {
    if (installed != nullptr && !installed->IsDestroyRequested()) return installed;
    GameObject* root = GameObject::Create<RectTransform>("FrameStats");
    // Above every screen's canvas; in screen pixels, unscaled.
    root->AddComponent<Canvas>()->sortingOrder = 1 << 20;
    GameObject* plate = GameObject::Create<RectTransform>("FrameStatsPlate", root->transform());
    auto* rect = plate->transformAs<RectTransform>();
    // Anchors and pivot share the top-left corner, so the offset (4, -4) moves the plate 4 units
    // right and 4 down from it.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({4, -4});
    rect->SetSizeDelta({360, 26});
    auto* back = plate->AddComponent<Image>();
    back->color = vec4(0, 0, 0, 0.6f);
    back->raycastTarget = false;
    auto* text = plate->AddComponent<Text>();
    text->fontSize = 16;
    text->color = vec4(1);
    text->alignment = TextAnchor::MiddleLeft;
    text->raycastTarget = false;
    SceneManager::DontDestroyOnLoad(root);
    installed = root->AddComponent<FrameStatsOverlay>();
    installed->label = Handle<Text>(text);
    return installed;
}

void FrameStatsOverlay::LateUpdate() {
    double now = Time::realtimeSinceStartupAsDouble();
    // A negative start means that no window has begun yet; the first call opens one.
    if (windowStart < 0) windowStart = now;
    ++framesInWindow;
    // The average changes only when a window closes, which keeps the number readable: 30 frames in
    // 0.5 s give 500 / 30 = 16.7 ms. Until the first window closes, 0.0 is shown.
    if (now - windowStart >= 0.5) {
        shownMilliseconds = (now - windowStart) * 1000.0 / framesInWindow;
        windowStart = now;
        framesInWindow = 0;
    }
    Text* text = label.Get();
    Renderer* renderer = Renderer::Current();
    if (text == nullptr || renderer == nullptr) return;
    const RenderStats& st = renderer->lastFrameStats();
    char line[128];
    std::snprintf(line, sizeof line, " %.1f ms  渲染 %.1f ms  3D %d  UI %d", shownMilliseconds,
                  st.cpuMilliseconds, st.drawCalls, st.overlayDrawCalls);
    text->SetText(line);
}

}  // namespace eng
