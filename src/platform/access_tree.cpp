#include "platform/access_tree.h"

#include "platform/runtime.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

// Centres this close (logical px) count as one row of the reading order.
constexpr double kRowTolerance = 40;

} // namespace

std::vector<AccessNode> access_tree(const Runtime& rt, bool with_scrolled_out)
{
    struct Found {
        AccessNode node;
        int depth;
        const Widget* widget;
    };
    std::vector<Found> found;
    int modal_depth = 0;
    const Widget* modal = nullptr; // the topmost widget showing a modal part
    std::vector<Accessible> parts;
    for (Widget* w : rt.all()) {
        parts.clear();
        w->describe_all(parts);
        const int depth = rt.layer_depth(w->layer());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Accessible& a = parts[i];
            if (a.role == AccessRole::none) continue;
            const bool off_canvas = a.x2 <= 0 || a.y2 <= 0 || a.x1 >= rt.width() || a.y1 >= rt.height();
            if ((off_canvas || a.out_of_sight) && !(with_scrolled_out && a.scroller != 0)) continue;
            if (a.modal && (!modal || depth < modal_depth)) {
                modal = w;
                modal_depth = depth;
            }
            found.push_back({{w->id(), static_cast<int>(i), std::move(a)}, depth, w});
        }
    }
    if (modal)
        std::erase_if(found, [&](const Found& f) { return f.widget != modal && !modal->access_keeps(*f.widget); });
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& p, const Found& q) { return p.node.a.cy() < q.node.a.cy(); });
    std::vector<AccessNode> out;
    out.reserve(found.size());
    for (std::size_t i = 0; i < found.size();) {
        std::size_t j = i + 1;
        while (j < found.size() && found[j].node.a.cy() - found[i].node.a.cy() < kRowTolerance) ++j;
        std::stable_sort(found.begin() + static_cast<long>(i), found.begin() + static_cast<long>(j),
                         [](const Found& p, const Found& q) { return p.node.a.x1 < q.node.a.x1; });
        for (; i < j; ++i) out.push_back(std::move(found[i].node));
    }
    return out;
}

bool access_part(const Runtime& rt, int id, int part, Accessible& out)
{
    Widget* w = rt.find(id);
    if (!w || part < 0) return false;
    std::vector<Accessible> parts;
    w->describe_all(parts);
    if (part >= static_cast<int>(parts.size())) return false;
    out = std::move(parts[static_cast<std::size_t>(part)]);
    return true;
}

} // namespace sky
