#pragma once
// A loaded scene, by value: a handle into the scene manager that reads as invalid once unloaded.
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : id(handle) {}

    int handle() const { return id; }
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    int buildIndex() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.id == b.id; }

private:
    int id = 0;
};

}  // namespace eng
