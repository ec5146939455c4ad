#pragma once
// The app's shared context held by the runtime: the global state and the service settings.

#include "app/core/screen_directory.h"
#include "model/app_state.h"
#include "platform/runtime.h"
#include "platform/service_config.h"

namespace sky::app {

struct App final : AppContext {
    AppState state;
    ServiceConfig services;
    bool weather_key_hint_said = false; // "Add your weather key in Settings", once a run
    ScreenDirectory screens; // each screen's closing choreography
};

inline App& app_of(Runtime& rt) { return rt.app_context<App>(); }

} // namespace sky::app
