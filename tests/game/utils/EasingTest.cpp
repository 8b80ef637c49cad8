/*
 * Checks the easing curves through their results: a progress value is clamped to 0..1 unless told
 * otherwise, shaped by the chosen curve and then scaled between a start and an end. Fixed points
 * cover each listed curve, and further tests cover overshoot, unknown types and the extra bounce
 * arguments. The vector and colour forms are expected to give what the scalar form gives for each
 * component.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "game/utils/Easing.h"

using Common::Utils::EaseType;
using Common::Utils::Easing;

TEST(EasingTest, EveryCurveAtZeroHalfAndOne) {
    // Unit-curve values at 0.5 worked out from the equations; eased here from 10 to 20, so the
    // expected value is 10 + 10 x.
    const std::pair<EaseType, double> halfway[] = {
        {EaseType::Lerp, 0.5},         {EaseType::InQuad, 0.25},         {EaseType::OutQuad, 0.75},
        {EaseType::InOutQuad, 0.5},    {EaseType::InCubic, 0.125},       {EaseType::OutCubic, 0.875},
        {EaseType::InOutCubic, 0.5},   {EaseType::InQuart, 0.0625},      {EaseType::OutQuart, 0.9375},
        {EaseType::InOutQuart, 0.5},   {EaseType::InQuint, 0.03125},     {EaseType::OutQuint, 0.96875},
        {EaseType::InOutQuint, 0.5},   {EaseType::InSine, 0.29289322},   {EaseType::OutSine, 0.70710678},
        {EaseType::InOutSine, 0.5},    {EaseType::InExpo, 0.03125},      {EaseType::OutExpo, 0.96875},
        {EaseType::InOutExpo, 0.5},    {EaseType::InCirc, 0.1339746},    {EaseType::OutCirc, 0.8660254},
        {EaseType::InOutCirc, 0.5},    {EaseType::InElastic, -0.015625}, {EaseType::OutElastic, 1.015625},
        {EaseType::InOutElastic, 0.5}, {EaseType::InBack, -0.0876975},   {EaseType::OutBack, 1.0876975},
        {EaseType::InOutBack, 0.5},    {EaseType::InBounce, 0.234375},   {EaseType::OutBounce, 0.765625},
        {EaseType::InOutBounce, 0.5},
    };
    // Guards against a row lost from the table; the values run from 0 to 30, which makes 31 the
    // first unknown type further down.
    ASSERT_EQ(std::size(halfway), 31u);
    for (auto [type, unit] : halfway) {
        const int n = static_cast<int>(type);
        // The ends must be exact, even for exponential curves, whose plain formula gives 2^-10
        // rather than 0 at the start.
        EXPECT_EQ(Easing::Ease(type, 10, 20, 0), 10) << n;
        EXPECT_EQ(Easing::Ease(type, 10, 20, 1), 20) << n;
        EXPECT_NEAR(Easing::Ease(type, 10, 20, 0.5f), 10 + 10 * unit, 2e-5) << n;
        EXPECT_EQ(Easing::Ease(type, 10, 20, -0.5f), 10) << n << ": clamped below";
        EXPECT_EQ(Easing::Ease(type, 10, 20, 1.5f), 20) << n << ": clamped above";
    }
}

TEST(EasingTest, UnclampedValuesOvershootAndUnknownTypesGiveTheEnd) {
    EXPECT_FLOAT_EQ(Easing::Ease(EaseType::Lerp, 1, 3, 2.0f, false), 5.0f);
    // Squaring -1 gives 1, so unclamped negative progress moves towards the end here.
    EXPECT_FLOAT_EQ(Easing::Ease(EaseType::InQuad, 0, 1, -1.0f, false), 1.0f);
    // An unknown type ignores the progress and returns the end value, 3.
    EXPECT_EQ(Easing::Ease(static_cast<EaseType>(31), 1, 3, 0.5f), 3.0f);

    // Scans in steps of 0.01 for the highest point, which lies about a tenth beyond the end value.
    float peak = 0, peakAt = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        const float v = Easing::Ease(EaseType::OutBack, 0, 1, t);
        if (v > peak) peak = v, peakAt = t;
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_NEAR(peakAt, 0.58f, 0.02f);
}

// Progress is divided by the duration: 0.5 / 2 = 0.25 still lies on the first arc, 7.5625 x²,
// while a duration of 1 leaves 0.5 and gives 0.765625.
TEST(EasingTest, BounceTakesTheAmplitudeDurationAsItsLength) {
    // Over a duration of 2, progress 1 is the middle of the curve.
    EXPECT_NEAR(Easing::Ease(EaseType::OutBounce, 0, 1, 0.5f, true, 1, 2), 7.5625f * 0.25f * 0.25f, 1e-6);
    EXPECT_FLOAT_EQ(Easing::Ease(EaseType::OutBounce, 0, 1, 0.5f, true, 5, 1), 0.765625f)
        << "amplitude unused";
}

TEST(EasingTest, VectorsAndColoursEaseEachComponent) {
    const glm::vec4 c = Easing::EaseColor(EaseType::Lerp, {0, 0, 0, 1}, {1, 1, 1, 0}, 0.5f);
    EXPECT_EQ(c, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    const glm::vec3 v = Easing::EaseVector3(EaseType::InQuad, {0, 10, -4}, {4, 20, 0}, 0.5f);
    // InQuad gives 0.25 at half way, so y is 10 + 10 x 0.25 = 12.5 and z is -4 + 4 x 0.25 = -3.
    EXPECT_EQ(v, glm::vec3(1.0f, 12.5f, -3.0f));
    EXPECT_EQ(Easing::EaseVector2(EaseType::OutQuad, {0, 0}, {4, 8}, 2.0f), glm::vec2(4, 8));
}
