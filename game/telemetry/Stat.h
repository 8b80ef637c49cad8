#pragma once
// One usage statistic waiting in StatsManager's queue. Its public fields are its wire form, written by
// the game's JSON writer: the subclass's own fields first, in declaration order, then serversideId.
#include <string>
#include <utility>

#include "game/model/JSONHelper.h"

namespace Common::Statistics {

class Stat {
public:
    virtual ~Stat() = default;
    Stat(const Stat&) = delete;
    Stat& operator=(const Stat&) = delete;

    // The event's name on the statistics server.
    std::string serversideId;

    virtual std::string ToJSON(int indentation) const = 0;

    template <class F>
    void ForEachField(F&& f) const {
        f("serversideId", serversideId);
    }

protected:
    explicit Stat(std::string id) : serversideId(std::move(id)) {}
};

// Gives each statistic its writer from the fields it lists.
template <class Derived>
class StatOf : public Stat {
public:
    std::string ToJSON(int indentation) const override {
        return Model::JSONHelper::ToJSON(static_cast<const Derived&>(*this), indentation);
    }

protected:
    using Stat::Stat;
};

}  // namespace Common::Statistics
