#include "platform/qt_accessible_window.h"

#include "platform/qt_accessible_panel.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHash>

namespace sky {

namespace {

// The windows that run the app and their runtimes; Qt's factory is a plain function.
QHash<QObject*, Runtime*>& windows()
{
    static QHash<QObject*, Runtime*> all;
    return all;
}

QAccessibleInterface* make(const QString&, QObject* object)
{
    auto it = windows().find(object);
    if (it == windows().end()) return nullptr;
    return new QtAccessibleWindow(static_cast<QWindow*>(object), **it);
}

} // namespace

QtAccessibleWindow::QtAccessibleWindow(QWindow* window, Runtime& rt)
    : QAccessibleObject(window), window_(window), panel_(new QtAccessiblePanel(rt, window, this))
{
    panel_id_ = QAccessible::registerAccessibleInterface(panel_);
}

QtAccessibleWindow::~QtAccessibleWindow() { QAccessible::deleteAccessibleInterface(panel_id_); }

// A top-level window: its parent is the application.
QAccessibleInterface* QtAccessibleWindow::parent() const { return QAccessible::queryAccessibleInterface(qApp); }

QAccessible::State QtAccessibleWindow::state() const
{
    QAccessible::State s;
    if (!window_ || !window_->isVisible()) {
        s.invisible = true;
        return s;
    }
    s.focusable = true;
    s.active = window_->isActive();
    s.focused = window_->isActive();
    return s;
}

QRect QtAccessibleWindow::rect() const
{
    if (!window_) return {};
    return QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size());
}

QAccessibleInterface* QtAccessibleWindow::child(int index) const { return index == 0 ? panel_ : nullptr; }

int QtAccessibleWindow::indexOfChild(const QAccessibleInterface* c) const { return c == panel_ ? 0 : -1; }

QAccessibleInterface* QtAccessibleWindow::childAt(int x, int y) const
{
    return panel_->rect().contains(x, y) ? panel_ : nullptr;
}

QString QtAccessibleWindow::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) return QStringLiteral("Skyease");
    return {};
}

void QtAccessibleWindow::install(QWindow* window, Runtime& rt)
{
    static const bool installed = [] {
        QAccessible::installFactory(make);
        return true;
    }();
    (void)installed;
    windows().insert(window, &rt);
    QObject::connect(window, &QObject::destroyed, [window] { windows().remove(window); });
}

} // namespace sky
