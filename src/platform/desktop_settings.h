#pragma once
// What the desktop says about how the user likes things shown, read once at start. Each
// wish is absent where the desktop says nothing (no desktop, no such setting).

#include <cstdint>
#include <optional>

namespace sky {

struct DesktopWishes {
    std::optional<bool> reduced_motion; // true: the user asked for less motion
    std::optional<double> text_scale;   // 1.0, 1.25 or 1.5
};

class DesktopSettings {
  public:
    virtual ~DesktopSettings() = default;
    virtual DesktopWishes read() = 0;
};

// For runs with no desktop to ask (tests, phones): no wishes.
class NoDesktopSettings final : public DesktopSettings {
  public:
    DesktopWishes read() override { return {}; }
};

// The desktop's text-scaling factor as one of the app's three text sizes: the nearest of
// 1.0, 1.25 and 1.5, anything above 1.5 as 1.5. A factor that is no size (not finite, not
// above 0) is no wish.
std::optional<double> text_scale_step(double factor);

// The reduced-motion wish from GNOME's enable-animations and the appearance namespace's
// reduced-motion (0 no preference, 1 reduce): a stated "reduce" wins, then animations off.
std::optional<bool> reduced_motion_wish(std::optional<bool> enable_animations,
                                        std::optional<std::uint32_t> appearance_reduced_motion);

} // namespace sky
