/*
 * Turns linear progress into eased progress. Evaluate pins both ends and passes what lies strictly
 * between 0 and 1 to Curve, which picks a formula by enum value. In the power and bounce families,
 * Out and In mirror each other and InOut joins two half-size copies at t 0.5. The functions keep
 * no state, so a result depends on the arguments alone.
 */
#include "Ease.h"

#include <cmath>

#include "core/Math.h"

namespace mj {
namespace {

// With this factor InBack dips to about -0.1 near t 0.42 before it climbs to 1.
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
// InPower mirrored about the middle, so it starts fast and slows down: with n 2, t 0.25 gives 1 -
// 0.5625 = 0.4375.
float OutPower(float t, int n) {
    return 1 - Power(1 - t, n);
}
// Both halves give 0.5 at t 0.5, so there is no jump; for n 2, t 0.25 gives 0.125 and 0.75 gives
// 0.875.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
}

// Four parabolas of the same steepness, shifted so that neighbours meet at 1. The second spans t
// 1/2.75 to 2/2.75 and sinks to 0.75 halfway; the later two sink to 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float N = 7.5625f, D = 2.75f;
    if (t < 1 / D) return N * t * t;
    if (t < 2 / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

// The 10.75 shift makes the sine -1 at t 1, so the curve ends on 1. At t 0 about -0.0005 is left
// over, which the end check in Evaluate hides.
float InElastic(float t) {
    constexpr float C = 2 * PI / 3;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * C);
}

float OutElastic(float t) {
    constexpr float C = 2 * PI / 3;
    return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * C) + 1;
}

// At t 0.5 the sine is -1 and both powers are 1, so the two branches meet at 0.5.
float InOutElastic(float t) {
    constexpr float C = 2 * PI / 4.5f;
    float s = std::sin((20 * t - 11.125f) * C);
    return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * s / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * PI / 2);
        case Ease::OutSine:
            return std::sin(t * PI / 2);
        case Ease::InOutSine:
            return (1 - std::cos(PI * t)) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack:
            return t * t * ((BACK + 1) * t - BACK);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((BACK + 1) * u + BACK);
        }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (u < 1) return u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT) / 2;
            u -= 2;
            return (u * u * ((BACK_IN_OUT + 1) * u + BACK_IN_OUT) + 2) / 2;
        }
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

}  // namespace

// Some formulas miss the ends slightly: InExpo would give about 0.001 at t 0. The negated test
// also sends NaN to 0.
float Evaluate(Ease ease, float t) {
    // The ends are exact so a finished tween lands on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Curve(ease, t);
}

}  // namespace mj
