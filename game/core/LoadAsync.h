#pragma once
// Runs one callback once a condition holds (scene operations done, a predicate true), checked once a
// frame. A new wait replaces a pending one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "game/core/BehaviourSingleton.h"

class LoadAsync : public Common::BehaviourSingleton<LoadAsync> {
public:
    using Callback = std::function<void()>;
    using Predicate = std::function<bool()>;

    // An absent operation never counts as done.
    void Load(std::shared_ptr<eng::AsyncOperation> async, Callback doAfter);
    // Every operation done; absent entries never count as done, an empty list is done at once.
    void Load(Callback doAfter, std::vector<std::shared_ptr<eng::AsyncOperation>> async);
    void Load(Predicate isDone, Callback doAfter);
    // Shows the loading screen for its fixed time, then replaces it with T (defined with LoadLevelState).
    template <class T>
    void Load();

    bool pending() const { return static_cast<bool>(isOperationDone); }

protected:
    void Update() override;

private:
    Predicate isOperationDone;
    Callback doAfter;
};
