/*
 * Builds the policy address on each click from a stored or default base and a form-encoded query,
 * then hands it to the device to open. Awake connects the click; the coroutine begun in Start
 * waits one frame and changes nothing.
 */
#include "game/prompts/PrivacyPolicyButton.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/core/OptionalManager.h"
#include "game/model/ConnectionInfoManager.h"

namespace Common::Managers {

void PrivacyPolicyButton::Awake() {
    if (auto* button = GetComponent<eng::Button>()) button->onClick.Add([this] { OnClick(); });
}

void PrivacyPolicyButton::Start() {
    StartCoroutine(WaitOneFrame());
}

eng::Task PrivacyPolicyButton::WaitOneFrame() {
    // Nothing stores a policy address yet; the wait keeps the place where one would be fetched.
    co_await eng::NextFrame{};
}

std::string PrivacyPolicyButton::downloadedUrl() const {
    std::string stored = eng::Prefs::Instance().GetString(PRIVACY_POLICY_URL_KEY, "");
    // An unset key and a stored empty text both read as empty, so both fall back.
    return stored.empty() ? defaultUrl : stored;
}

std::string PrivacyPolicyButton::ConstructURL() const {
    auto* info = OptionalManager<ConnectionInfoManager>();
    const std::string gameName = info != nullptr ? info->gameName : std::string();
    // The question mark is added unconditionally, so the base address must not carry a query of
    // its own.
    return downloadedUrl() + "?" +
           eng::Http::EncodeForm(
               {{"gamename", gameName}, {"gametitle", eng::Device::productName()}, {"platform", "android"}});
}

void PrivacyPolicyButton::OnClick() const {
    eng::Device::OpenURL(ConstructURL());
}

}  // namespace Common::Managers
