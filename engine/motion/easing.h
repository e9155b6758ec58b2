// easing.h - the easing curves of slides and transitions.
//
// t is the elapsed share of the duration (0..1); the result is the share of the way covered.
// Depends on: nothing.
#pragma once

#include <cmath>

namespace ll {

enum class Easing {
    Linear,      // progress = t
    StrongOut,   // progress = 1 - (1 - t)^5: fast start, long gentle landing
    ElasticOut,  // progress = 1 - 2^(-10t) * cos(2*pi*t / 0.3): overshoots, settles like a spring
};

inline float ease(Easing e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
    case Easing::Linear: return t;
    case Easing::StrongOut: {
        float u = 1 - t;
        return 1 - u * u * u * u * u;
    }
    case Easing::ElasticOut:
        return 1 - std::pow(2.f, -10 * t) * std::cos(2 * 3.14159265358979f * t / 0.3f);
    }
    return t;
}

}  // namespace ll
