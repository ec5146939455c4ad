#pragma once
// The current screen as one named panel of the app's window ("Home: Brighton"); its
// children are the widgets that describe themselves, in reading order. Each child is a
// registered interface kept for as long as its widget lives, so a screen reader may hold
// on to it between frames.

#include <QAccessibleInterface>
#include <QPointer>
#include <QWindow>

#include <map>
#include <string>
#include <vector>

namespace sky {

class Runtime;
struct AccessNode;

class QtAccessiblePanel final : public QAccessibleInterface {
public:
    QtAccessiblePanel(Runtime& rt, QWindow* window, QAccessibleInterface* parent);
    ~QtAccessiblePanel() override;

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Pane; }
    QAccessible::State state() const override;

    // Logical canvas pixels to the screen's.
    QRect to_screen(double x1, double y1, double x2, double y2) const;
    Runtime& rt() const { return rt_; }
    QWindow* window() const override { return window_; }
    // After a frame, while assistive technology listens: the events for what changed.
    void notify();

private:
    std::vector<AccessNode> nodes() const;
    QAccessibleInterface* element(int widget_id, int part) const;
    void forget_gone() const; // drops the interfaces of widgets gone

    Runtime& rt_;
    QPointer<QWindow> window_;
    QAccessibleInterface* parent_;
    mutable std::map<std::pair<int, int>, QAccessible::Id> elements_; // (widget id, part) -> registered interface
    // What the last notify saw.
    std::string title_;
    std::vector<std::pair<std::pair<int, int>, std::string>> seen_; // (widget id, part), its name and state in one
    std::pair<int, int> focus_{0, 0};
};

} // namespace sky
