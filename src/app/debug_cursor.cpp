#include "app/debug_cursor.h"

namespace sky::app {

void DebugCursor::on_create()
{
    if (rt().system().os_name() != "windows") {
        remove();
        return;
    }
    persistent = true; // follows the pointer on every screen
    image = kImage;
    x = input().x();
    y = input().y();
}

void DebugCursor::on_update()
{
    x = input().x();
    y = input().y();
}

} // namespace sky::app
