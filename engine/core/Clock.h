#pragma once
// Where real time comes from: the wall clock in play, or a virtual clock that advances by a fixed frame
// time per frame in tests and automation, so that waiting costs no wall time and runs repeat exactly.
#include <chrono>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock was made.
    virtual double Now() const = 0;
    // Called once at the start of every frame.
    virtual void BeginFrame() {}
    virtual bool IsVirtual() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock() : start(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bool IsVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point start;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double frameTime) : frameTime(frameTime) {}
    double Now() const override { return now; }
    // Every frame, the first included, lasts exactly one frame time.
    void BeginFrame() override { now += frameTime; }
    bool IsVirtual() const override { return true; }
    double FrameTime() const { return frameTime; }

private:
    double frameTime;
    double now = 0;
};

}  // namespace eng
