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

void ADManager::ShowBox() {
    if (auto* ad = GameEntry::Ad()) ad->BaoXiang({""});
}

}  // namespace GameFramework
