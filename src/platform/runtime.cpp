// The frame loop. One call of Runtime::frame runs these phases, in this order:
//
//  1. input      fold the queued pointer, key and text events into this frame's state,
//                so a press and a release that came within one frame both count; then
//                the keyboard's focus takes its keys (Tab, Escape, a press by Enter).
//  2. events     deliver asynchronous answers (HTTP completions, dialog answers, sensor
//                readings, loaded images) to every widget: the one point where the
//                outside world enters the loop.
//  3. tweens     advance every running tween by one frame (1/60 s), so this frame's
//                hooks see this frame's values.
//     wake       the frame runs the widgets' hooks (4 to 6) only when something stirred
//                (input, an answer, a tween, a timer due, a widget made or gone, a screen,
//                a new size, the clock's minute), a widget was marked or asked to keep
//                running, or the frame before was stirred. Otherwise it is at rest: a
//                screen that nothing changes costs no hook, 60 times a second.
//  4. begin      every widget's begin-update: popups and overlays test and consume the
//                pointer here, before the screen beneath sees it.
//  5. timers     every running frame timer counts down; those reaching 0 fire. At rest
//                they count down without a hook (none is due, or the frame would wake).
//  6. update     every widget's update.
//  7. animate    images advance by their speed, round or back and forth, held by Reduced
//                Motion when they loop; a wrap fires the animation-end hook and marks the
//                widget. The runtime moves each step on in the kept drawing itself, so
//                a picture steps without asking its widget.
//  8. draw       by layer depth, larger depths first so smaller ones land on top;
//                ties in creation order. The window's canvas is a display list, which
//                its renderer then paints only where it changed. A stirred frame (and
//                the one after it) asks every widget; otherwise only the marked ones draw
//                and the others' drawing is kept from before, so a frame with nothing
//                marked runs no draw hook and is the kept drawing with its steps. At rest
//                the window asks for it to be skipped on quiet frames (nothing came in or
//                fired): it presents every second frame then, so the frame between was
//                never shown. Debug builds draw the kept widgets anew now and then and
//                report any that differ: a change without its mark.
//  9. remove     widgets removed during the frame are deleted: the safe point.
// 10. screen     a screen change asked for during the frame happens now.
//
// Widgets created during a phase join from the next phase on; removed widgets get no
// further hooks.

#include "platform/runtime.h"

#include "platform/frame_loop.h"
#include "platform/scaled_text_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

namespace sky {

Runtime::Runtime(Platform platform) : p_(std::move(platform))
{
#ifndef NDEBUG
    check_every_ = kCheckEvery;
#endif
}

Runtime::~Runtime()
{
    // Tweens point into widgets: drop them first.
    tweens_ = Tweens{};
    widgets_.clear();
}

// --- screens -----------------------------------------------------------------------------

void Runtime::register_screen(const std::string& name, ScreenDef def) { screens_[name] = std::move(def); }

bool Runtime::has_screen(const std::string& name) const { return screens_.count(name) > 0; }

void Runtime::goto_screen(const std::string& name)
{
    if (pending_screen_.empty()) pending_screen_ = name;
}

void Runtime::start(const std::string& first_screen)
{
    pending_screen_ = first_screen;
    change_screen();
}

void Runtime::change_screen()
{
    const std::string target = pending_screen_;
    pending_screen_.clear();
    auto it = screens_.find(target);
    if (it == screens_.end()) return; // unknown screens are never entered

    if (!screen_.empty())
        each_live([](Widget& w) { w.on_screen_leave(); });
    for (auto& w : widgets_)
        if (!w->persistent && !w->removed_) w->remove();
    flush_removed();

    screen_ = target;
    focus_.clear();
    layer_depths_.clear();
    for (const auto& l : it->second.layers) create_layer(l.name, l.depth);
    if (it->second.enter) it->second.enter(*this);
    each_live([](Widget& w) { w.on_screen_enter(); });
    whole_ = true;
}

// --- the frame loop ----------------------------------------------------------------------

template <class F> void Runtime::each_live(F&& f)
{
    // Index loop over a length fixed at the start: widgets created meanwhile wait for the
    // next phase, and the vector may grow (never shrink) while we walk it.
    const std::size_t n = widgets_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Widget& w = *widgets_[i];
        if (!w.removed_) f(w);
    }
}

template <class F> void Runtime::each_hook(F&& f)
{
    each_live([&](Widget& w) {
        ++stats_.frame_hooks;
        f(w);
    });
}

