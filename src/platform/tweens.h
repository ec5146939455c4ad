#pragma once
// Moves numeric or colour properties of widgets to targets over seconds.
// Advanced once a frame by the loop (1/60 s a step), so tests are deterministic.

#include "platform/easing.h"
#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sky {

class Widget;

class Tweens {
public:
    // Starts moving *value to target. A running tween on the same property is replaced.
    // A duration of 0 or less sets the target at once.
    void to(Widget& owner, double& value, double target, double seconds, Ease role);
    void to(Widget& owner, Color& value, Color target, double seconds, Ease role);
    // Moves *value from `from` to `to` over seconds, again and again (a spinner's turn),
    // until stopped or its owner goes.
    void loop(Widget& owner, double& value, double from, double to, double seconds);
    // Stops whatever moves a property, leaving it where it is.
    void stop(const void* property);

    // Advances every tween by one frame; finished ones are dropped.
    void step(double dt_seconds);
    // Drops every tween of a widget (on its removal).
    void drop_owner(const Widget* owner);
    bool running(const void* property) const;
    std::size_t size() const { return items_.size(); }

private:
    struct Item {
        const Widget* owner;
        void* property;
        bool is_color;
        double from[3], to[3];
        double seconds, elapsed;
        Ease role;
        bool repeat = false;
    };
    std::vector<Item> items_;
};

} // namespace sky
