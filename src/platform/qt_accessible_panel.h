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
    // After a frame, while assistive technology listens: the events for what changed
    // since the last call, none when nothing a user could notice did. The first call
    // only takes note: a screen reader that starts listening reads the tree as it is.
    void notify();
    // Whether assistive technology was last told that this element has the focus while
    // the keyboard's ring shows nowhere (a popup that came up, an element it chose).
    bool announced(int widget_id, int part) const { return announced_ == std::make_pair(widget_id, part); }

private:
    // What a user could notice of an element, compared between two notifications.
    struct Seen {
        std::pair<int, int> key; // (widget id, part)
        std::string name, text;
        bool checked = false, disabled = false, pressed = false;
        int value = 0;
        bool has_value = false, editable = false;
    };
    static constexpr std::pair<int, int> kPanelKey{0, -1}; // the panel itself, in announced_

    std::vector<AccessNode> nodes() const;
    QAccessibleInterface* element(int widget_id, int part) const;
    QAccessibleInterface* interface_of(std::pair<int, int> key) const;
    void forget_gone() const; // drops the interfaces of widgets gone
    void send_changes(const Seen& was, const Seen& now) const;
    void announce(std::pair<int, int> key);

    Runtime& rt_;
    QPointer<QWindow> window_;
    QAccessibleInterface* parent_;
    mutable std::map<std::pair<int, int>, QAccessible::Id> elements_; // (widget id, part) -> registered interface
    // What the last notify saw.
    bool primed_ = false;
    std::string title_;
    std::vector<Seen> seen_; // in reading order
    std::pair<int, int> focus_{0, 0}; // the keyboard's ring, (0, 0) while it shows nowhere
    std::pair<int, int> announced_ = kPanelKey;
};

} // namespace sky
