/*
 * Checks how seconds become clock text and how the time scale carries the physics step with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/utils/LocalTime.h"
#include "game/utils/TimeScaleHelper.h"

TEST(TimeToString, TruncatesAndPads) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Infinity and NaN cannot be converted to an integer, so they need an answer of their own: the
    // largest time shown and zero. Minutes never roll over into hours, so 3725 s reads 62:05.
    const double inf = std::numeric_limits<double>::infinity();
    // Times beyond what a clock can show are clamped before they are converted.
    for (auto c : {Case{600, "10:00"}, Case{59.9f, "00:59"}, Case{3725, "62:05"}, Case{0, "00:00"},
                   Case{0.99f, "00:00"}, Case{61, "01:01"}, Case{6000, "100:00"}, Case{3e38, "99999:59"},
                   Case{inf, "99999:59"}, Case{std::nan(""), "00:00"}}) {
        EXPECT_EQ(LocalTime::TimeToString(c.seconds), c.shown) << c.seconds;
    }
    // Negative times are clamped at the same distance from zero.
    EXPECT_EQ(LocalTime::TimeToString(-3e38), LocalTime::TimeToString(-LocalTime::MAX_SHOWN_SECONDS));
}

TEST(TimeScaleHelper, MovesThePhysicsStepWithTheScale) {
    eng::Runtime runtime;
    TimeScaleHelper::SetTimeScale(0);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_LE(eng::Time::fixedDeltaTime(), 1e-4f)
        << "paused: no physics steps (the engine keeps a tiny floor)";
    TimeScaleHelper::SetTimeScale(0.5f);
    // The step shrinks in proportion: a normal 0.02 s at half speed is 0.01 s.
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(TimeScaleHelper::timeScale(), 0.5f);
    TimeScaleHelper::SetTimeScale(1);
}
