#pragma once
// Helpers that let a screen's opening and closing choreographies read as their tables:
// coordinates in screen pixels (w, h the screen's size, r the menu button's radius), every
// motion ease_slide unless another curve is named, widgets that do not exist not moved.
//
//   void roomtransition_symptoms_close(Runtime& rt, ScreenId target)
//   {
//       auto c = Choreo::closing(rt, target);   // the transition controller first
//       c.move<SymptomsGraph>({c.w() + 1000, 150}, 0.6);
//       c.move(rt.first<SymptomsButtTodays>(), {-600, 750}, 1.2);
//       c.fab_leave(1.2);
//   }
//
//   void roomtransition_symptoms_open(Runtime& rt)
//   {
//       Choreo c(rt);
//       c.enter<SymptomsGraph>("Middle", {c.w() + 1000, 150}, {0.5 * c.w(), 150}, 1.1);
//       c.fab_enter(1.2);
//   }

#include "app/core/screen_id.h"
#include "platform/runtime.h"

namespace sky::app {

class FabPlus;

struct Pos {
    double x = 0, y = 0;
};

class Choreo {
public:
    explicit Choreo(Runtime& rt) : rt_(rt) {}
    // A closing choreography towards screen_code: creates the transition controller, after
    // which the exit motions are started.
    static Choreo closing(Runtime& rt, ScreenId target);

    Runtime& rt() const { return rt_; }
    double w() const { return rt_.width(); }
    double h() const { return rt_.height(); }
    // The menu button's radius: the button's own, else half its image's width.
    double r() const;

    // --- opening rows ------------------------------------------------------------------
    // Creates T on a named layer at a place, without motion.
    template <class T, class... Args> T& place(const LayerRef& layer, Pos at, Args&&... args)
    {
        return rt_.create<T>(layer, at.x, at.y, std::forward<Args>(args)...);
    }
    // Creates T at `from` and slides it to `to` (ease_slide); other curves: place, then move.
    template <class T, class... Args>
    T& enter(const LayerRef& layer, Pos from, Pos to, double seconds, Args&&... args)
    {
        T& t = place<T>(layer, from, std::forward<Args>(args)...);
        move(&t, to, seconds);
        return t;
    }

    // --- motions of one widget; null is skipped -----------------------------------------
    Choreo& move(Widget* w, Pos to, double seconds, Ease ease = Ease::slide);
    Choreo& move_x(Widget* w, double x, double seconds, Ease ease = Ease::slide);
    Choreo& move_y(Widget* w, double y, double seconds, Ease ease = Ease::slide);
    Choreo& scale_to(Widget* w, double scale, double seconds, Ease ease = Ease::slide);
    Choreo& fade_to(Widget* w, double opacity, double seconds, Ease ease = Ease::slide);
    Choreo& turn_to(Widget* w, double angle, double seconds, Ease ease = Ease::slide);
    // Any numeric or colour field of a widget: c.tween(icon, &MainIconWeather::circle_radius, 240, 1).
    template <class T> Choreo& tween(T* w, double T::*field, double target, double seconds, Ease ease = Ease::slide)
    {
        if (w && !w->removed()) rt_.tween(*w, w->*field, target, seconds, ease);
        return *this;
    }
    template <class T> Choreo& tween(T* w, Color T::*field, Color target, double seconds, Ease ease = Ease::slide)
    {
        if (w && !w->removed()) rt_.tween(*w, w->*field, target, seconds, ease);
        return *this;
    }

    // --- the same motions for every widget of a kind (none: nothing) ----------------------
    template <class T> Choreo& move(Pos to, double seconds, Ease ease = Ease::slide)
    {
        for (T* t : rt_.all_of<T>()) move(t, to, seconds, ease);
        return *this;
    }
    template <class T> Choreo& move_x(double x, double seconds, Ease ease = Ease::slide)
    {
        for (T* t : rt_.all_of<T>()) move_x(t, x, seconds, ease);
        return *this;
    }
    template <class T> Choreo& move_y(double y, double seconds, Ease ease = Ease::slide)
    {
        for (T* t : rt_.all_of<T>()) move_y(t, y, seconds, ease);
        return *this;
    }
    template <class T> Choreo& scale_to(double scale, double seconds, Ease ease = Ease::slide)
    {
        for (T* t : rt_.all_of<T>()) scale_to(t, scale, seconds, ease);
        return *this;
    }
    template <class T> Choreo& fade_to(double opacity, double seconds, Ease ease = Ease::slide)
    {
        for (T* t : rt_.all_of<T>()) fade_to(t, opacity, seconds, ease);
        return *this;
    }
    // f(widget, i) for the i-th widget of a kind, in creation order: rows whose motion
    // depends on the widget ("0.7 + 0.1 x its slot index").
    template <class T, class F> Choreo& each(F&& f)
    {
        int i = 0;
        for (T* t : rt_.all_of<T>()) f(*t, i++);
        return *this;
    }

    // --- the menu button row -----------------------------------------------------------
    // Creates the menu button on "Foreground" at (w, h + 300) and moves it to (w - r, h - r).
    FabPlus& fab_enter(double seconds);
    // Sends every menu button back to (w, h + 300).
    Choreo& fab_leave(double seconds);

private:
    Runtime& rt_;
};

} // namespace sky::app
