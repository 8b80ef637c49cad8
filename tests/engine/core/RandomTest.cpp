#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using namespace eng;

namespace {
// A mix of every kind of draw, so that a change in any of them shows.
std::vector<double> Draws(int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Random::value());
        out.push_back(Random::Range(-1000, 1000));
        out.push_back(Random::Range(-2.5f, 7.5f));
    }
    return out;
}
}  // namespace

TEST(RandomTest, SeededSequencesRepeat) {
    Random::InitState(42);
    auto first = Draws(200);
    Random::InitState(42);
    EXPECT_EQ(Draws(200), first);
    Random::InitState(43);
    EXPECT_NE(Draws(200), first);

    // A runtime made with a seed starts the engine generator from it, as --seed does.
    Runtime runtime(RuntimeConfig{.seed = 42u});
    EXPECT_EQ(Draws(200), first);

    // A generator object with the same seed gives the same stream.
    RandomGenerator own(42);
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(own.NextUInt(), Random::NextUInt());
}

TEST(RandomTest, NamedStreamsFollowTheRunSeedAndNothingElse) {
    auto stream = [](std::string_view name) {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 50; ++i) out.push_back(Random::Stream(name).NextUInt());
        return out;
    };
    Random::InitState(42);
    auto jobs = stream("jobs");
    // Draws from the shared generator in between, as every frame's rules make them, move nothing.
    Random::InitState(42);
    Draws(500);
    auto first = stream("jobs");
    Draws(7);
    EXPECT_EQ(first, jobs);
    EXPECT_NE(stream("jobs"), jobs) << "a stream goes on where it stopped";
    // Another name or another seed is another stream; neither is the shared generator's sequence.
    Random::InitState(42);
    EXPECT_NE(stream("sounds"), jobs);
    Random::InitState(43);
    EXPECT_NE(stream("jobs"), jobs);
    Random::InitState(42);
    std::vector<std::uint32_t> shared;
    for (int i = 0; i < 50; ++i) shared.push_back(Random::NextUInt());
    EXPECT_NE(shared, jobs);
    // A runtime with the seed starts the streams again, as --seed does; an unseeded one does not repeat.
    {
        Runtime seeded(RuntimeConfig{.seed = 42u});
        EXPECT_EQ(stream("jobs"), jobs);
    }
    Runtime unseeded(RuntimeConfig{});
    EXPECT_NE(stream("jobs"), jobs);
}

TEST(RandomTest, UnitDrawStaysInsideAndReachesBothEnds) {
    // Each end has a chance of 2^-24 per draw; with a fixed seed both come within a few tens of millions.
    RandomGenerator g(7);
    bool sawZero = false, sawOne = false, outside = false;
    for (std::uint64_t draws = 0; draws < (1ull << 28) && !(sawZero && sawOne); ++draws) {
        float v = g.Value();
        outside = outside || v < 0.0f || v > 1.0f;
        sawZero = sawZero || v == 0.0f;
        sawOne = sawOne || v == 1.0f;
    }
    EXPECT_FALSE(outside);
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(RandomTest, IntegerRangeExcludesItsMaximumAndIsUniform) {
    RandomGenerator g(3);
    std::array<int, 3> counts{};
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        int v = g.Range(10, 13);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 13);
        ++counts[static_cast<std::size_t>(v - 10)];
    }
    for (int c : counts) EXPECT_NEAR(c, n / 3, n / 30);

    struct Case {
        int min, max;
        int lowest, highest;  // the values the draws must stay within
    };
    const Case cases[] = {
        {5, 6, 5, 5},
        {-3, -1, -3, -2},
        {7, 7, 7, 7},
        {9, 2, 9, 9},  // an empty or reversed range answers its minimum
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        for (int i = 0; i < 2000; ++i) {
            int v = g.Range(c.min, c.max);
            ASSERT_GE(v, c.lowest);
            ASSERT_LE(v, c.highest);
        }
    }
}

TEST(RandomTest, FloatRangeCoversItsSpan) {
    RandomGenerator g(11);
    float lo = 10, hi = -10;
    for (int i = 0; i < 100000; ++i) {
        float v = g.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 2.99f);
    EXPECT_EQ(g.Range(4.0f, 4.0f), 4.0f);
}
