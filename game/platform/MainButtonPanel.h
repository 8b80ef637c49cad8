#pragma once
// The publisher layer's button row: privacy policy, customer service, more games and data clean-up.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace GameFramework {

class MainButtonPanel : public eng::Behaviour {
public:
    eng::Handle<eng::Button> PrivacyBtn;
    eng::Handle<eng::Button> ContactUsBtn;
    eng::Handle<eng::Button> MoreGameBtn;
    eng::Handle<eng::Button> LogoutBtn;

protected:
    void Awake() override;
};

}  // namespace GameFramework
