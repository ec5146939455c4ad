#include "platform/desktop_settings.h"

#include <cmath>

namespace sky {

std::optional<double> text_scale_step(double factor)
{
    if (!std::isfinite(factor) || factor <= 0) return std::nullopt;
    double best = 1.0;
    for (double step : {1.25, 1.5})
        if (std::abs(factor - step) < std::abs(factor - best)) best = step;
    return best;
}

std::optional<bool> reduced_motion_wish(std::optional<bool> enable_animations,
                                        std::optional<std::uint32_t> appearance_reduced_motion)
{
    if (appearance_reduced_motion == 1u) return true;
    if (enable_animations) return !*enable_animations;
    return std::nullopt;
}

} // namespace sky
