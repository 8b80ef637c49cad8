#pragma once
// What the repair overview tells and shows the player beyond its own rules: the next step for the
// selected part (analyse, take off, repair, order, fit), the tutorial job's target and the word when a
// tap went to the wrong area or part, and which parts are pointed at (the part to take off first, the
// tutorial's target). Reads the overview; changes nothing.
#include <string>
#include <vector>

#include "game/economy/Part.h"

class RepairCarOverviewState;

namespace Gameplay {

class WorkshopGuide {
public:
    explicit WorkshopGuide(const RepairCarOverviewState& overview) : overview(overview) {}

    // The hint line: the overview's own texts, with the next step once a part is selected and the
    // tutorial's word on a wrong area or part.
    std::string HintLine() const;
    // What to do next with this part.
    std::string NextStep(const Part& part) const;
    // The fitted part of the tutorial job's broken slot while it still needs work; null in other jobs.
    Part* TutorialTarget() const;
    // The parts to pulse now: the part the warning asks to take off first; else, in the tutorial job,
    // the target's area in the whole-car view, or in its area view the target (or what must come off
    // before it) until the target is selected.
    std::vector<Part*> PointedParts() const;
    // The target area's shown name ("左后轮").
    std::string TutorialAreaName() const;

private:
    // A part mounted on the selection's own chain that needs work the player knows about.
    bool BlocksKnownWork(const Part& part) const;
    bool NeedsWork(const Part& part) const;

    const RepairCarOverviewState& overview;
};

}  // namespace Gameplay
