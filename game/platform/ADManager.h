#pragma once
// The advert calls the game makes through the publisher layer: interstitials (at the end of a job) and
// the reward box. This is the whole interface between the game's screens and the native bridge for
// adverts; the ad networks and their gating rules sit elsewhere and do not call it.
namespace GameFramework {

class ADManager {
public:
    static void ShowWhiteAd();
    static void ShowBlackAd();
    static void ShowBox();
    static bool IsAdShowing();
};

}  // namespace GameFramework
