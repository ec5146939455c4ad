#pragma once
// A screen by a typed id whose text is the screen's name ("rm_main"): the runtime keeps
// screens by that name, logs and the developer screens show it, and code compares ids, so
// a misspelt screen is a compile error rather than a screen never reached.
//
//   if (current_screen(rt) == ScreenId::rm_main) ...
//   goto_screen(rt, ScreenId::rm_splash);

#include "platform/runtime.h"

#include <ostream>
#include <string>
#include <string_view>

namespace sky::app {

class ScreenId {
public:
    // Only for screens the app adds beyond the named ones below (the developer screens).
    explicit constexpr ScreenId(std::string_view name) : name_(name) {}

    constexpr std::string_view name() const { return name_; }
    std::string text() const { return std::string(name_); }
    friend constexpr bool operator==(ScreenId a, ScreenId b) { return a.name_ == b.name_; }
    friend constexpr bool operator<(ScreenId a, ScreenId b) { return a.name_ < b.name_; }
    friend std::ostream& operator<<(std::ostream& out, ScreenId id) { return out << id.name_; }

    static const ScreenId rm_init, rm_splash, rm_main, rm_locations, rm_travel, rm_symptoms, rm_symptoms_todays,
        rm_breathing, rm_insight, rm_settings, rm_about, r_test;

private:
    std::string_view name_; // always a literal: ids are made from constants
};

inline constexpr ScreenId ScreenId::rm_init{"rm_init"};
inline constexpr ScreenId ScreenId::rm_splash{"rm_splash"};
inline constexpr ScreenId ScreenId::rm_main{"rm_main"};
inline constexpr ScreenId ScreenId::rm_locations{"rm_locations"};
inline constexpr ScreenId ScreenId::rm_travel{"rm_travel"};
inline constexpr ScreenId ScreenId::rm_symptoms{"rm_symptoms"};
inline constexpr ScreenId ScreenId::rm_symptoms_todays{"rm_symptoms_todays"};
inline constexpr ScreenId ScreenId::rm_breathing{"rm_breathing"};
inline constexpr ScreenId ScreenId::rm_insight{"rm_insight"};
inline constexpr ScreenId ScreenId::rm_settings{"rm_settings"};
inline constexpr ScreenId ScreenId::rm_about{"rm_about"};
inline constexpr ScreenId ScreenId::r_test{"r_test"};

// Whether the runtime is on that screen now.
inline bool on_screen(const Runtime& rt, ScreenId id) { return rt.screen() == id.name(); }
// Asks for a screen change at the end of this frame; the first ask of a frame wins.
inline void goto_screen(Runtime& rt, ScreenId id) { rt.goto_screen(id.text()); }

} // namespace sky::app
