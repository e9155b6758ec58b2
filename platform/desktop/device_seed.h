// device_seed.h - a seed for the game's random source from the operating system's entropy.
//
// Each run of the desktop program draws its picks (the grown-ups' gate's numbers, the closing
// screen's picture) from a new seed, so no two runs ask the same questions. Headless runs keep
// a fixed seed instead, so that a scenario or a monkey run can be replayed.
// Depends on: nothing (std::random_device).
#pragma once

#include <cstdint>
#include <random>

namespace ll {

// 64 bits from std::random_device (the kernel's entropy on Linux).
inline uint64_t deviceSeed() {
    std::random_device device;
    return (uint64_t(device()) << 32) ^ uint64_t(device());
}

}  // namespace ll
