#pragma once
// The 2D runtime: the fixed-rate frame loop, screens, layers, widgets, input, tweens
// and the device services, all on one thread. The frame phases are listed in runtime.cpp.

#include "platform/background_timer.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/desktop_settings.h"
#include "platform/devices.h"
#include "platform/display_list.h"
#include "platform/http_client.h"
#include "platform/input.h"
#include "platform/keyboard_focus.h"
#include "platform/scaled_text_measure.h"
#include "platform/sprites.h"
#include "platform/tweens.h"
#include "platform/widget.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace sky {

// Everything the runtime needs from the outside world; the app and the tests each fill it.
struct Platform {
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Sensors> sensors;
    std::unique_ptr<OnScreenKeyboard> keyboard;
    std::unique_ptr<System> system;
    std::unique_ptr<SpriteCatalog> sprites;
    std::unique_ptr<TextMeasure> measure;
    std::unique_ptr<BackgroundTimer> background; // the watcher's timer; none: never available
    std::unique_ptr<DesktopSettings> desktop;    // the desktop's wishes; none: no wishes
    std::string data_dir;   // where the save file lives
    std::string config_dir; // where services.ini lives
    std::string config_defaults; // an installed services.ini of default addresses; empty: none
    std::string documents_dir; // where files the user asks for go (~/Documents/Skyease); made when first used
    std::string cache_dir;     // answers kept for a while (~/.cache/skyease); safe to delete
    // Why the data folder's lock could not be taken ("/…/skyease.lock is a folder"); empty
    // when this run holds it. Said at start.
    std::string data_dir_lock_problem;
};

// Base of the app's own shared state, owned by the runtime for the whole run.
class AppContext {
public:
    virtual ~AppContext() = default;
};

// What the frame loop and its host did, counted from the start: the figures behind the
// promise that a screen at rest costs only what moves. The runtime counts frames; the
// host that shows them (the window, the test harness) counts what it presented.
struct FrameStats {
    std::int64_t frames = 0;         // frames run
    std::int64_t drawn = 0;          // frames whose drawing was recorded
    std::int64_t presents = 0;       // frames that changed pixels and were sent to the screen
    std::int64_t changed_pixels = 0; // device pixels those frames changed
    std::int64_t hooks = 0;          // widget hooks run by frames (begin, timer, update, draw, answers...)
    std::int64_t frame_hooks = 0;    // of them, in the last frame alone
    std::int64_t rested = 0;         // frames that ran no widget hook at all
    std::int64_t kept = 0;           // drawn frames whose drawing was kept, not asked of every widget
};

struct LayerDef {
    std::string name;
    int depth; // smaller draws above larger
};

struct ScreenDef {
    std::vector<LayerDef> layers;            // the screen's own named layers
    std::function<void(Runtime&)> enter;     // creates the screen's controller
};

// Where a widget is created: a layer by name or by handle.
struct LayerRef {
    LayerRef(const char* n) : name(n) {}
    LayerRef(std::string n) : name(std::move(n)) {}
    LayerRef(LayerId i) : id(i) {}
    std::string name;
    LayerId id = -1;
};

class Runtime {
public:
    explicit Runtime(Platform platform);
    ~Runtime();

    // --- screens --------------------------------------------------------------------
    void register_screen(const std::string& name, ScreenDef def);
    bool has_screen(const std::string& name) const;
    // Asks for a screen change at the end of this frame; the first ask of a frame wins.
    void goto_screen(const std::string& name);
    // Enters a screen now; only for starting the app, outside a frame.
    void start(const std::string& first_screen);
    const std::string& screen() const { return screen_; }
    const std::string& pending_screen() const { return pending_screen_; }
    // The current screen's name in words for assistive technology ("Home: Brighton"),
    // given by the app.
    void set_screen_titles(std::function<std::string(const Runtime&)> titles) { titles_ = std::move(titles); }
    std::string screen_title() const { return titles_ ? titles_(*this) : screen_; }

