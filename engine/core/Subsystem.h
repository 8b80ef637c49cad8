#pragma once
// A service that takes part in the frame (window and input, physics, renderer, audio, store, web).
// The runtime calls the hooks in the order of Runtime::Iterate; each subsystem overrides what it needs.
namespace eng {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Start of the frame: gather window and input events; returns how many input events arrived
    // (each earns the frame one more GUI pass).
    virtual int PollEvents() { return 0; }
    // Once per fixed step, after the FixedUpdate hooks.
    virtual void FixedStep(float /*step*/) {}
    // After LateUpdate.
    virtual void Render() {}
    // After the end-of-frame tasks, destruction and scene operations.
    virtual void EndFrame() {}
    // When the application quits, after the quit hooks of the behaviours.
    virtual void OnQuit() {}
};

}  // namespace eng
