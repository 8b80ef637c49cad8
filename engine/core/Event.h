#pragma once
// A list of callbacks with removal tokens. Listeners added or removed while the event is being invoked
// take effect from the next invocation; a listener removed during an invocation is not called after that.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    std::uint64_t Add(Callback callback) {
        auto token = nextToken++;
        entries.push_back(std::make_shared<Entry>(Entry{token, std::move(callback), true}));
        return token;
    }
    void Remove(std::uint64_t token) {
        for (auto& e : entries)
            if (e->token == token) e->live = false;
        std::erase_if(entries, [&](const auto& e) { return e->token == token; });
    }
    void Clear() {
        for (auto& e : entries) e->live = false;
        entries.clear();
    }
    bool Empty() const { return entries.empty(); }
    std::size_t Count() const { return entries.size(); }

    void Invoke(Args... args) const {
        auto snapshot = entries;
        for (auto& e : snapshot)
            if (e->live) e->callback(args...);
    }

private:
    struct Entry {
        std::uint64_t token;
        Callback callback;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t nextToken = 1;
};

}  // namespace eng
