#pragma once
// The desktop's wishes through the settings portal (org.freedesktop.portal.Settings) on
// the session bus, with its version-1 method Read. Asked once, on the first read, with a
// bounded wait: a missing or slow portal is no wishes, never a held frame.

#include "platform/desktop_settings.h"

#include <QVariant>

namespace sky {

class PortalSettings final : public DesktopSettings {
  public:
    explicit PortalSettings(int timeout_ms = 200) : timeout_ms_(timeout_ms) {}
    DesktopWishes read() override;

  private:
    int timeout_ms_;
    std::optional<DesktopWishes> read_;
};

// Read's value comes as a variant holding a variant holding the setting; these take off
// every wrapping and accept only the setting's own type.
QVariant portal_unwrapped(const QVariant& v);
std::optional<bool> portal_bool(const QVariant& v);
std::optional<std::uint32_t> portal_uint(const QVariant& v);
std::optional<double> portal_double(const QVariant& v);

} // namespace sky
