#pragma once
// The engine's one random generator (xoshiro128**). Unseeded play draws a seed from the system; a seed
// makes every draw of a run reproducible on every platform, since no standard-library distribution is used.
// A system whose draws must replay with the seed whatever else draws in between (the job offers, while
// rules that run every frame draw from the shared generator) takes a named stream of its own.
#include <cstdint>
#include <string_view>

namespace eng {

class RandomGenerator;

class Random {
public:
    static void InitState(std::uint32_t seed);
    static void InitFromSystem();
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    static std::uint32_t NextUInt();

    // The stream of that name, derived from the run's seed (or the system's seed of an unseeded run) and
    // the name alone; it starts again at every InitState or InitFromSystem.
    static RandomGenerator& Stream(std::string_view name);
};

// A generator object with the same draws, for code that keeps its own stream.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextUInt();
    float Value();
    int Range(int minInclusive, int maxExclusive);
    float Range(float min, float max);

private:
    std::uint32_t s[4]{};
};

}  // namespace eng
