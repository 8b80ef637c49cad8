#pragma once
// A small stand-in for an animation controller: named boolean parameters and triggers drive tweens of
// the object's scale, anchored position and alpha (through a canvas group on the object). A bool
// state eases towards its "true" or "false" pose whenever the parameter changes; a trigger plays its
// keyframes once from the current pose. Runs on real time, so paused screens still animate.
// Each parameter is also a state: a bool's state is entered when it turns true and left when it turns
// false, a trigger's while its keyframes play; listeners (the sound players on animation states)
// hear of it, and keyframes may carry a named event that fires when the animation passes them.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace eng {

class Animator : public Behaviour {
public:
    struct Pose {
        std::optional<vec3> scale;
        std::optional<vec2> position;  // anchored position
        std::optional<float> alpha;
    };
    struct Keyframe {
        float time = 0;  // seconds from the trigger
        Pose pose;
        std::string event;  // fired through onAnimationEvent when the animation reaches this key
    };

    Event<const std::string&> onStateEnter;
    Event<const std::string&> onStateExit;
    Event<const std::string&> onAnimationEvent;

    void AddBool(const std::string& name, Pose whenTrue, Pose whenFalse, float duration);
    void AddTrigger(const std::string& name, std::vector<Keyframe> keys);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;
    // True while a tween or a trigger is still moving something.
    bool isPlaying() const;

protected:
    void Update() override;

private:
    struct Values {
        vec3 scale{1};
        vec2 position{0};
        float alpha = 1;
    };
    struct BoolState {
        Pose whenTrue, whenFalse;
        float duration = 0.1f;
        bool value = false;
    };
    struct Tween {
        Values from;
        Pose to;
        double start = 0;
        float duration = 0;
    };
    struct Playing {
        std::string name;
        std::vector<Keyframe> keys;
        Values from;
        double start = 0;
        std::size_t eventsFired = 0;  // keys whose event has been sent
    };
    void FireEvents(Playing& p, float elapsed, std::vector<std::string>& out);
    Values Read() const;
    void Write(const Pose& pose, const Values& base);
    static Pose Mix(const Values& from, const Pose& to, float t);

    std::map<std::string, BoolState> bools;
    std::map<std::string, std::vector<Keyframe>> triggers;
    std::vector<Tween> tweens;
    std::vector<Playing> playing;
};

}  // namespace eng