    // --- the frame loop ---------------------------------------------------------------
    // Runs one whole frame; canvas may be null to skip drawing. With unless_quiet the
    // drawing is skipped too on a quiet frame: no input, answer, tween, timer, picture
    // wrapping round, widget coming or going or screen change, so that what it would draw
    // differs from the frame before only by what the widgets' own hooks and the pictures'
    // steps did. Returns whether the frame was drawn.
    bool frame(Canvas* canvas, bool unless_quiet = false);
    // Draws the current state without advancing it (window repaints, screenshots).
    void draw(Canvas& canvas);
    std::int64_t frame_count() const { return stats_.frames; }
    const FrameStats& stats() const { return stats_; }
    FrameStats& stats() { return stats_; }
    // Runs every widget's app-ending hook (window closed, quit, suspended); the host
    // calls it, and the app goes on if it resumes.
    void end_app();
    // Every widget's drawing changed, from outside the widgets (a setting, a test's hand):
    // the next frame runs every hook and draws every widget.
    void mark_all() { whole_ = true; }
    // Reduced Motion: every image loop (Widget::image_loops) held on its first frame.
    void set_reduced_motion(bool on);
    bool reduced_motion() const { return reduced_motion_; }
    // Every `every` drawn frames (0: never) the widgets whose drawing was kept are drawn
    // anew beside it, and each whose drawing differs is reported: it changed without
    // marking itself. On in debug builds, every kCheckEvery frames, told on stderr.
    using DrawingFault = std::function<void(const Widget&)>;
    void check_drawing(int every, DrawingFault fault);
    static constexpr int kCheckEvery = 8;

    // --- layers -----------------------------------------------------------------------
    // Creates (or re-depths) a named layer on the current screen and returns its handle.
    LayerId create_layer(const std::string& name, int depth);
    LayerId layer_id(const std::string& name); // the handle of a name, made if new
    bool layer_exists(const std::string& name) const;
    int layer_depth(LayerId id) const;          // 0 for a layer not on this screen
    const std::string& layer_name(LayerId id) const;

    // --- widgets ----------------------------------------------------------------------
    template <class T, class... Args>
    T& create(const LayerRef& layer, double x, double y, Args&&... args)
    {
        auto w = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *w;
        adopt(std::move(w), layer, x, y);
        return ref;
    }

    Widget* find(int id) const; // null when gone or removed
    std::vector<Widget*> all() const;

    template <class T> std::vector<T*> all_of() const
    {
        std::vector<T*> out;
        for (const auto& w : widgets_)
            if (!w->removed_)
                if (auto* t = dynamic_cast<T*>(w.get())) out.push_back(t);
        return out;
    }
    template <class T> T* first() const
    {
        for (const auto& w : widgets_)
            if (!w->removed_)
                if (auto* t = dynamic_cast<T*>(w.get())) return t;
        return nullptr;
    }
    template <class T> int count() const { return static_cast<int>(all_of<T>().size()); }
    template <class T> bool exists() const { return first<T>() != nullptr; }

    // --- the keyboard's focus ---------------------------------------------------------
    KeyboardFocus& focus() { return focus_; }
    const KeyboardFocus& focus() const { return focus_; }

    // --- services -----------------------------------------------------------------------
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Tweens& tweens() { return tweens_; }
    HttpClient& http() { return *p_.http; }
    // The answer to request `request_id` goes to `asker` (and to any other widget routed to
    // the same request), not to every widget; dropped when they are all gone by then.
    void route_http(int request_id, const Widget& asker);
    const Clock& clock() const { return *p_.clock; }
    Dialogs& dialogs() { return *p_.dialogs; }
    Sensors& sensors() { return *p_.sensors; }
    OnScreenKeyboard& keyboard() { return *p_.keyboard; }
    System& system() { return *p_.system; }
    BackgroundTimer& background() { return p_.background ? *p_.background : no_background_; }
    DesktopSettings& desktop() { return p_.desktop ? *p_.desktop : no_desktop_; }
    const SpriteCatalog& sprites() const { return *p_.sprites; }
    // Metrics at the user's text size, for layout: what the widgets draw is measured so.
    const TextMeasure& measure() const { return scaled_measure_; }
    // Metrics of the points given, for reading back a drawn frame (its texts already grown).
    const TextMeasure& drawn_measure() const { return *p_.measure; }

