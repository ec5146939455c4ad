#include "platform/window_system.h"

#include <QByteArray>
#include <QtGlobal>

namespace sky {

void prefer_software_window_system()
{
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", QByteArray("1"));
}

} // namespace sky
