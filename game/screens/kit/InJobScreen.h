#pragma once
// The marker of the screens that run during a job (they derive from GameplayState): outside a job the
// screen bases settle deliveries and announce tools, inside one they do not.
class InJobScreen {
public:
    virtual ~InJobScreen() = default;
};
