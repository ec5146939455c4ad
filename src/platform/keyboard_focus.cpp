#include "platform/keyboard_focus.h"

#include "platform/access_tree.h"
#include "platform/canvas.h"
#include "platform/runtime.h"

#include <algorithm>

namespace sky {

namespace {

const AccessNode* node_of(const std::vector<AccessNode>& tree, int id, int part)
{
    for (const auto& n : tree)
        if (n.id == id && n.part == part) return &n;
    return nullptr;
}

} // namespace

void KeyboardFocus::before_input(Runtime& rt)
{
    Accessible a;
    const bool takes = id_ != 0 && access_part(rt, id_, part_, a) && a.pressable && !a.editable && !a.disabled;
    rt.input().set_keys_press_focus(takes);
}

bool KeyboardFocus::handle_keys(Runtime& rt)
{
    Input& in = rt.input();
    if (in.pointer_pressed()) {
        const bool was = ring_shown();
        shown_ = false;
        clear();
        return was;
    }
    const bool forward = in.key_pressed(Key::tab), back = in.key_pressed(Key::backtab);
    const bool act = in.key_pressed(Key::activate), esc = in.key_pressed(Key::escape);
    const bool up = in.key_pressed(Key::up) || in.key_pressed(Key::right);
    const bool down = in.key_pressed(Key::down) || in.key_pressed(Key::left);
    if (!forward && !back && !act && !esc && !up && !down) {
        if (id_ != 0 && !rt.find(id_)) clear();
        return false;
    }
    const std::vector<AccessNode> tree = access_tree(rt, true);
    const AccessNode* current = node_of(tree, id_, part_);
    if (!current) clear();
    bool changed = false;
    if (forward || back) {
        std::vector<const AccessNode*> order;
        for (const auto& n : tree)
            if (n.a.focusable() && !n.a.disabled) order.push_back(&n);
        if (!order.empty()) {
            const auto at = std::find(order.begin(), order.end(), current);
            const long n = static_cast<long>(order.size());
            long i;
            if (at == order.end())
                i = forward ? 0 : n - 1;
            else
                i = ((at - order.begin()) + (forward ? 1 : n - 1)) % n;
            id_ = order[static_cast<std::size_t>(i)]->id;
            part_ = order[static_cast<std::size_t>(i)]->part;
            shown_ = true;
            reveal(rt, order[static_cast<std::size_t>(i)]->a);
            changed = true;
            // Only taken when it moved the focus: a screen with nothing to reach keeps its keys.
            in.consume_key(Key::tab);
            in.consume_key(Key::backtab);
        }
    }
    if (act && current && (current->a.pressable || current->a.editable || current->a.has_value)) {
        if (Widget* w = rt.find(current->id)) w->access_press(current->part);
        in.consume_key(Key::activate);
        changed = true;
    }
    if ((up || down) && current && current->a.has_value) {
        if (Widget* w = rt.find(current->id)) w->access_step(current->part, up ? 1 : -1);
        for (Key k : {Key::up, Key::down, Key::left, Key::right}) in.consume_key(k);
        changed = true;
    }
    if (esc) {
        const AccessNode* best = nullptr;
        for (const auto& n : tree)
            if (n.a.escape_rank > 0 && !n.a.disabled && (!best || n.a.escape_rank > best->a.escape_rank)) best = &n;
        if (best)
            if (Widget* w = rt.find(best->id)) {
                w->access_press(best->part);
                in.consume_key(Key::escape);
                changed = true;
            }
    }
    return changed;
}

void KeyboardFocus::reveal(Runtime& rt, const Accessible& a)
{
    if (a.scroller == 0) return;
    if (Widget* list = rt.find(a.scroller)) list->access_reveal(a.y1, a.y2);
}

bool KeyboardFocus::focus_on(Runtime& rt, int id, int part)
{
    Accessible a;
    if (!access_part(rt, id, part, a) || !a.focusable() || a.disabled) return false;
    id_ = id;
    part_ = part;
    shown_ = true;
    reveal(rt, a);
    return true;
}

void KeyboardFocus::draw(Canvas& canvas, const Runtime& rt) const
{
    if (!ring_shown()) return;
    Accessible a;
    if (!access_part(rt, id_, part_, a)) return;
    const double m = style.margin;
    canvas.round_rect_outline(a.x1 - m, a.y1 - m, a.x2 + m, a.y2 + m, style.radius, style.halo,
                              style.line_width * 2.5, 0.9);
    canvas.round_rect_outline(a.x1 - m, a.y1 - m, a.x2 + m, a.y2 + m, style.radius, style.color,
                              style.line_width);
}

} // namespace sky
