#include "platform/qt_accessible_panel.h"

#include "platform/access_tree.h"
#include "platform/app_window.h"
#include "platform/qt_accessible_element.h"
#include "platform/runtime.h"

#include <QAccessible>

namespace sky {

QtAccessiblePanel::QtAccessiblePanel(Runtime& rt, QWindow* window, QAccessibleInterface* parent)
    : rt_(rt), window_(window), parent_(parent)
{
}

QtAccessiblePanel::~QtAccessiblePanel()
{
    for (const auto& [widget, id] : elements_) QAccessible::deleteAccessibleInterface(id);
}

std::vector<AccessNode> QtAccessiblePanel::nodes() const
{
    std::vector<AccessNode> live = access_tree(rt_);
    forget_gone();
    return live;
}

void QtAccessiblePanel::forget_gone() const
{
    for (auto it = elements_.begin(); it != elements_.end();) {
        // Kept while its widget lives: a part may come back (a menu entry, a row).
        if (rt_.find(it->first.first)) {
            ++it;
        } else {
            QAccessible::deleteAccessibleInterface(it->second);
            it = elements_.erase(it);
        }
    }
}

QAccessibleInterface* QtAccessiblePanel::element(int widget_id, int part) const
{
    auto it = elements_.find({widget_id, part});
    if (it != elements_.end()) return QAccessible::accessibleInterface(it->second);
    auto* e = new QtAccessibleElement(const_cast<QtAccessiblePanel&>(*this), widget_id, part);
    elements_[{widget_id, part}] = QAccessible::registerAccessibleInterface(e);
    return e;
}

QAccessibleInterface* QtAccessiblePanel::child(int index) const
{
    const auto live = nodes();
    if (index < 0 || index >= static_cast<int>(live.size())) return nullptr;
    const AccessNode& n = live[static_cast<std::size_t>(index)];
    return element(n.id, n.part);
}

int QtAccessiblePanel::childCount() const { return static_cast<int>(nodes().size()); }

int QtAccessiblePanel::indexOfChild(const QAccessibleInterface* c) const
{
    const auto* e = dynamic_cast<const QtAccessibleElement*>(c);
    if (!e) return -1;
    const auto live = nodes();
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i].id == e->widget_id() && live[i].part == e->part()) return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* QtAccessiblePanel::childAt(int x, int y) const
{
    const auto live = nodes();
    // Last first: of overlapping rectangles the later in reading order is usually on top.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if (to_screen(it->a.x1, it->a.y1, it->a.x2, it->a.y2).contains(x, y)) return element(it->id, it->part);
    return nullptr;
}

QString QtAccessiblePanel::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) return QString::fromStdString(rt_.screen_title());
    return {};
}

QRect QtAccessiblePanel::rect() const { return to_screen(0, 0, rt_.width(), rt_.height()); }

QAccessible::State QtAccessiblePanel::state() const
{
    QAccessible::State s;
    if (!window_ || !window_->isVisible()) s.invisible = true;
    s.focusable = true;
    s.focused = !rt_.focus().ring_shown() && announced_ == kPanelKey;
    return s;
}

QRect QtAccessiblePanel::to_screen(double x1, double y1, double x2, double y2) const
{
    if (!window_) return {};
    const AppWindow::Placement pl = AppWindow::place(window_->width(), window_->height());
    const QPoint a = window_->mapToGlobal(QPoint(static_cast<int>(pl.offset_x + x1 * pl.scale),
                                                  static_cast<int>(pl.offset_y + y1 * pl.scale)));
    const QPoint b = window_->mapToGlobal(QPoint(static_cast<int>(pl.offset_x + x2 * pl.scale),
                                                  static_cast<int>(pl.offset_y + y2 * pl.scale)));
    return QRect(a, b).normalized();
}

QAccessibleInterface* QtAccessiblePanel::interface_of(std::pair<int, int> key) const
{
    if (key == kPanelKey) return const_cast<QtAccessiblePanel*>(this);
    return element(key.first, key.second);
}

