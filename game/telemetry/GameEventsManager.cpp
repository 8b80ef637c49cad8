/*
 * Keeps the listeners in a list that is never changed once published. Adding and removing swap in
 * an edited copy, while Propagate walks the snapshot it loaded, so a listener may itself add or
 * remove listeners, and a removed one can still be called from an older snapshot.
 */
#include "game/telemetry/GameEventsManager.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace Common {

namespace {
struct Entry {
    std::uint64_t token;
    GameEventsManager::Listener listener;
};
using List = std::vector<Entry>;

std::atomic<std::shared_ptr<const List>>& listeners() {
    static std::atomic<std::shared_ptr<const List>> list{std::make_shared<const List>()};
    return list;
}

// Replaces the list by edit(copy of it), retrying when another thread replaced it in between.
template <class Edit>
void Replace(Edit&& edit) {
    auto& current = listeners();
    std::shared_ptr<const List> seen = current.load();
    for (;;) {
        auto next = std::make_shared<List>(*seen);
        edit(*next);
        // On failure seen receives the current list, so the next round edits that one.
        if (current.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

std::atomic<std::uint64_t> nextToken{1};
}  // namespace

std::uint64_t GameEventsManager::AddListener(Listener listener) {
    const std::uint64_t token = nextToken.fetch_add(1);
    // The listener is copied, not moved, because a retry runs this edit again.
    Replace([&](List& list) { list.push_back({token, listener}); });
    return token;
}

void GameEventsManager::RemoveListener(std::uint64_t token) {
    Replace([&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.token == token; }); });
}

void GameEventsManager::Propagate(const GameEvent& ev) {
    const std::shared_ptr<const List> snapshot = listeners().load();
    for (const auto& entry : *snapshot) entry.listener(ev);
}

}  // namespace Common
