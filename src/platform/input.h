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
// `backtab` is Shift+Tab. `activate` is Enter or Space while the keyboard's focus is on
// a widget that does not take typing: it then presses that widget instead.
enum class Key { enter, tab, space, left, right, backspace, developer, backtab, escape, up, down, activate };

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
    // A real pointer press came this frame (not one queued by an accessibility action).
    bool pointer_pressed() const { return pointer_pressed_; }
    void consume_key(Key k) { keys_.erase(k); }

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
    // A tap at (x, y) that an accessibility action or the keyboard asked for.
    void queue_access_tap(double x, double y);
    // While on, Enter and Space arrive as Key::activate and type nothing.
    void set_keys_press_focus(bool on) { keys_press_focus_ = on; }

    // Folds the queued events into this frame's state.
    void begin_frame();

private:
    struct Event {
        enum Kind { move, press, release, key, text } kind;
        double x = 0, y = 0;
        Key k = Key::enter;
        std::string chars;
        bool synthetic = false;
    };
    std::vector<Event> queue_;
    double x_ = -1, y_ = -1;
    bool pressed_ = false, held_ = false, released_ = false, busy_ = false;
    bool pointer_pressed_ = false, keys_press_focus_ = false;
    std::set<Key> keys_;
    std::string typed_;
};

} // namespace sky
