#include "platform/qt_accessible_window.h"

#include "platform/qt_accessible_panel.h"

#include <QAccessible>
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
    return new QtAccessibleWindow(static_cast<QWidget*>(object), **it);
}

} // namespace

QtAccessibleWindow::QtAccessibleWindow(QWidget* window, Runtime& rt)
    : QAccessibleWidget(window, QAccessible::Window), panel_(new QtAccessiblePanel(rt, window, this))
{
    panel_id_ = QAccessible::registerAccessibleInterface(panel_);
}

QtAccessibleWindow::~QtAccessibleWindow() { QAccessible::deleteAccessibleInterface(panel_id_); }

QAccessibleInterface* QtAccessibleWindow::child(int index) const { return index == 0 ? panel_ : nullptr; }

int QtAccessibleWindow::indexOfChild(const QAccessibleInterface* c) const { return c == panel_ ? 0 : -1; }

QAccessibleInterface* QtAccessibleWindow::childAt(int x, int y) const
{
    return panel_->rect().contains(x, y) ? panel_ : nullptr;
}

QString QtAccessibleWindow::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) return QStringLiteral("Skyease");
    return QAccessibleWidget::text(t);
}

void QtAccessibleWindow::install(QWidget* window, Runtime& rt)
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
