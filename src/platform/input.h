#pragma once
// Pointer, keys and the typed-text buffer as one frame sees them.
//
// Events are queued as they arrive and folded in at the start of a frame, so a press
// and a release within one frame both count: a quick click is a tap, never lost.

#include <set>
#include <string>
#include <vector>

namespace sky {

// `developer`: the key combination that leads to the developer screens (Ctrl+Shift+D).
enum class Key { enter, tab, space, left, right, backspace, developer };

class Input {
public:
    // --- read by widgets -------------------------------------------------------------
    double x() const { return x_; }
    double y() const { return y_; }
    bool pressed() const { return pressed_; }   // went down this frame
    bool held() const { return held_; }         // is down now
    bool released() const { return released_; } // went up this frame
    bool key_pressed(Key k) const { return keys_.count(k) > 0; }
    // Anything came in this frame, or the pointer is held down (a finger resting is
    // still being read).
    bool busy() const { return busy_; }

    // Hides this frame's press or release from widgets handled later in the frame.
    void consume_press() { pressed_ = false; }
    void consume_release() { released_ = false; }

    // The on-screen keyboard's typed text; widgets read and overwrite it.
    std::string& typed_text() { return typed_; }
    const std::string& typed_text() const { return typed_; }

    // --- fed by the host (window or test harness), in logical pixels ------------------
    void queue_move(double x, double y);
    void queue_press(double x, double y);
    void queue_release(double x, double y);
    void queue_key(Key k);
    void queue_text(const std::string& utf8); // typed characters; "\b" deletes one

    // Folds the queued events into this frame's state.
    void begin_frame();

private:
    struct Event {
        enum Kind { move, press, release, key, text } kind;
        double x = 0, y = 0;
        Key k = Key::enter;
        std::string chars;
    };
    std::vector<Event> queue_;
    double x_ = -1, y_ = -1;
    bool pressed_ = false, held_ = false, released_ = false, busy_ = false;
    std::set<Key> keys_;
    std::string typed_;
};

} // namespace sky
