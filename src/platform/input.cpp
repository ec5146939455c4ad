#include "platform/input.h"

namespace sky {

void Input::queue_move(double x, double y) { queue_.push_back({Event::move, x, y}); }
void Input::queue_press(double x, double y) { queue_.push_back({Event::press, x, y}); }
void Input::queue_release(double x, double y) { queue_.push_back({Event::release, x, y}); }
void Input::queue_key(Key k) { queue_.push_back({Event::key, 0, 0, k}); }
void Input::queue_text(const std::string& utf8) { queue_.push_back({Event::text, 0, 0, Key::enter, utf8}); }

namespace {

// Drops the last UTF-8 character, not just its last byte.
void erase_last_char(std::string& s)
{
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

} // namespace

void Input::begin_frame()
{
    pressed_ = released_ = false;
    keys_.clear();
    busy_ = held_ || !queue_.empty();
    for (const auto& e : queue_) {
        switch (e.kind) {
        case Event::move:
            x_ = e.x;
            y_ = e.y;
            break;
        case Event::press:
            x_ = e.x;
            y_ = e.y;
            pressed_ = held_ = true;
            break;
        case Event::release:
            x_ = e.x;
            y_ = e.y;
            released_ = true;
            held_ = false;
            break;
        case Event::key:
            keys_.insert(e.k);
            break;
        case Event::text:
            for (char c : e.chars) {
                if (c == '\b')
                    erase_last_char(typed_);
                else
                    typed_.push_back(c);
            }
            break;
        }
    }
    queue_.clear();
}

} // namespace sky
