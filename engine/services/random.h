// random.h - the uniform random number source the game draws from.
//
// Deterministic for a given seed, so a scenario or a monkey run can be replayed exactly.
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace ll {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed1e55) : m_state(seed) {}
    void reseed(uint64_t seed) { m_state = seed; }
    // A uniform number in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // A whole number in [lo, hi], each with equal chances.
    int between(int lo, int hi) { return lo + int(uniform() * double(hi - lo + 1)); }

private:
    // splitmix64: small, fast, and good enough for picking pictures and monkey events.
    uint64_t next() {
        uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    uint64_t m_state;
};

}  // namespace ll
