// The desktop's wishes as the app takes them: the portal's wrapped values, the text size
// steps and the reduced-motion wish from its two settings.
#include "platform/desktop_settings.h"
#include "platform/portal_settings.h"

#include <QDBusVariant>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace sky {
namespace {

QVariant wrapped(const QVariant& v, int times)
{
    QVariant out = v;
    for (int i = 0; i < times; ++i)
        out = QVariant::fromValue(QDBusVariant(out));
    return out;
}

TEST(DesktopSettings, TextScaleStepsToTheNearestSize)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double factor;
        std::optional<double> step;
    } cases[] = {
        {1.0, 1.0},
        {0.8, 1.0},
        {0.5, 1.0},
        {1.1, 1.0},
        {1.15, 1.25},
        {1.25, 1.25},
        {1.3, 1.25},
        {1.4, 1.5},
        {1.5, 1.5},
        {2.0, 1.5},
        {3.0, 1.5},
        {0.0, std::nullopt},
        {-1.25, std::nullopt},
        {inf, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_scale_step(c.factor), c.step) << c.factor;
}

TEST(DesktopSettings, ReducedMotionWishFromBothSettings)
{
    using B = std::optional<bool>;
    using U = std::optional<std::uint32_t>;
    const struct {
        B animations;
        U reduce;
        B wish;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt}, // the desktop says nothing
        {false, std::nullopt, true},
        {true, std::nullopt, false},
        {std::nullopt, 1u, true},
        {true, 1u, true},  // the stated wish wins
        {false, 0u, true}, // "no preference" leaves it to the other
        {std::nullopt, 0u, std::nullopt},
        {std::nullopt, 7u, std::nullopt}, // a value it does not know
    };
    for (const auto& c : cases)
        EXPECT_EQ(reduced_motion_wish(c.animations, c.reduce), c.wish)
            << c.animations.value_or(-1) << " " << c.reduce.value_or(99);
}

TEST(DesktopSettings, PortalValuesUnwrappedFromTheirVariants)
{
    for (int times : {0, 1, 2, 4}) {
        EXPECT_EQ(portal_bool(wrapped(false, times)), std::optional<bool>(false)) << times;
        EXPECT_EQ(portal_uint(wrapped(1u, times)), std::optional<std::uint32_t>(1)) << times;
        EXPECT_EQ(portal_double(wrapped(1.3, times)), std::optional<double>(1.3)) << times;
    }
    EXPECT_FALSE(portal_bool(wrapped(false, 5)).has_value()); // nested beyond any portal's form
    // Only the setting's own type: a string "false" or an int are not what was asked.
    EXPECT_FALSE(portal_bool(wrapped(QStringLiteral("false"), 2)).has_value());
    EXPECT_FALSE(portal_bool(wrapped(0u, 2)).has_value());
    EXPECT_FALSE(portal_uint(wrapped(1, 2)).has_value());
    EXPECT_FALSE(portal_double(wrapped(QStringLiteral("1.5"), 2)).has_value());
    EXPECT_FALSE(portal_double(QVariant()).has_value());
}

} // namespace
} // namespace sky
