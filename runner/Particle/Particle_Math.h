// Trigonometry in degrees for the particle hot loops, accurate to about the
// precision of a float angle.
//
// Sine and cosine: the angle is reduced by whole quarter turns in degrees,
// so right angles come out exact, and the rest is a short series on at most
// an eighth of a turn (error below 1e-7).
#pragma once

#include <cmath>
#include <cstdint>

inline void Particle_SinCosDeg(float degrees, float& sine, float& cosine) {
    if (!(std::fabs(degrees) < 1e7f)) {  // huge or not a number: the library's answer
        const double radians = double(degrees) * (3.14159265358979 / 180.0);
        sine = float(std::sin(radians));
        cosine = float(std::cos(radians));
        return;
    }
    const float turns = degrees * (1.0f / 90.0f);
    const auto quarter = static_cast<int32_t>(turns + (turns >= 0.0f ? 0.5f : -0.5f));
    const float x = (degrees - float(quarter) * 90.0f) * (3.14159265358979f / 180.0f);
    const float x2 = x * x;
    const float s = x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
    const float c = 1.0f + x2 * (-0.5f + x2 * (1.0f / 24 + x2 * (-1.0f / 720 + x2 * (1.0f / 40320))));
    switch (quarter & 3) {
        case 0: sine = s; cosine = c; break;
        case 1: sine = c; cosine = -s; break;
        case 2: sine = -s; cosine = -c; break;
        default: sine = -c; cosine = s; break;
    }
}

// The angle of (x, y) in degrees, -180..180, for any pair but (0, 0): the
// ratio is folded into 0..tan(22.5 degrees) and a series does the rest
// (error below 1e-5 degrees).
inline float Particle_Atan2Deg(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    const bool steep = ay > ax;
    float t = steep ? ax / ay : ay / ax;  // 0..1
    float base = 0.0f;
    if (t > 0.41421356f) {  // atan t = 45 degrees + atan((t - 1) / (t + 1))
        t = (t - 1.0f) / (t + 1.0f);
        base = 45.0f;
    }
    const float t2 = t * t;
    const float series =
        t * (1.0f + t2 * (-1.0f / 3 + t2 * (1.0f / 5 + t2 * (-1.0f / 7 + t2 * (1.0f / 9 + t2 * (-1.0f / 11 + t2 * (1.0f / 13)))))));
    float angle = base + series * (180.0f / 3.14159265358979f);
    if (steep) angle = 90.0f - angle;
    if (x < 0.0f) angle = 180.0f - angle;
    return y < 0.0f ? -angle : angle;
}
