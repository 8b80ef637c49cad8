#include "game/core/InjectTemplate.h"

#include "engine/core/GameObject.h"

eng::GameObject* InjectTemplate::injectedInstance() {
    Refresh();
    return m_injectedInstance.Get();
}

void InjectTemplate::Refresh() {
    if (injectTemplate == m_injectedTemplate) return;
    if (auto* old = m_injectedInstance.Get()) eng::Object::Destroy(old);
    m_injectedInstance.Reset();
    m_injectedTemplate = nullptr;
    if (!injectTemplate) return;
    m_injectedTemplate = injectTemplate;
    // Scenes are built in code and never saved, so the copy needs no "not saved" marking.
    m_injectedInstance = injectTemplate->Instantiate(transform());
}

void InjectTemplate::OnDestroy() {
    if (auto* copy = m_injectedInstance.Get()) eng::Object::Destroy(copy);
    m_injectedInstance.Reset();
    m_injectedTemplate = nullptr;
}
