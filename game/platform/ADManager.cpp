/*
 * Forwards static advert calls to the registered AdComponent; without one, the show calls do
 * nothing and IsAdShowing answers false.
 */
#include "game/platform/ADManager.h"

#include "game/platform/AdComponent.h"
#include "game/platform/GameEntry.h"

namespace GameFramework {

void ADManager::ShowWhiteAd() {
    if (auto* ad = GameEntry::Ad()) ad->ShowInterstitialAd({});
}

void ADManager::ShowBlackAd() {
    if (auto* ad = GameEntry::Ad()) ad->ShowInterstitialAd({});
}

bool ADManager::IsAdShowing() {
    auto* ad = GameEntry::Ad();
    // The platform object is tested too, since it is null until AdComponent::Awake has made it.
    return ad != nullptr && ad->CurrentGamePlatform() != nullptr && ad->CurrentGamePlatform()->IsAdShowing();
}

void ADManager::ShowBox() {
    if (auto* ad = GameEntry::Ad()) ad->BaoXiang({""});
}

}  // namespace GameFramework
