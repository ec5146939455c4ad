// The accessibility tests that need Qt's bridge active as for a screen reader: the xcb
// platform on the display the wrapper started (on_display.sh), on its private session
// bus, with the bridge on whether or not the desktop asked for it.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The bridge turns on once the accessibility bus has answered: waited for, at most a minute.
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    if (!QAccessible::isActive()) std::fprintf(stderr, "the accessibility bridge did not come up\n");
    return RUN_ALL_TESTS();
}
