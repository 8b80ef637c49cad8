#include "engine/ui/UiAutomation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
bool ReachesHandler(GameObject* go) {
    for (GameObject* at = go; at != nullptr; at = at->parentObject()) {
        for (auto& c : at->allComponents()) {
            if (auto* s = dynamic_cast<Selectable*>(c.get())) {
                if (s->isActiveAndEnabled()) return s->IsInteractable();
                continue;
            }
            bool handler = dynamic_cast<IPointerDownHandler*>(c.get()) != nullptr ||
                           dynamic_cast<IPointerClickHandler*>(c.get()) != nullptr;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (handler && (b == nullptr || b->isActiveAndEnabled())) return CanvasGroup::Of(at).interactable;
        }
    }
    return false;
}

void Walk(RectTransform& rt, const std::string& parentPath, std::vector<UiAutomation::Element>& out) {
    GameObject* go = rt.gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyRequested()) return;
    UiAutomation::Element e;
    e.name = go->GetName();
    e.path = parentPath.empty() ? e.name : parentPath + "/" + e.name;
    if (auto* t = go->GetComponent<Text>(); t != nullptr && t->enabled())
        e.text = t->text();
    else if (auto* f = go->GetComponent<InputField>())
        e.text = f->text();
    e.rect = rt.turnedScreenBounds();
    e.interactable = ReachesHandler(go);
    std::string path = e.path;
    out.push_back(std::move(e));
    for (auto* child : rt.children())
        if (auto* crt = dynamic_cast<RectTransform*>(child)) Walk(*crt, path, out);
}
}  // namespace

std::vector<UiAutomation::Element> UiAutomation::Elements() {
    std::vector<Element> out;
    for (auto* c : Canvas::AllCanvases()) {
        c->UpdateLayout();
        if (auto* rt = c->rectTransform()) Walk(*rt, "", out);
    }
    return out;
}

std::optional<UiAutomation::Element> UiAutomation::FindByName(std::string_view name, int index) {
    int seen = 0;
    for (auto& e : Elements())
        if (e.name == name && seen++ == index) return e;
    return std::nullopt;
}

std::optional<UiAutomation::Element> UiAutomation::FindByText(std::string_view text, int index) {
    int seen = 0;
    for (auto& e : Elements())
        if (e.text && e.text->find(text) != std::string::npos && seen++ == index) return e;
    return std::nullopt;
}

}  // namespace eng
