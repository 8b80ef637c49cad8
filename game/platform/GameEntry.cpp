/*
 * Keeps a program-wide list of framework components, which enter it in Awake and leave it in
 * OnDestroy. The list holds handles and owns nothing. Ad and Receiver are shortcuts for the rest
 * of the layer, and both can return null.
 */
#include "game/platform/GameEntry.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/platform/AdComponent.h"
#include "game/platform/NativeMsgReceiver.h"

namespace GameFramework {

std::vector<eng::Handle<GameFrameworkComponent>>& GameEntry::registry() {
    static std::vector<eng::Handle<GameFrameworkComponent>> components;
    return components;
}

void GameEntry::Register(GameFrameworkComponent* component) {
    auto& list = registry();
    // Dead handles go first, because the loop below dereferences every entry that remains.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& h) { return !h; }), list.end());
    for (auto& h : list)
        if (typeid(*h.Get()) == typeid(*component)) return;
    list.emplace_back(component);
}

void GameEntry::Unregister(GameFrameworkComponent* component) {
    auto& list = registry();
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& h) { return !h || h.Get() == component; }),
               list.end());
}

AdComponent* GameEntry::Ad() {
    return GetComponent<AdComponent>();
}

NativeMsgReceiver* GameEntry::Receiver() {
    if (auto* ad = Ad())
        if (auto* r = ad->NativeMsgReceiver()) return r;
    // Reached when there is no ad component or it has no live receiver, for instance before its
    // Awake has finished.
    return eng::FindObjectOfType<NativeMsgReceiver>(true);
}

void GameEntry::Start() {
    eng::SceneManager::DontDestroyOnLoad(gameObject());
    transform()->SetAsLastSibling();
}

void GameFrameworkComponent::Awake() {
    GameEntry::Register(this);
}

void GameFrameworkComponent::OnDestroy() {
    GameEntry::Unregister(this);
}

}  // namespace GameFramework
