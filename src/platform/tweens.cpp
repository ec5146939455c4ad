#include "platform/tweens.h"

#include <algorithm>

namespace sky {

namespace {

void write(void* property, bool is_color, const double v[3])
{
    if (is_color) {
        auto* c = static_cast<Color*>(property);
        c->r = v[0];
        c->g = v[1];
        c->b = v[2];
    } else {
        *static_cast<double*>(property) = v[0];
    }
}

} // namespace

void Tweens::to(Widget& owner, double& value, double target, double seconds, Ease role)
{
    std::erase_if(items_, [&](const Item& i) { return i.property == &value; });
    if (seconds <= 0) {
        value = target;
        return;
    }
    items_.push_back({&owner, &value, false, {value, 0, 0}, {target, 0, 0}, seconds, 0, role});
}

void Tweens::to(Widget& owner, Color& value, Color target, double seconds, Ease role)
{
    std::erase_if(items_, [&](const Item& i) { return i.property == &value; });
    if (seconds <= 0) {
        value = target;
        return;
    }
    items_.push_back({&owner, &value, true, {value.r, value.g, value.b}, {target.r, target.g, target.b}, seconds, 0,
                      role});
}

void Tweens::loop(Widget& owner, double& value, double from, double to, double seconds)
{
    stop(&value);
    value = from;
    if (seconds <= 0) return;
    Item i{&owner, &value, false, {from, 0, 0}, {to, 0, 0}, seconds, 0, Ease::linear};
    i.repeat = true;
    items_.push_back(i);
}

void Tweens::stop(const void* property)
{
    std::erase_if(items_, [&](const Item& i) { return i.property == property; });
}

void Tweens::step(double dt)
{
    for (auto& i : items_) {
        i.elapsed += dt;
        // Round again from the start: a whole turn lands on `from`, never on `to`.
        if (i.repeat)
            while (i.elapsed + 1e-9 >= i.seconds) i.elapsed = std::max(0.0, i.elapsed - i.seconds);
        // A hair of slack so that n frames of 1/60 s reach an n/60 s tween exactly.
        const double t = !i.repeat && i.elapsed + 1e-9 >= i.seconds ? 1.0 : i.elapsed / i.seconds;
        const double k = ease(i.role, t);
        double v[3];
        for (int c = 0; c < 3; ++c) v[c] = i.from[c] + (i.to[c] - i.from[c]) * k;
        write(i.property, i.is_color, v);
        if (t >= 1.0 && !i.repeat) i.seconds = -1; // done
    }
    std::erase_if(items_, [](const Item& i) { return i.seconds < 0; });
}

void Tweens::drop_owner(const Widget* owner)
{
    std::erase_if(items_, [&](const Item& i) { return i.owner == owner; });
}

bool Tweens::running(const void* property) const
{
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.property == property; });
}

} // namespace sky
