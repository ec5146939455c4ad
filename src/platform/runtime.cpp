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
//  4. begin      every widget's begin-update: popups and overlays test and consume the
//                pointer here, before the screen beneath sees it.
//  5. timers     every running frame timer counts down; those reaching 0 fire.
//  6. update     every widget's update.
//  7. animate    images advance by their speed; a wrap fires the animation-end hook.
//  8. draw       by layer depth, larger depths first so smaller ones land on top;
//                ties in creation order. The window's canvas is a display list, which
//                its renderer then paints only where it changed. At rest the window asks
//                for it to be skipped on quiet frames (nothing came in or fired): it
//                presents every second frame then, so the frame between was never shown.
//  9. remove     widgets removed during the frame are deleted: the safe point.
// 10. screen     a screen change asked for during the frame happens now.
//
// Widgets created during a phase join from the next phase on; removed widgets get no
// further hooks.

#include "platform/runtime.h"

#include "platform/frame_loop.h"

#include <algorithm>
#include <cmath>

namespace sky {

Runtime::Runtime(Platform platform) : p_(std::move(platform)) {}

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

bool Runtime::frame(Canvas* canvas, bool unless_quiet)
{
    stirred_ = false;
    first_id_of_frame_ = next_id_;
    focus_.before_input(*this);
    input_.begin_frame();
    if (focus_.handle_keys(*this)) stirred_ = true;
    deliver_async();
    // A tween finishing in this step still moved its value.
    if (tweens_.size() > 0) stirred_ = true;
    tweens_.step(1.0 / kFrameRate);
    each_live([](Widget& w) { w.on_begin_update(); });
    run_timers();
    each_live([](Widget& w) { w.on_update(); });
    animate_images();
    const bool drawn = canvas && !(unless_quiet && quiet());
    if (drawn) {
        draw(*canvas);
        ++stats_.drawn;
    }
    flush_removed();
    ++stats_.frames;
    if (!pending_screen_.empty()) change_screen();
    return drawn;
}

bool Runtime::quiet() const
{
    if (stirred_ || input_.busy() || next_id_ != first_id_of_frame_ || !pending_screen_.empty()) return false;
    // Removed this frame: not yet flushed, and no longer drawn.
    return std::none_of(widgets_.begin(), widgets_.end(), [](const auto& w) { return w->removed_; });
}

void Runtime::deliver_async()
{
    for (const auto& r : p_.http->take_completed()) {
        stirred_ = true;
        each_live([&](Widget& w) { w.on_http(r); });
    }
    if (p_.dialogs)
        for (const auto& a : p_.dialogs->take_answers()) {
            stirred_ = true;
            each_live([&](Widget& w) { w.on_dialog(a); });
        }
    if (p_.sensors)
        for (const auto& s : p_.sensors->take_readings()) {
            stirred_ = true;
            each_live([&](Widget& w) { w.on_sensor(s); });
        }
    if (p_.system)
        for (const auto& i : p_.system->take_images()) {
            stirred_ = true;
            each_live([&](Widget& w) { w.on_image(i); });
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
                w.on_timer(i);
            }
        }
    });
}

void Runtime::animate_images()
{
    each_live([this](Widget& w) {
        if (w.image.empty() || w.image_speed == 0) return;
        const int frames = std::max(1, p_.sprites ? p_.sprites->info(w.image).frames : 1);
        if (FrameLoop::advance_round(w.image_index, w.image_speed, frames)) {
            stirred_ = true;
            w.on_animation_end();
        }
    });
}

void Runtime::draw(Canvas& canvas)
{
    // Each widget's depth looked up once, not at every comparison of the sort.
    std::vector<std::pair<int, Widget*>> order;
    order.reserve(widgets_.size());
    for (auto& w : widgets_)
        if (!w->removed_) order.emplace_back(layer_depth(w->layer_), w.get());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, w] : order)
        if (!w->removed_) {
            canvas.begin_widget(w->id_);
            w->on_draw(canvas);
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
