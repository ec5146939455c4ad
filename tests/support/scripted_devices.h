#pragma once
// Device services for headless runs: a test answers dialogs, feeds sensor readings and
// watches the keyboard; nothing touches a screen or a network.

#include "platform/devices.h"

#include <deque>
#include <set>

namespace sky {

class ScriptedDialogs final : public Dialogs {
public:
    struct Asked {
        int id;
        std::string title, initial;
    };
    int text_input(const std::string& title, const std::string& initial) override;
    void message(const std::string& text) override { messages.push_back(text); }
    std::vector<DialogAnswer> take_answers() override;

    void answer(int id, bool accepted, std::string text);
    std::vector<Asked> asked;
    std::vector<std::string> messages;

private:
    int next_id_ = 1;
    std::deque<DialogAnswer> answers_;
};

class ScriptedSensors final : public Sensors {
public:
    bool available(const std::string& s) const override { return present.count(s) > 0; }
    void start(const std::string& s) override { running.insert(s); }
    void stop(const std::string& s) override { running.erase(s); }
    std::vector<SensorReading> take_readings() override;

    void feed(SensorReading r) { readings_.push_back(std::move(r)); }
    std::set<std::string> present; // sensors this device has
    std::set<std::string> running;

private:
    std::deque<SensorReading> readings_;
};

class ScriptedKeyboard final : public OnScreenKeyboard {
public:
    void show(const KeyboardOptions& o) override
    {
        shown = true;
        last_options = o;
        ++show_count;
    }
    void hide() override { shown = false; }
    bool visible() const override { return shown; }

    bool shown = false;
    int show_count = 0;
    KeyboardOptions last_options;
};

class ScriptedSystem final : public System {
public:
    std::string os_name() const override { return os; }
    bool network_available() const override { return network; }
    void quit() override { quit_asked = true; }
    void restart() override { restart_asked = true; }
    int load_image(const std::string& url) override;
    std::vector<ImageLoaded> take_images() override;

    std::string os = "linux";
    bool network = true;
    bool quit_asked = false, restart_asked = false;
    std::vector<std::string> image_urls;
    void image_done(int id, bool ok, std::string sprite);

private:
    int next_id_ = 1;
    std::deque<ImageLoaded> done_;
};

} // namespace sky
