#pragma once
// Keeps a live copy of a template as a child of its object, rebuilt when the template is swapped.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

class InjectTemplate : public eng::Behaviour {
public:
    eng::TemplatePtr injectTemplate;
    eng::GameObject* injectedInstance();

protected:
    void Start() override { Refresh(); }
    void OnDestroy() override;

private:
    void Refresh();
    eng::TemplatePtr m_injectedTemplate;
    eng::Handle<eng::GameObject> m_injectedInstance;
};
