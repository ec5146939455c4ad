#include "app/app.h"

#include "app/app_controller.h"
#include "app/app_start.h"
#include "app/choreo.h"
#include "app/core/app_context.h"
#include "app/rm_splash_controller.h"
#include "app/screen_navigation.h"
#include "app/screen_titles.h"
#include "devtools/developer_screens.h"
#include "platform/log_guard.h"
#include "screens/about/rm_about_controller.h"
#include "screens/breathing/breathing_controller.h"
#include "screens/forecast/main_tab_main.h"
#include "screens/home/rm_main_controller.h"
#include "screens/insight/rm_insight_controller.h"
#include "screens/locations/locations_add_popup.h"
#include "screens/locations/rm_locations_controller.h"
#include "screens/route/rm_travel_controller.h"
#include "screens/settings/settings_controller.h"
#include "screens/symptoms/rm_symptoms_controller.h"
#include "screens/symptoms/rm_symptoms_todays_controller.h"

namespace sky::app {

void install(Runtime& rt)
{
    auto app = std::make_unique<App>();
    app->services = ServiceConfig::load(rt.config_dir(), rt.config_defaults());
    // From here on no log line shows the keys, in any spelling a service may echo back.
    log_guard_install(app->services.keys());
    rt.set_app_context(std::move(app));
    rt.set_screen_titles(screen_title);

    add_screen(rt, ScreenId::rm_init, [](Runtime& r) {
        r.create<AppController>("base", 0, 0);
        devtools::create_developer_screen_key(r);
    });
    add_screen(rt, ScreenId::rm_splash, controller<RmSplashController>(),
               [](Runtime& r, ScreenId /*target*/) { roomtransition_splash_close(r); });
    add_screen(rt, ScreenId::rm_main, controller<RmMainController>(), roomtransition_main_close);
    add_screen(rt, ScreenId::rm_locations, controller<RmLocationsController>(), roomtransition_locations_close);
    add_screen(rt, ScreenId::rm_travel, controller<RmTravelController>(), roomtransition_travel_close);
    add_screen(rt, ScreenId::rm_symptoms, controller<RmSymptomsController>(), roomtransition_symptoms_close);
    add_screen(rt, ScreenId::rm_symptoms_todays, controller<RmSymptomsTodaysController>(),
               roomtransition_symptoms_todays_close);
    // The breathing controller draws the lower panel, the discs and the seconds count on
    // "Middle", in front of "Base", where the raindrops fall: they pass behind them.
    add_screen(rt, ScreenId::rm_breathing, [](Runtime& r) { r.create<BreathingController>("Middle", 0, 0); },
        roomtransition_breathing_close);
    add_screen(rt, ScreenId::rm_insight, controller<RmInsightController>(), roomtransition_insight_close);
    // The settings screen is left through the home screen's closing choreography.
    add_screen(rt, ScreenId::rm_settings, controller<SettingsController>());
    add_screen(rt, ScreenId::rm_about, controller<RmAboutController>(), roomtransition_about_close);
    // What the screens reach of each other: the forecast tabs ride with the home screen,
    // the settings widgets leave through its closing choreography, the saved-locations
    // screen's add-location popup is every screen's place picker.
    add_screen_part(rt, kForecastTabsPart, ScreenPart{main_tabs_enter, main_tabs_leave});
    add_screen_part(rt, kSettingsWidgetsPart, ScreenPart{{}, [](Choreo& c) { roomtransition_settings_leave(c.rt()); }});
    install_place_picker(rt, [](Runtime& r, double x, double y) -> PlacePicker* {
        return locations_add_popup_open(r, x, y);
    });
    install_fresh_start(rt, app_start);
    // The developer screens: reached by no closing choreography and by no menu.
    devtools::install_developer_screens(rt);
}

} // namespace sky::app
