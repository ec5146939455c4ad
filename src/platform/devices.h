#pragma once
// The device services the app reaches through small interfaces: text dialogs, sensors,
// the on-screen keyboard and the system. Qt implementations live in qt_dialogs.*,
// qt_sensors.*, qt_keyboard.* and qt_system.*;
// scripted ones for tests in tests/support/scripted_devices.*.

#include "platform/async_events.h"

#include <string>
#include <vector>

namespace sky {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Asks for a line of text; the answer arrives later as a DialogAnswer with this id.
    virtual int text_input(const std::string& title, const std::string& initial) = 0;
    // A message the user acknowledges; never blocks the loop.
    virtual void message(const std::string& text) = 0;
    virtual std::vector<DialogAnswer> take_answers() = 0;
};

class Sensors {
public:
    virtual ~Sensors() = default;
    // Sensor names: "pressure", "accelerometer", "light", "gyroscope", "magnetometer", "orientation".
    virtual bool available(const std::string& sensor) const = 0;
    virtual void start(const std::string& sensor) = 0;
    virtual void stop(const std::string& sensor) = 0;
    virtual std::vector<SensorReading> take_readings() = 0;
};

enum class KeyboardLayout { normal, numbers, email, url };
enum class KeyboardReturnKey { normal, go, search, done };
enum class KeyboardCapitalize { none, words, sentences, all };

struct KeyboardOptions {
    KeyboardLayout layout = KeyboardLayout::normal;
    KeyboardReturnKey return_key = KeyboardReturnKey::normal;
    KeyboardCapitalize capitalize = KeyboardCapitalize::sentences;
    bool predictive = false;
    friend bool operator==(const KeyboardOptions&, const KeyboardOptions&) = default;
};

class OnScreenKeyboard {
public:
    virtual ~OnScreenKeyboard() = default;
    virtual void show(const KeyboardOptions& options) = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;
};

class System {
public:
    virtual ~System() = default;
    virtual std::string os_name() const = 0; // "windows", "linux", "android", "ios", "macos"
    virtual bool network_available() const = 0;
    virtual void quit() = 0;
    virtual void restart() = 0;
    // Loads an image from an address; an ImageLoaded with this id follows.
    virtual int load_image(const std::string& url) = 0;
    virtual std::vector<ImageLoaded> take_images() = 0;
};

} // namespace sky
