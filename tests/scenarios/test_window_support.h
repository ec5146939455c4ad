#pragma once
// Shared by the tests of the real window: the app at home, shown in a window of its own,
// and Qt's event loop run for a while.

#include "harness/harness.h"
#include "platform/app_window.h"
#include "platform/sprite_bank.h"
#include "scenarios/test_home_support.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

namespace sky::test {

// A returning user's home screen at noon on a good day, drawn only through a window.
inline Harness at_home()
{
    return Harness({.time = {2026, 6, 15, 12, 0, 0},
                    .savefile = app::home_test::returning_savefile(app::home_test::kGoodDay),
                    .draw = false});
}

// The real window over the harness's app, shown at w x hh window px (by default a quarter
// of a phone's size); null when the app draws without the sprite bank.
inline std::unique_ptr<AppWindow> shown_window(Harness& h, int w = 270, int hh = 480)
{
    const auto* bank = dynamic_cast<const SpriteBank*>(&h.rt().sprites());
    if (!bank) return nullptr;
    auto window = std::make_unique<AppWindow>(h.rt(), *bank);
    window->resize(w, hh);
    window->show();
    return window;
}

// Runs Qt's event loop for `ms` milliseconds: the window's own timer drives the frames.
inline void run_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace sky::test
