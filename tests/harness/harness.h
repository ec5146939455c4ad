#pragma once
// Boots the real app headless (offscreen Qt) with temporary data and config directories,
// a fixed clock, scripted HTTP, dialogs, sensors and keyboard. A test steps frames,
// drives the pointer and keys, answers requests and reads the save file, like this:
//
//   Harness h({.time = {2026, 6, 1, 12, 0, 0}, .savefile = "[General]\nHaveUsed=\"true\"\n"});
//   h.step(3);
//   EXPECT_EQ(h.rt().screen(), "rm_main");

#include "app/core/app_context.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "support/scripted_http_client.h"
#include "platform/qt_frame_renderer.h"
#include "platform/runtime.h"
#include "support/scripted_devices.h"
#include "support/scripted_background_timer.h"
#include "support/scripted_desktop_settings.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sky::test {

struct HarnessOptions {
    DateTime time{2026, 6, 15, 12, 0, 0}; // a June noon: day mode
    std::string savefile;                 // initial savefile.ini; empty: no file
    std::string services_ini = "[services]\nweather_base_url=\"http://weather.test\"\n"
                               "city_base_url=\"http://city.test\"\nweather_icon_base_url=\"http://icons.test\"\n"
                               "weather_key=\"0123456789abcdef0123456789abcdef\"\n";
    double height = kDefaultCanvasHeight;
    bool boot = true;       // install the app and enter its first screen
    bool draw = true;       // draw every frame, as the window does, into an offscreen image
    double draw_scale = 0.25; // device pixels per logical pixel of that image
    int advance_clock_seconds_per_frame = 0; // 0: the clock stands still
    // End-to-end runs: the real Qt HTTP client instead of the scripted one; each frame
    // then also lets Qt deliver network events. http() must not be used then.
    bool real_http = false;
    // Requests go through the app's answer reuse and back-off (as in the app), timed by
    // the harness clock; http() then sees only what reaches the network. Off by default:
    // most tests script every request and keep the clock still.
    bool reuse_answers = false;
    // City requests under the built-in address answered by the app's own catalogue, as
    // the app does; http() still sees every other request.
    bool builtin_cities = false;
    // Why the data folder's lock could not be taken, as the start-up hands it to the app.
    std::string data_dir_lock_problem;
    // What the desktop says at start (reduced motion, text size); none by default.
    DesktopWishes desktop;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    Runtime& rt() { return *rt_; }
    app::AppState& state() { return app::app_of(*rt_).state; }
    FixedClock& clock() { return *clock_; }
    ScriptedHttpClient& http() { return *http_; }
    ScriptedDialogs& dialogs() { return *dialogs_; }
    ScriptedSensors& sensors() { return *sensors_; }
    ScriptedKeyboard& keyboard() { return *keyboard_; }
    ScriptedSystem& system() { return *system_; }
    ScriptedBackgroundTimer& background() { return *background_; }
    ScriptedDesktopSettings& desktop() { return *desktop_; }

    // Runs n whole frames.
    void step(int n = 1);
    // The window's new shape: the canvas is this high (logical px) from the next frame on.
    void resize(double height);
    // Runs frames until done() holds or max_frames ran; with real HTTP each frame waits
    // a few milliseconds for the network. Returns whether done() held.
    bool step_until(const std::function<bool()>& done, int max_frames);
    // Pointer at logical pixels; events take effect in the next frame.
    void move(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    // Press and release within one frame, then one frame run.
    void tap(double x, double y);
    void type(const std::string& utf8); // into the typed-text buffer, next frame
    void key(Key k);

    // The newest unanswered request whose URL contains the text; nullopt if none.
    std::optional<ScriptedHttpClient::Request> pending(const std::string& url_part) const;
    // Answers the newest unanswered request containing url_part; false if none.
    bool answer(const std::string& url_part, int http_status, const std::string& body);
    int pending_count() const;

    // A recorded answer from tests/fixtures, with {{CITY_BASE_URL}} filled in.
    static std::string fixture(const std::string& name, const std::string& city_base = "http://city.test");

    std::string data_dir() const;
    std::string documents_dir() const; // the app's folder for exports; absent until the first
    std::string savefile_path() const;
    std::string savefile() const; // its text, empty if missing
    void write_savefile(const std::string& text);

    // Draws the current frame at full size and writes a PNG; returns its path.
    std::string render_png(const std::string& name);

    // The last frame as drawn while stepping (only painting what changed), and the
    // current state painted whole at the same scale, to compare with it.
    const QImage& drawn() const;
    QImage painted_whole();
    // The last frame painted whole operation by operation as the stepping renderer draws
    // each now (a sprite changing size from its one rendering, transformed), without its
    // retained surfaces: what the drawn frame must equal.
    QImage painted_as_drawn();

  private:
    HarnessOptions opt_;
    QTemporaryDir dir_;
    FixedClock* clock_ = nullptr;
    ScriptedHttpClient* http_ = nullptr;
    ScriptedDialogs* dialogs_ = nullptr;
    ScriptedSensors* sensors_ = nullptr;
    ScriptedKeyboard* keyboard_ = nullptr;
    ScriptedSystem* system_ = nullptr;
    ScriptedBackgroundTimer* background_ = nullptr;
    ScriptedDesktopSettings* desktop_ = nullptr;
    std::unique_ptr<Runtime> rt_;
    struct Draw;
    std::unique_ptr<Draw> draw_;
    QtFrameRenderer::Placement placement(double scale) const;
    QImage paint_whole(double scale);
};

} // namespace sky::test