bool Runtime::frame(Canvas* canvas, bool unless_quiet)
{
    stirred_ = wrapped_ = false;
    stats_.frame_hooks = 0;
    first_id_of_frame_ = next_id_;
    focus_.before_input(*this);
    input_.begin_frame();
    if (focus_.handle_keys(*this)) stirred_ = true;
    deliver_async();
    // A tween finishing in this step still moved its value.
    if (tweens_.size() > 0) stirred_ = true;
    tweens_.step(1.0 / kFrameRate);
    if (input_.busy()) stirred_ = true;
    // What follows the clock (night, "Updated 20 min ago") changes by the minute at most.
    const std::int64_t minute = p_.clock ? p_.clock->unix_now() / 60 : 0;
    if (minute != minute_) whole_ = true;
    minute_ = minute;
    if (stirred_ || timer_due()) whole_ = true;
    // Nothing marked, stirred or due since the frame before ran its hooks: none runs now.
    // The frame after a stir runs and draws whole as well: a widget that follows another's
    // state sees a change made after its own hooks ran one frame late.
    const bool settling = settle_;
    settle_ = false;
    const bool awake = whole_ || marks_ > 0 || settling;
    marks_ = 0;
    if (awake) {
        each_hook([](Widget& w) { w.on_begin_update(); });
        run_timers();
        each_hook([](Widget& w) { w.on_update(); });
    } else {
        count_timers();
    }
    if (stirred_ || next_id_ != first_id_of_frame_ || !pending_screen_.empty()) whole_ = true;
    animate_images();
    const bool woken = whole_;
    if (settling) whole_ = true;
    const bool drawn = canvas && !(unless_quiet && quiet());
    if (drawn) {
        draw_frame(*canvas);
        ++stats_.drawn;
    }
    flush_removed();
    ++stats_.frames;
    stats_.hooks += stats_.frame_hooks;
    if (stats_.frame_hooks == 0) ++stats_.rested;
    settle_ = woken;
    if (!pending_screen_.empty()) change_screen();
    return drawn;
}

bool Runtime::timer_due() const
{
    for (const auto& w : widgets_)
        if (!w->removed_)
            for (int t : w->timer)
                if (t == 1) return true;
    return false;
}

void Runtime::count_timers()
{
    // None reaches 0 (timer_due said so): they count down without a hook.
    for (auto& w : widgets_)
        for (int& t : w->timer)
            if (t > 1) --t;
}

bool Runtime::quiet() const
{
    if (stirred_ || wrapped_ || input_.busy() || next_id_ != first_id_of_frame_ || !pending_screen_.empty())
        return false;
    // Removed this frame: not yet flushed, and no longer drawn.
    return std::none_of(widgets_.begin(), widgets_.end(), [](const auto& w) { return w->removed_; });
}

void Runtime::route_http(int request_id, const Widget& asker)
{
    std::vector<int>& askers = http_routes_[request_id];
    if (std::find(askers.begin(), askers.end(), asker.id()) == askers.end()) askers.push_back(asker.id());
    // Every request ends, at worst timed out; this bounds routes of answers never delivered.
    if (http_routes_.size() > kMaxHttpRoutes) http_routes_.erase(http_routes_.begin());
}

void Runtime::deliver_async()
{
    for (const auto& r : p_.http->take_completed()) {
        stirred_ = true;
        const auto route = http_routes_.find(r.id);
        if (route == http_routes_.end()) {
            each_hook([&](Widget& w) { w.on_http(r); });
            continue;
        }
        const std::vector<int> askers = std::move(route->second);
        http_routes_.erase(route);
        each_live([&](Widget& w) {
            if (!w.overhears_http && std::find(askers.begin(), askers.end(), w.id()) == askers.end()) return;
            ++stats_.frame_hooks;
            w.on_http(r);
        });
    }
    if (p_.dialogs)
        for (const auto& a : p_.dialogs->take_answers()) {
            stirred_ = true;
            each_hook([&](Widget& w) { w.on_dialog(a); });
        }
    if (p_.sensors)
        for (const auto& s : p_.sensors->take_readings()) {
            stirred_ = true;
            each_hook([&](Widget& w) { w.on_sensor(s); });
        }
    if (p_.system)
        for (const auto& i : p_.system->take_images()) {
            stirred_ = true;
            each_hook([&](Widget& w) { w.on_image(i); });
        }
}

void Runtime::run_timers()
{
    each_live([this](Widget& w) {
        for (int i = 0; i < kTimerCount; ++i) {
            if (w.removed_) return;
            if (w.timer[i] > 0 && --w.timer[i] == 0) {
                w.timer[i] = -1;
                stirred_ = true;
                ++stats_.frame_hooks;
                w.on_timer(i);
            }
        }
    });
}