void QtAccessiblePanel::announce(std::pair<int, int> key)
{
    announced_ = key;
    QAccessibleEvent e(interface_of(key), QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}

void QtAccessiblePanel::send_changes(const Seen& was, const Seen& now) const
{
    QAccessibleInterface* iface = element(now.key.first, now.key.second);
    if (was.name != now.name) {
        QAccessibleEvent e(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
    QAccessible::State changed;
    changed.checked = was.checked != now.checked;
    changed.disabled = was.disabled != now.disabled;
    changed.pressed = was.pressed != now.pressed;
    if (changed.checked || changed.disabled || changed.pressed) {
        QAccessibleStateChangeEvent e(iface, changed);
        QAccessible::updateAccessibility(&e);
    }
    if (now.has_value && (!was.has_value || was.value != now.value)) {
        QAccessibleValueChangeEvent e(iface, now.value);
        QAccessible::updateAccessibility(&e);
    }
    if (now.editable && was.text != now.text) {
        const QString before = QString::fromStdString(was.text), after = QString::fromStdString(now.text);
        if (after.startsWith(before)) {
            QAccessibleTextInsertEvent e(iface, static_cast<int>(before.size()), after.mid(before.size()));
            QAccessible::updateAccessibility(&e);
        } else {
            QAccessibleTextUpdateEvent e(iface, 0, before, after);
            QAccessible::updateAccessibility(&e);
        }
    }
}

void QtAccessiblePanel::notify()
{
    // A secret line's text is never compared nor told; gone widgets' interfaces are
    // dropped at the end.
    const std::vector<AccessNode> live = access_tree(rt_);
    std::vector<Seen> now;
    now.reserve(live.size());
    for (const auto& n : live) {
        Seen s;
        s.key = {n.id, n.part};
        s.name = n.a.name;
        s.checked = n.a.checked;
        s.disabled = n.a.disabled;
        s.pressed = n.a.pressed;
        s.has_value = n.a.has_value;
        s.value = n.a.value;
        s.editable = n.a.editable;
        if (n.a.editable && !n.a.secret) s.text = n.a.text;
        now.push_back(std::move(s));
    }
    const std::string title = rt_.screen_title();
    const std::pair<int, int> focus{rt_.focus().ring_shown() ? rt_.focus().focused() : 0,
                                    rt_.focus().focused_part()};
    if (!primed_) {
        primed_ = true;
        title_ = title;
        seen_ = std::move(now);
        focus_ = focus;
        forget_gone();
        return;
    }

    std::map<std::pair<int, int>, const Seen*> before;
    for (const Seen& s : seen_) before.emplace(s.key, &s);
    std::map<std::pair<int, int>, const AccessNode*> after;
    for (const auto& n : live) after.emplace(std::make_pair(n.id, n.part), &n);

    const bool new_screen = title != title_;
    bool children_changed = now.size() != seen_.size();
    for (std::size_t i = 0; !children_changed && i < now.size(); ++i) children_changed = now[i].key != seen_[i].key;

    if (new_screen) {
        title_ = title;
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
    std::pair<int, int> shown_modal{0, 0};
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Seen& s = now[i];
        const auto was = before.find(s.key);
        if (was != before.end()) {
            send_changes(*was->second, s);
            continue;
        }
        // Each element's own creation is not told: Qt 6.4's bridge sends it in a form
        // the desktop's clients reject; the panel's reorder below stands for them all.
        const Accessible& a = live[i].a;
        if (a.modal || a.alert) {
            QAccessibleInterface* iface = element(s.key.first, s.key.second);
            QAccessibleEvent shown(iface, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
            if (a.alert) {
                QAccessibleEvent alert(iface, QAccessible::Alert);
                QAccessible::updateAccessibility(&alert);
            }
        }
        if (a.modal && shown_modal == std::pair<int, int>{0, 0}) shown_modal = s.key;
    }
    if (children_changed) {
        QAccessibleEvent e(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&e);
    }
    seen_ = std::move(now);

    // The focus: the ring where the keyboard moved it; else a popup that came up, else a
    // new screen, so that a screen reader says where the user now is.
    if (focus != focus_) {
        focus_ = focus;
        if (focus.first != 0) {
            announced_ = focus;
            QAccessibleEvent e(element(focus.first, focus.second), QAccessible::Focus);
            QAccessible::updateAccessibility(&e);
        }
    }
    if (focus.first == 0) {
        if (shown_modal.first != 0)
            announce(shown_modal);
        else if (new_screen || (announced_ != kPanelKey && !after.count(announced_)))
            announce(kPanelKey);
    }
    forget_gone();
}

} // namespace sky
