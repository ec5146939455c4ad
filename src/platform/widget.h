#pragma once
// The widget: every visible or invisible actor of a screen.
//
// Hook contract, stated once:
//  - on_create runs once, at creation, with runtime, layer and position already set.
//  - on_screen_enter runs on every screen entry while the widget exists, after the new
//    screen's controller has been created (a persistent widget sees every entry).
//  - on_screen_leave runs for every widget when a screen is left, before the
//    non-persistent ones are removed.
//  - on_app_end runs when the app ends: window closed, quit, or suspended by the phone.
//  - on_remove runs once when the widget is removed; it is deleted at the end of the frame.
//  - Each frame: on_begin_update, then due timers (on_timer), then on_update,
//    then on_animation_end when the image wrapped, then on_draw by layer depth. A frame
//    that nothing stirred may go undrawn (the window at rest): on_draw draws the state as
//    it is, whenever asked, and changes none.
//  - A widget says when its drawing changes: mark_changed(). The runtime marks for it
//    what it sees itself (input, an answer, a tween, a timer, a widget made or removed,
//    a screen entered, the clock's minute turning): those frames draw every widget.
//    Otherwise only marked widgets' on_draw runs and the others' drawing is kept, so a
//    change made in a hook without a mark would never reach the screen (debug builds
//    compare now and then and say so). A frame after one with no mark and no stir runs
//    no hook at all: only the images' own motion moves on.
//  - An image's own motion (image_speed, image_bounce) is stepped by the runtime without
//    asking the widget; image_loops says it is a loop that Reduced Motion holds still on
//    frame 0. A widget that must see every frame (counting frames, following something
//    outside) calls keep_running() while it does.
//  - A web answer (on_http) reaches the widgets its request was routed to
//    (Runtime::route_http), and is dropped when they are all gone; an answer routed to
//    nobody reaches every widget, and a widget that overhears hears every answer. The other
//    asynchronous answers (on_dialog, on_sensor, on_image) reach every widget.
//  - describe is optional: a widget a user can see or press fills in what it is (role,
//    name in words, state, rectangle) and returns true; one that shows several such
//    things (rows, bars) lists them all in describe_all, each a part by its index there.
//    Both may be asked at any time between frames and change nothing. access_press does
//    what a tap on a part does: by default a tap queued at the centre of its rectangle,
//    folded in with the next frame. access_step moves a level by whole steps;
//    access_set_text replaces an editable text. While a widget shows a modal part,
//    access_keeps says which other widgets stay reachable: by default those on layers of
//    its depth or smaller (drawn above it). access_reveal, on a widget that scrolls a list,
//    scrolls so that the rows y1..y2 (logical px, where they are drawn now) come into view.

#include "platform/accessible.h"
#include "platform/async_events.h"
#include "platform/http_client.h"
#include "platform/types.h"

#include <array>
#include <string>
#include <vector>

namespace sky {

class Canvas;
class Runtime;

inline constexpr int kTimerCount = 12;

class Widget {
public:
    Widget();
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual void on_create() {}
    virtual void on_begin_update() {}
    virtual void on_timer(int /*index*/) {}
    virtual void on_update() {}
    virtual void on_animation_end() {}
    // Default: the widget's image at its position, scale, angle and opacity.
    virtual void on_draw(Canvas& canvas);
    virtual void on_screen_enter() {}
    virtual void on_screen_leave() {}
    virtual void on_app_end() {}
    virtual void on_remove() {}
    virtual void on_http(const HttpResponse&) {}
    virtual void on_dialog(const DialogAnswer&) {}
    virtual void on_sensor(const SensorReading&) {}
    virtual void on_image(const ImageLoaded&) {}

    virtual bool describe(Accessible& /*out*/) const { return false; }
    virtual void describe_all(std::vector<Accessible>& out) const;
    virtual void access_press(int part);
    virtual void access_step(int /*part*/, int /*steps*/) {}
    virtual void access_set_text(int /*part*/, const std::string& /*utf8*/) {}
    virtual bool access_keeps(const Widget& other) const;
    virtual void access_reveal(double /*y1*/, double /*y2*/) {}

    // Its drawing changes: on_draw runs with the next drawing, and the frame after this
    // one runs every update hook (what follows the change sees it).
    void mark_changed();
    bool marked() const { return marked_; }
    // The next frame runs every widget's hooks, though its drawing may not change.
    void keep_running();

    // Removal is deferred to the end of the frame; the widget gets no hooks after this.
    void remove();
    bool removed() const { return removed_; }

    int id() const { return id_; }
    Runtime& rt() const { return *rt_; }
    LayerId layer() const { return layer_; }

    // Position and look; tweens move these by reference.
    double x = 0, y = 0;
    double scale = 1;
    double angle = 0; // degrees, counter-clockwise
    double opacity = 1;
    Color tint = Color::white();
    std::string image;      // sprite name; empty draws nothing by default
    double image_index = 0; // current frame, fractional while animating
    double image_speed = 0; // frames advanced per frame
    // Instead of wrapping round: forward to the last frame once, then back and forth
    // between image_bounce_low and the last (the sign of image_speed turns at each end).
    bool image_bounce = false;
    int image_bounce_low = 1;
    // The image's motion is a loop of its own, which Reduced Motion holds on frame 0; a
    // picture played once is not one.
    bool image_loops = false;
    // Frame timers in frames; -1 is off. A timer set to n fires n frames later.
    std::array<int, kTimerCount> timer;
    // Persistent widgets survive screen changes.
    bool persistent = false;
    bool overhears_http = false; // hears every web answer, whoever asked (probes, diagnostics)

private:
    friend class Runtime;
    Runtime* rt_ = nullptr;
    int id_ = 0;
    LayerId layer_ = -1;
    bool removed_ = false;
    bool marked_ = false;
};

} // namespace sky