    // --- the user's text size --------------------------------------------------------------
    // Every text is drawn and measured at its points times this factor (1, 1.25 or 1.5).
    double text_scale() const { return text_scale_; }
    void set_text_scale(double factor);
    const std::string& data_dir() const { return p_.data_dir; }
    const std::string& data_dir_lock_problem() const { return p_.data_dir_lock_problem; }
    const std::string& config_dir() const { return p_.config_dir; }
    const std::string& config_defaults() const { return p_.config_defaults; }
    const std::string& documents_dir() const { return p_.documents_dir; }
    const std::string& cache_dir() const { return p_.cache_dir; }

    // Logical canvas size: 1080 wide, the height following the window's aspect.
    double width() const { return kCanvasWidth; }
    double height() const { return height_; }
    void set_height(double h)
    {
        if (h != height_) whole_ = true; // laid out anew
        height_ = h;
    }

    // The app's shared state, set once by the app at start.
    void set_app_context(std::unique_ptr<AppContext> ctx) { app_ = std::move(ctx); }
    template <class T> T& app_context() const { return static_cast<T&>(*app_); }
    bool has_app_context() const { return app_ != nullptr; }

    // Tween shorthands.
    void tween(Widget& w, double& value, double target, double seconds, Ease role = Ease::default_)
    {
        tweens_.to(w, value, target, seconds, role);
    }
    void tween(Widget& w, Color& value, Color target, double seconds, Ease role = Ease::default_)
    {
        tweens_.to(w, value, target, seconds, role);
    }

private:
    friend class Widget;
    void note_mark() { ++marks_; }
    void draw_frame(Canvas& canvas);
    void draw_kept(DisplayList& list);
    void draw_scaled(Widget& w, Canvas& target);
    std::vector<Widget*> drawing_order() const;
    void keep(const DisplayList& list);
    void check_kept(const DisplayList& list);
    bool timer_due() const;
    void count_timers();
    void step_kept(const Widget& w, int from, int to);
    template <class F> void each_hook(F&& f);
    void adopt(std::unique_ptr<Widget> w, const LayerRef& layer, double x, double y);
    void deliver_async();
    void run_timers();
    void animate_images();
    void flush_removed();
    bool quiet() const;
    void change_screen();
    template <class F> void each_live(F&& f);

    Platform p_;
    NoBackgroundTimer no_background_;
    NoDesktopSettings no_desktop_;
    Input input_;
    Tweens tweens_;
    std::unique_ptr<AppContext> app_;
    KeyboardFocus focus_;
    std::function<std::string(const Runtime&)> titles_;
    std::vector<std::unique_ptr<Widget>> widgets_;
    static constexpr std::size_t kMaxHttpRoutes = 4096;
    std::map<int, std::vector<int>> http_routes_; // request id -> the askers' widget ids
    std::map<std::string, ScreenDef> screens_;
    std::vector<std::string> layer_names_;     // handle -> name, for the whole run
    std::map<std::string, int> layer_depths_;  // the current screen's layers
    std::string screen_;
    std::string pending_screen_;
    double height_ = kDefaultCanvasHeight;
    FrameStats stats_;
    int next_id_ = 1;
    int first_id_of_frame_ = 1; // widgets made since have ids from here on
    bool stirred_ = false;      // something of the outside or a timer this frame
    bool wrapped_ = false;      // an image wrapped round this frame
    // Every widget is drawn with the next drawing: something came from outside, a timer
    // fired, a tween ran, widgets came or went, a screen was entered.
    bool whole_ = true;
    int marks_ = 0;             // marks (and asks to keep running) since the frame began
    bool settle_ = false;       // the frame before was stirred: this one runs and draws whole
    std::int64_t minute_ = -1;  // the clock's minute the last frame saw
    bool reduced_motion_ = false;
    // The last drawing, its images' steps since applied; where each widget's part lies.
    DisplayList kept_;
    bool kept_valid_ = false;
    std::unordered_map<int, std::size_t> span_of_;
    int check_every_ = 0, check_count_ = 0;
    DrawingFault fault_;
    double text_scale_ = 1;
    ScaledTextMeasure scaled_measure_{p_.measure.get(), text_scale_};
};

} // namespace sky