void Runtime::animate_images()
{
    each_live([this](Widget& w) {
        if (w.image.empty()) return;
        const int before = static_cast<int>(std::floor(w.image_index));
        if (w.image_loops && reduced_motion_) {
            w.image_index = 0; // held still, going forward when let go
            w.image_speed = std::abs(w.image_speed);
        } else if (w.image_speed == 0) {
            return;
        } else {
            const int frames = std::max(1, p_.sprites ? p_.sprites->info(w.image).frames : 1);
            if (w.image_bounce) {
                w.image_index += w.image_speed;
                const int last = frames - 1;
                const int low = std::clamp(w.image_bounce_low, 0, last);
                if (last < 1) {
                    w.image_index = 0;
                } else if (w.image_speed > 0 && w.image_index >= last) {
                    w.image_index = last;
                    w.image_speed = -w.image_speed;
                } else if (w.image_speed < 0 && w.image_index <= low) {
                    w.image_index = low;
                    w.image_speed = -w.image_speed;
                }
            } else if (FrameLoop::advance_round(w.image_index, w.image_speed, frames)) {
                wrapped_ = true;
                ++stats_.frame_hooks;
                w.mark_changed();
                w.on_animation_end();
            }
        }
        const int after = static_cast<int>(std::floor(w.image_index));
        if (after != before) step_kept(w, before, after);
    });
}

void Runtime::step_kept(const Widget& w, int from, int to)
{
    // The widget's own drawing of its image, moved on to the new frame where it is kept.
    if (!kept_valid_ || w.marked_) return;
    const auto it = span_of_.find(w.id_);
    if (it == span_of_.end()) return;
    const DisplayList::Span& s = kept_.spans()[it->second];
    for (std::size_t i = s.first; i < s.first + s.count; ++i)
        kept_.step_image(i, w.image, from, to);
}

void Runtime::set_reduced_motion(bool on)
{
    if (on == reduced_motion_) return;
    reduced_motion_ = on;
    whole_ = true;
}

void Runtime::check_drawing(int every, DrawingFault fault)
{
    check_every_ = std::max(0, every);
    check_count_ = 0;
    fault_ = std::move(fault);
}

void Runtime::draw_frame(Canvas& canvas)
{
    auto* list = dynamic_cast<DisplayList*>(&canvas);
    const bool whole = whole_ || !kept_valid_ || !list || kept_.height() != list->height();
    if (list) list->reset(); // the frame's drawing, whatever the list held
    if (whole) {
        stats_.frame_hooks += static_cast<std::int64_t>(
            std::count_if(widgets_.begin(), widgets_.end(), [](const auto& w) { return !w->removed_; }));
        draw(canvas);
        whole_ = false;
        for (auto& w : widgets_)
            w->marked_ = false;
        if (list)
            keep(*list);
        else
            kept_valid_ = false;
        return;
    }
    draw_kept(*list);
    ++stats_.kept;
}

void Runtime::draw_kept(DisplayList& list)
{
    const bool any_marked =
        std::any_of(widgets_.begin(), widgets_.end(), [](const auto& w) { return w->marked_ && !w->removed_; });
    const bool check = check_every_ > 0 && ++check_count_ >= check_every_;
    if (check) check_count_ = 0;
    if (!any_marked) {
        // Nothing marked: the drawing as kept, its images' steps applied.
        if (check) check_kept(kept_);
        list = kept_;
        return;
    }
    for (Widget* w : drawing_order()) {
        list.begin_widget(w->id_);
        if (w->marked_) {
            ++stats_.frame_hooks;
            draw_scaled(*w, list);
        } else if (const auto it = span_of_.find(w->id_); it != span_of_.end()) {
            const DisplayList::Span& s = kept_.spans()[it->second];
            for (std::size_t i = s.first; i < s.first + s.count; ++i)
                list.append(kept_.ops()[i]);
        }
    }
    list.begin_widget(0);
    focus_.draw(list, *this);
    if (check) check_kept(list);
    for (auto& w : widgets_)
        w->marked_ = false;
    keep(list);
}

void Runtime::draw_scaled(Widget& w, Canvas& target)
{
    // Texts at the chosen size.
    if (text_scale_ == 1) return w.on_draw(target);
    ScaledTextCanvas scaled(target, text_scale_);
    w.on_draw(scaled);
}

void Runtime::keep(const DisplayList& list)
{
    kept_ = list;
    kept_valid_ = true;
    span_of_.clear();
    for (std::size_t k = 0; k < kept_.spans().size(); ++k)
        if (kept_.spans()[k].owner != 0) span_of_.emplace(kept_.spans()[k].owner, k);
}

