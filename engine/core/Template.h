#pragma once
// An object template: a builder that returns a fresh object tree with every reference inside it wired.
// Instantiating runs the builder; the hooks of the new components run once the whole tree exists and
// is placed under its parent.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class GameObject;
class Transform;

class Template {
public:
    using Builder = std::function<GameObject*()>;
    Template(std::string name, Builder builder) : templateName(std::move(name)), build(std::move(builder)) {}

    const std::string& name() const { return templateName; }
    // worldPositionStays=false keeps the template's local layout under the parent.
    GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;

private:
    std::string templateName;
    Builder build;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline GameObject* Instantiate(const TemplatePtr& t, Transform* parent = nullptr) {
    return t ? t->Instantiate(parent) : nullptr;
}

}  // namespace eng
