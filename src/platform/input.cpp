#include "platform/input.h"

#include "platform/utf8.h"

namespace sky {

void Input::queue_move(double x, double y) { queue_.push_back({Event::move, x, y}); }
void Input::queue_press(double x, double y) { queue_.push_back({Event::press, x, y}); }
void Input::queue_release(double x, double y) { queue_.push_back({Event::release, x, y}); }
void Input::queue_key(Key k) { queue_.push_back({Event::key, 0, 0, k}); }
void Input::queue_text(const std::string& utf8) { queue_.push_back({Event::text, 0, 0, Key::enter, utf8}); }
void Input::queue_access_tap(double x, double y)
{
    queue_.push_back({Event::press, x, y, Key::enter, {}, true});
    queue_.push_back({Event::release, x, y, Key::enter, {}, true});
}

void Input::begin_frame()
{
    pressed_ = released_ = pointer_pressed_ = false;
    keys_.clear();
    busy_ = held_ || !queue_.empty();
    // The character Enter or Space would have typed, dropped when the key pressed instead.
    std::string swallow;
    for (const auto& e : queue_) {
        if (e.kind != Event::text) swallow.clear();
        switch (e.kind) {
        case Event::move:
            x_ = e.x;
            y_ = e.y;
            break;
        case Event::press:
            x_ = e.x;
            y_ = e.y;
            pressed_ = held_ = true;
            if (!e.synthetic) pointer_pressed_ = true;
            break;
        case Event::release:
            x_ = e.x;
            y_ = e.y;
            released_ = true;
            held_ = false;
            break;
        case Event::key:
            if (keys_press_focus_ && (e.k == Key::enter || e.k == Key::space)) {
                keys_.insert(Key::activate);
                swallow = e.k == Key::enter ? "\n" : " ";
            } else {
                keys_.insert(e.k);
            }
            break;
        case Event::text:
            if (!swallow.empty() && e.chars == swallow) {
                swallow.clear();
                break;
            }
            for (char c : e.chars) {
                if (c == '\b')
                    utf8_pop_back(typed_);
                else
                    typed_.push_back(c);
            }
            break;
        }
    }
    queue_.clear();
}

} // namespace sky
