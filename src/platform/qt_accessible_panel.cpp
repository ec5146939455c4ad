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

void QtAccessiblePanel::notify()
{
    const auto live = nodes();
    std::vector<std::pair<std::pair<int, int>, std::string>> now;
    now.reserve(live.size());
    for (const auto& n : live) {
        std::string sig = n.a.name;
        sig += n.a.checked ? "|c" : "|";
        sig += n.a.disabled ? "d" : "";
        sig += n.a.has_value ? std::to_string(n.a.value) : "";
        sig += n.a.editable ? "|" + n.a.text : "";
        now.emplace_back(std::make_pair(n.id, n.part), std::move(sig));
    }
    const std::string title = rt_.screen_title();
    if (title != title_) {
        title_ = title;
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
    bool reordered = now.size() != seen_.size();
    for (std::size_t i = 0; !reordered && i < now.size(); ++i) reordered = now[i].first != seen_[i].first;
    if (reordered) {
        QAccessibleEvent e(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&e);
    } else {
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i].second != seen_[i].second) {
                QAccessibleEvent e(element(now[i].first.first, now[i].first.second), QAccessible::NameChanged);
                QAccessible::updateAccessibility(&e);
                if (live[i].a.has_value) {
                    QAccessibleValueChangeEvent v(element(now[i].first.first, now[i].first.second), live[i].a.value);
                    QAccessible::updateAccessibility(&v);
                }
            }
    }
    seen_ = std::move(now);
    const std::pair<int, int> focus{rt_.focus().ring_shown() ? rt_.focus().focused() : 0, rt_.focus().focused_part()};
    if (focus != focus_) {
        focus_ = focus;
        if (focus.first != 0) {
            QAccessibleEvent e(element(focus.first, focus.second), QAccessible::Focus);
            QAccessible::updateAccessibility(&e);
        }
    }
}

} // namespace sky
