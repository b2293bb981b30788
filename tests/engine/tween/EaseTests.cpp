/*
 * Checks EvaluateEase as a pure function of ease, time and optional shape parameters. The first
 * test covers the end points of the whole enum, the second compares inner points with worked
 * values, and the third looks at the curves whose shape depends on the extra arguments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.hpp"

using Engine::Ease;
using Engine::EvaluateEase;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators running without gaps from 0 to InOutBounce; one placed after it
    // would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(i), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(i), 1.0f), 1.0f, 1e-5f);
    }
}

TEST(Ease, KnownValuesInsideTheCurve) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOut curves are sampled off-centre to tell their halves apart: InOutQuad gives 2 * 0.25^2 =
    // 0.125 at 0.25 and 1 - 2 * 0.25^2 = 0.875 at 0.75. The Back rows fix the default overshoot at
    // about 1.70158: InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.5f, 0.5f},        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackOvershootAndElasticShapeFollowTheirParameters) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    // Without overshoot OutBack is a plain cubic and stays within 0..1.
    for (int i = 0; i <= 100; ++i) EXPECT_LE(EvaluateEase(Ease::OutBack, i / 100.0f, 0.0f), 1.0f + 1e-6f);

    float elasticPeak = 0;
    for (int i = 0; i <= 100; ++i) elasticPeak = std::max(elasticPeak, EvaluateEase(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(elasticPeak, 1.0f);
    // First the fourth argument varies alone, then the third, so an ignored parameter makes one of
    // the two checks fail.
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.3f, 1.0f, 0.3f), EvaluateEase(Ease::OutElastic, 0.3f, 1.0f, 0.6f));
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.2f, 1.0f, 0.3f), EvaluateEase(Ease::OutElastic, 0.2f, 2.5f, 0.3f));
}
