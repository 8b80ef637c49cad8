/*
 * Provides one shared generator and a set of named ones, both derived from a single run seed.
 * StartRun reseeds the shared generator and drops the named ones, which Stream then makes again on
 * first request from the seed and the name. The order in which streams are first requested
 * therefore has no effect on their draws. Before any StartRun a constant seed applies.
 */
#include "engine/core/Random.h"

#include <map>
#include <random>
#include <string>

namespace eng {

namespace {
std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Advances the caller's state and returns bits 16 to 47 of the mixed value, so repeated calls on
// one state give a sequence of words.
std::uint32_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

RandomGenerator& engineGenerator() {
    static RandomGenerator g(0x5EED);
    return g;
}

struct Streams {
    std::uint32_t runSeed = 0x5EED;
    std::map<std::string, RandomGenerator, std::less<>> byName;
};
Streams& streams() {
    static Streams s;
    return s;
}

void StartRun(std::uint32_t seed) {
    engineGenerator().Seed(seed);
    streams().runSeed = seed;
    // This destroys the generators, so a reference obtained from Stream must not be kept across a
    // new run.
    streams().byName.clear();
}

// FNV-1a: a stream's seed must not change with the platform's std::hash.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
    return h;
}
}  // namespace

void RandomGenerator::Seed(std::uint32_t seed) {
    std::uint64_t st = seed;
    for (auto& word : s) word = SplitMix(st);
    // An all-zero state would reproduce itself and yield 0 for good.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps, so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so it does not advance the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, since the span from a large negative to a large positive int does
    // not fit in an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the draw to [0, span) by keeping the high half of the product: a draw of 0x80000000
    // with span 6 gives 3.
    auto draw = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw));
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

void Random::InitState(std::uint32_t seed) {
    StartRun(seed);
}
void Random::InitFromSystem() {
    std::random_device rd;
    StartRun(rd());
}
float Random::value() {
    return engineGenerator().Value();
}
int Random::Range(int minInclusive, int maxExclusive) {
    return engineGenerator().Range(minInclusive, maxExclusive);
}
float Random::Range(float min, float max) {
    return engineGenerator().Range(min, max);
}
std::uint32_t Random::NextUInt() {
    return engineGenerator().NextUInt();
}

RandomGenerator& Random::Stream(std::string_view name) {
    auto& all = streams();
    auto it = all.byName.find(name);
    if (it == all.byName.end()) {
        // The seed fills the upper half before the name's hash is mixed in. Map nodes do not move,
        // so references to other streams survive this insertion.
        std::uint64_t mix = (static_cast<std::uint64_t>(all.runSeed) << 32) ^ NameHash(name);
        it = all.byName.emplace(std::string(name), RandomGenerator(SplitMix(mix))).first;
    }
    return it->second;
}

}  // namespace eng
