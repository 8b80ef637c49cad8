#pragma once
// The desktop's stand-in for the store's video and interstitial adverts: a full-screen panel above
// every screen. A rewarded video counts down a few seconds and then reports that it was watched; its
// close button forfeits the reward. An interstitial can be closed at once and closes itself after a
// few seconds.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace GameFramework {

class DesktopAdOverlay : public eng::Behaviour {
public:
    enum class Kind { RewardedVideo, Interstitial };
    static constexpr float REWARDED_SECONDS = 3.0f;
    static constexpr float INTERSTITIAL_SECONDS = 5.0f;

    // Shows an overlay (replacing one already shown, which then pays nothing). `onWatched` runs once a
    // rewarded video has played to its end.
    static DesktopAdOverlay* Show(Kind kind, std::function<void()> onWatched = nullptr);
    static DesktopAdOverlay* current();

    Kind kind() const { return shownKind; }
    float secondsLeft() const { return remaining; }
    // The close button: ends the overlay without a reward.
    void Close();

protected:
    void Update() override;

private:
    void ShowCountdown();

    Kind shownKind = Kind::Interstitial;
    float remaining = 0;
    std::function<void()> onWatched;
    eng::Handle<eng::Text> countdown;
};

}  // namespace GameFramework
