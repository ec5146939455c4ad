#pragma once
// The app's window for assistive technology: "Skyease", holding the current screen as
// one panel. Installed as Qt's accessibility factory for the app's window.

#include <QAccessibleObject>
#include <QPointer>
#include <QWindow>

#include <memory>

namespace sky {

class Runtime;
class QtAccessiblePanel;

class QtAccessibleWindow final : public QAccessibleObject {
public:
    QtAccessibleWindow(QWindow* window, Runtime& rt);
    ~QtAccessibleWindow() override;

    QWindow* window() const override { return window_; }
    QAccessibleInterface* parent() const override;
    QAccessible::Role role() const override { return QAccessible::Window; }
    QAccessible::State state() const override;
    QRect rect() const override;
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

    QtAccessiblePanel* panel() const { return panel_; }
    // Makes Qt ask for this interface for every window of the app that runs rt.
    static void install(QWindow* window, Runtime& rt);

private:
    QPointer<QWindow> window_;
    QtAccessiblePanel* panel_; // registered with Qt, which deletes it
    QAccessible::Id panel_id_ = 0;
};

} // namespace sky