void Runtime::check_kept(const DisplayList& list)
{
    // Each widget whose drawing was kept draws now beside it: the two must agree.
    std::unordered_map<int, std::size_t> in_list;
    for (std::size_t k = 0; k < list.spans().size(); ++k)
        if (list.spans()[k].owner != 0) in_list.emplace(list.spans()[k].owner, k);
    for (auto& w : widgets_) {
        if (w->removed_ || w->marked_) continue;
        DisplayList fresh(list.width(), list.height());
        fresh.begin_widget(w->id_);
        draw_scaled(*w, fresh);
        const auto it = in_list.find(w->id_);
        const std::size_t n = it == in_list.end() ? 0 : list.spans()[it->second].count;
        bool same = fresh.ops().size() == n;
        for (std::size_t i = 0; same && i < n; ++i)
            same = fresh.ops()[i] == list.ops()[list.spans()[it->second].first + i];
        if (same) continue;
        if (fault_)
            fault_(*w);
        else
            std::fprintf(stderr, "skyease: widget %d (%s) drew anew without marking itself\n", w->id_,
                         typeid(*w).name());
    }
}

void Runtime::set_text_scale(double factor)
{
    if (factor == text_scale_) return;
    text_scale_ = factor;
    stirred_ = true; // every text changes size: the next frame is drawn whole
    whole_ = true;
}

std::vector<Widget*> Runtime::drawing_order() const
{
    // Deepest layer first; each widget's depth looked up once, not at every comparison.
    std::vector<std::pair<int, Widget*>> order;
    order.reserve(widgets_.size());
    for (const auto& w : widgets_)
        if (!w->removed_) order.emplace_back(layer_depth(w->layer_), w.get());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Widget*> widgets;
    widgets.reserve(order.size());
    for (const auto& [depth, w] : order)
        widgets.push_back(w);
    return widgets;
}

void Runtime::draw(Canvas& canvas)
{
    for (Widget* w : drawing_order())
        if (!w->removed_) {
            canvas.begin_widget(w->id_);
            draw_scaled(*w, canvas);
        }
    canvas.begin_widget(0);
    focus_.draw(canvas, *this);
}

void Runtime::flush_removed()
{
    // Deleting may run destructors that remove further widgets; loop until stable.
    for (;;) {
        auto it = std::stable_partition(widgets_.begin(), widgets_.end(),
                                        [](const std::unique_ptr<Widget>& w) { return !w->removed_; });
        if (it == widgets_.end()) return;
        std::vector<std::unique_ptr<Widget>> dead;
        std::move(it, widgets_.end(), std::back_inserter(dead));
        widgets_.erase(it, widgets_.end());
        dead.clear();
    }
}

void Runtime::end_app()
{
    each_live([](Widget& w) { w.on_app_end(); });
}

// --- layers ------------------------------------------------------------------------------

LayerId Runtime::layer_id(const std::string& name)
{
    auto it = std::find(layer_names_.begin(), layer_names_.end(), name);
    if (it != layer_names_.end()) return static_cast<LayerId>(it - layer_names_.begin());
    layer_names_.push_back(name);
    return static_cast<LayerId>(layer_names_.size() - 1);
}

LayerId Runtime::create_layer(const std::string& name, int depth)
{
    layer_depths_[name] = depth;
    return layer_id(name);
}

bool Runtime::layer_exists(const std::string& name) const { return layer_depths_.count(name) > 0; }

int Runtime::layer_depth(LayerId id) const
{
    if (id < 0 || id >= static_cast<LayerId>(layer_names_.size())) return 0;
    auto it = layer_depths_.find(layer_names_[id]);
    return it == layer_depths_.end() ? 0 : it->second;
}

const std::string& Runtime::layer_name(LayerId id) const
{
    static const std::string none;
    if (id < 0 || id >= static_cast<LayerId>(layer_names_.size())) return none;
    return layer_names_[id];
}

// --- widgets -----------------------------------------------------------------------------

void Runtime::adopt(std::unique_ptr<Widget> w, const LayerRef& layer, double x, double y)
{
    Widget& ref = *w;
    ref.rt_ = this;
    ref.id_ = next_id_++;
    ref.layer_ = layer.id >= 0 ? layer.id : layer_id(layer.name);
    ref.x = x;
    ref.y = y;
    widgets_.push_back(std::move(w));
    ref.marked_ = true;
    whole_ = true;
    ref.on_create();
}

Widget* Runtime::find(int id) const
{
    for (const auto& w : widgets_)
        if (w->id_ == id) return w->removed_ ? nullptr : w.get();
    return nullptr;
}

std::vector<Widget*> Runtime::all() const
{
    std::vector<Widget*> out;
    for (const auto& w : widgets_)
        if (!w->removed_) out.push_back(w.get());
    return out;
}

} // namespace sky
