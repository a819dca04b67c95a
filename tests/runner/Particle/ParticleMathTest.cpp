// The degree trigonometry of the particle loops against the library's
// double-precision answers.
#include <gtest/gtest.h>

#include <cmath>

#include "Particle/Particle_Math.h"

namespace {

constexpr double RAD = 3.14159265358979323846 / 180.0;

TEST(ParticleMath, SineAndCosineOfDegrees) {
    for (float d = -1000.0f; d <= 1000.0f; d += 0.37f) {
        float s, c;
        Particle_SinCosDeg(d, s, c);
        ASSERT_NEAR(s, std::sin(double(d) * RAD), 2e-6) << d;
        ASSERT_NEAR(c, std::cos(double(d) * RAD), 2e-6) << d;
    }
    const struct {
        float degrees, sine, cosine;
    } exact[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {-90, -1, 0}, {450, 1, 0}};
    for (const auto& e : exact) {
        float s, c;
        Particle_SinCosDeg(e.degrees, s, c);
        EXPECT_EQ(s, e.sine) << e.degrees;
        EXPECT_EQ(c, e.cosine) << e.degrees;
    }
    float s, c;
    Particle_SinCosDeg(NAN, s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
    Particle_SinCosDeg(3e9f, s, c);
    EXPECT_LE(std::fabs(s), 1.0f);
}

TEST(ParticleMath, AngleOfAVectorInDegrees) {
    for (float a = -179.5f; a < 180.0f; a += 0.25f) {
        for (float length : {0.001f, 1.0f, 5000.0f}) {
            const float x = float(std::cos(a * RAD)) * length, y = float(std::sin(a * RAD)) * length;
            ASSERT_NEAR(Particle_Atan2Deg(y, x), std::atan2(double(y), double(x)) / RAD, 2e-5) << a << " " << length;
        }
    }
    const struct {
        float y, x, degrees;
    } axes[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, -90}, {1, 1, 45}, {-1, -1, -135}};
    for (const auto& e : axes) EXPECT_FLOAT_EQ(Particle_Atan2Deg(e.y, e.x), e.degrees) << e.y << "," << e.x;
}

}  // namespace
