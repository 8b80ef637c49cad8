/*
 * Builds a countdown panel on a canvas of its own and removes it when time runs out or the close
 * button is pressed. Show closes any earlier overlay, creates the new one and records it in a
 * shared handle that current reads. Update counts down and, at zero, closes the overlay before
 * running the callback of a rewarded video. Close drops the callback, so ending early pays
 * nothing.
 */
#include "game/platform/DesktopAdOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"
#include "game/localization/TranslationsHelper.h"

namespace GameFramework {

namespace {
// One handle for the whole program; it keeps at most one overlay on record.
eng::Handle<DesktopAdOverlay>& Shown() {
    static eng::Handle<DesktopAdOverlay> shown;
    return shown;
}
const eng::vec4 kShade{0.04f, 0.05f, 0.07f, 0.94f};
const eng::vec4 kPanel{0.97f, 0.95f, 0.91f, 1};
const eng::vec4 kAccent{0.82f, 0.855f, 0.506f, 1};
const eng::vec4 kText{0.134f, 0.134f, 0.134f, 1};

std::string Text(const char* key, const char* defaultText) {
    return Common::Localization::TranslationsHelper::Text(key, defaultText);
}
}  // namespace

DesktopAdOverlay* DesktopAdOverlay::current() {
    return Shown().Get();
}

DesktopAdOverlay* DesktopAdOverlay::Show(Kind kind, std::function<void()> onWatched) {
    // Closing the old overlay first discards its callback and clears the record before the new one
    // is stored.
    if (auto* old = current()) old->Close();
    // A canvas of its own, drawn and hit above the game's.
    eng::GameObject* canvas = eng::ui::CreateCanvas("AdOverlayCanvas");
    canvas->GetComponent<eng::Canvas>()->sortingOrder = 1000;
    // The canvas survives a scene change, so the countdown and its callback are not lost with the
    // scene.
    eng::SceneManager::DontDestroyOnLoad(canvas);
    auto* overlay = canvas->AddComponent<DesktopAdOverlay>();
    overlay->shownKind = kind;
    overlay->remaining = kind == Kind::RewardedVideo ? REWARDED_SECONDS : INTERSTITIAL_SECONDS;
    overlay->onWatched = std::move(onWatched);
    bool rewarded = kind == Kind::RewardedVideo;
    eng::Text* countdownText = nullptr;
    using eng::UiNode;
    UiNode("AdOverlay")
        .Stretch()
        .Panel(kShade)
        .Child(
            UiNode("AdPanel")
                .Anchor({0.5f, 0.5f})
                .Size(820, 460)
                .Panel(kPanel)
                .Child(UiNode("AdTitle")
                           .Anchor({0, 1}, {1, 1})
                           .Pivot({0.5f, 1})
                           .Pos(0, -40)
                           .Size(-60, 110)
                           .Label(rewarded ? Text("ad.rewarded.title", "奖励视频") : Text("ad.title", "广告"),
                                  64, kText))
                .Child(UiNode("AdCountdown")
                           .Anchor({0.5f, 0.5f})
                           .Pos(0, 0)
                           .Size(740, 120)
                           .Label("", 44, kText)
                           .Ref(countdownText)))
        .Child(
            UiNode("adCloseButton")
                .Anchor({1, 1})
                .Pivot({1, 1})
                .Pos(-30, -30)
                .Size(220, 130)
                .Panel(kAccent)
                .Button([h = eng::Handle<DesktopAdOverlay>(overlay)] {
                    // The button holds a handle, so a press after the overlay is gone does
                    // nothing.
                    if (auto* o = h.Get()) o->Close();
                })
                .Child(UiNode("Text").Stretch().Label(Text("button.close", "关闭"), 44, kText).NoRaycast()))
        .Build(canvas->transform());
    // Ref fills countdownText while Build runs, so the pointer can be stored only after it.
    // ShowCountdown then replaces the empty label at once, without waiting for the first Update.
    overlay->countdown = countdownText;
    overlay->ShowCountdown();
    Shown() = overlay;
    return overlay;
}

void DesktopAdOverlay::ShowCountdown() {
    auto* text = countdown.Get();
    if (text == nullptr) return;
    // Rounded up, so the count does not show 0 while time is left: 2.2 seconds reads as 3 and 0.4
    // as 1.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining)));
    text->SetText(eng::FormatIndexed(shownKind == Kind::RewardedVideo
                                         ? Text("ad.rewarded.countdown", "看完视频即可获得奖励 · {0} 秒")
                                         : Text("ad.countdown", "广告将在 {0} 秒后关闭"),
                                     {seconds}));
}

void DesktopAdOverlay::Update() {
    // After Close has asked for destruction, a further Update must not count down or close again.
    if (IsDestroyRequested()) return;
    // Real time: the game's clock may be stopped under an advert.
    remaining -= eng::Time::unscaledDeltaTime();
    if (remaining > 0) {
        ShowCountdown();
        return;
    }
    // The callback is moved out first because Close clears the member. For an interstitial it is
    // dropped, even if one was given.
    auto watched = shownKind == Kind::RewardedVideo ? std::move(onWatched) : nullptr;
    onWatched = nullptr;
    Close();
    // Runs last, from a local copy, so the callback may itself show a new overlay without this one
    // closing it.
    if (watched) watched();
}

void DesktopAdOverlay::Close() {
    onWatched = nullptr;
    // An overlay that is no longer the recorded one must not clear its successor's entry.
    if (Shown().Get() == this) Shown().Reset();
    // The component sits on the canvas object, so this removes the whole panel with it.
    eng::Object::Destroy(gameObject());
}

}  // namespace GameFramework
