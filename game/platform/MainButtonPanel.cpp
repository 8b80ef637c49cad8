/*
 * Wires four buttons to the ad component's methods through one helper that takes a member pointer,
 * so each click makes its call with an empty argument list.
 */
#include "game/platform/MainButtonPanel.h"

#include "game/platform/AdComponent.h"
#include "game/platform/GameEntry.h"

namespace GameFramework {

void MainButtonPanel::Awake() {
    auto bind = [](eng::Handle<eng::Button>& button, bool (AdComponent::*call)(const Args&)) {
        auto* b = button.Get();
        if (b == nullptr) return;
        b->onClick.Clear();
        b->onClick.Add([call] {
            // Looked up at click time, so a click without an ad component does nothing.
            if (auto* ad = GameEntry::Ad()) (ad->*call)({});
        });
    };
    bind(PrivacyBtn, &AdComponent::PrivacyPolicy);
    bind(ContactUsBtn, &AdComponent::ContactCustomerService);
    bind(MoreGameBtn, &AdComponent::MoreWonderful);
    bind(LogoutBtn, &AdComponent::CleanPackageData);
}

}  // namespace GameFramework
