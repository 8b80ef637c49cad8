#pragma once
// Which screens a newly owned tool may be announced over. A screen says no for itself (the loading
// screens: their action replaces the screen on top, which would be the popup), and no announcement
// opens while a job runs beneath the screen on top. Asked by the screen bases before an announcement is
// marked as shown and by the popup that waits for its turn.
namespace Common::Managers {
class StateMachineManager;
}

class ToolAnnouncementGate {
public:
    virtual ~ToolAnnouncementGate() = default;
    virtual bool canShowToolAnnouncement() const { return true; }

    // True when the current screen allows an announcement and no in-job screen is on the stack.
    static bool IsOpen(const Common::Managers::StateMachineManager& machine);
};
