#include "screens/home/rm_main_controller.h"

#include "app/background.h"
#include "app/choreo.h"
#include "app/fab_plus.h"
#include "app/location_search_controller.h"
#include "app/main_background.h"
#include "app/place_picker.h"
#include "app/save_notice.h"
#include "app/screen_navigation.h"
#include "app/weather_credit_line.h"
#include "platform/canvas.h"
#include "screens/home/button_mainpage_refresh.h"
#include "screens/home/home_lookup.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_icon_barometer.h"
#include "screens/home/main_icon_humidity.h"
#include "screens/home/main_icon_temperature.h"
#include "screens/home/main_icon_weather.h"
#include "screens/home/main_icon_windspeed.h"
#include "screens/home/main_location.h"
#include "screens/home/main_pollen_line.h"
#include "storage/save_file.h"
#include "weather/slot_values.h"
#include "weather/weather_determine.h"
#include "weather/weather_provider.h"

namespace sky::app {

// --- the controller ------------------------------------------------------------------------

void RmMainController::on_create()
{
    emptystate = st().mainscreen_emptystate_show == 1 ? 1 : 0;
    roomtransition_main_open(rt());
    // With the keyed service chosen and no key no weather can come: said once a run, on the
    // first and any later visit. The keyless service needs none.
    if (!weather::weather_requests_possible(app().services) && !app().weather_key_hint_said) {
        st().notices.post(kNoticeAddWeatherKey);
        app().weather_key_hint_said = true;
    }
    if (emptystate == 1) return; // no lookups and no refresh until a first place is chosen
    search_home();
    timer[kRefresh] = kFirstRefreshFrames;
    // A place whose weather never came says so from the start, not a judged "Good Day".
    if (!home_has_weather()) weather_determine();
}

bool RmMainController::home_has_weather() const
{
    return weather::slot_has_weather(st().location_table, st().location_home);
}

void RmMainController::search_home() { home_lookup_search(rt(), *this); }

void RmMainController::on_timer(int index)
{
    if (emptystate == 1) return;
    switch (index) {
    case kRefresh:
        search_home();
        weather_determine(); // what the slot holds now; this search's answers count next time
        timer[kRefresh] = kRefreshFrames;
        break;
    case kSearchAnswered:
        home_lookup_follow_first_match(rt());
        break;
    case kInfoAnswered:
        home_lookup_take_result(rt(), st());
        break;
    default:
        break;
    }
}

void RmMainController::on_lookup_signal(weather::LookupSignal s, int frames)
{
    switch (s) {
    case weather::LookupSignal::matches: timer[kSearchAnswered] = frames; break;
    case weather::LookupSignal::city_info: timer[kInfoAnswered] = frames; break;
    case weather::LookupSignal::weather: refresh_in(frames); break; // the refresh comes sooner
    }
}

void RmMainController::weather_determine()
{
    AppState& s = st();
    const int h = s.location_home;
    if (!in_location_table(h)) return;
    if (!home_has_weather()) {
        // Nothing to judge: no icon, no weather picture, the screen's own backdrop colour.
        if (MainIconWeather* icon = rt().first<MainIconWeather>()) icon->set_icon("");
        if (MainBackground* picture = rt().first<MainBackground>()) picture->set_picture("");
        if (MainCardInfo* card = rt().first<MainCardInfo>()) {
            // Why, where it is known: no key, or a place the keyless service cannot be asked about.
            const auto* lookup = app::LocationSearchController::find(rt());
            if (lookup && lookup->no_weather_for_place(s.location_table[h].location_name)) {
                card->title = MainCardInfo::kNoPlaceWeatherTitle;
                card->body = MainCardInfo::kNoPlaceWeatherBody;
            } else {
                card->title = MainCardInfo::kNoWeatherTitle;
                card->body = weather::weather_requests_possible(app().services) ? MainCardInfo::kNoWeatherBody
                                                                                 : MainCardInfo::kNoKeyBody;
            }
        }
        return;
    }
    const weather::weather_values v = weather::slot_values(s.location_table, h);
    const auto d = weather::weather_determine(v, s.timeofday, rt().clock().now().hour_of_year());

    if (MainIconWeather* icon = rt().first<MainIconWeather>()) icon->set_icon(d.icon);
    if (MainBackground* picture = rt().first<MainBackground>()) picture->set_picture(d.backdrop_picture);
    background_tween_weather(rt(), s.timeofday == 1 ? s.pal.col_bg_nighttime : d.backdrop_colour);
    if (MainCardInfo* card = rt().first<MainCardInfo>()) {
        card->title = d.title;
        card->body = d.advice;
    }
}

void RmMainController::on_update()
{
    if (emptystate == 0 || !input().released()) return;
    open_add_location_popup(rt());
}

void RmMainController::on_draw(Canvas& canvas)
{
    if (emptystate == 0) return;
    // Drawn from the top-left corner at its own size.
    const SpriteInfo info = rt().sprites().info(kEmptyStateImage);
    canvas.sprite(kEmptyStateImage, st().timeofday == 1 ? 1 : 0, info.origin_x, info.origin_y, SpriteStyle{});
}

void open_add_location_popup(Runtime& rt)
{
    open_place_picker(rt, 0.5 * rt.width(), rt.height() - 300); // nothing when one is open
}

// --- choreographies ------------------------------------------------------------------------

namespace {

// The refresh button's place: right of the header, clear of the place name.
Pos refresh_button_place(const Choreo& c) { return {c.w() - ButtonMainpageRefresh::kInsetRight, 0.045 * c.h() + 28}; }

// The forecast tab row ("RADAR", "HOURLY", "DAILY"); leaving also sends the open forecast
// panels and their overlay away.
void forecast_tabs_enter(Choreo& c) { screen_part_enter(c, kForecastTabsPart); }
void forecast_tabs_leave(Choreo& c) { screen_part_leave(c, kForecastTabsPart); }

// The settings screen's own widgets, leaving through this choreography: the settings
// card and the delete-all-data button.
void settings_widgets_leave(Choreo& c) { screen_part_leave(c, kSettingsWidgetsPart); }

} // namespace

void roomtransition_main_open(Runtime& rt)
{
    if (app_of(rt).state.mainscreen_emptystate_show == 1) return; // the empty state creates nothing
    Choreo c(rt);
    const double w = c.w(), h = c.h();

    auto& picture = c.place<MainBackground>("Base", {0, 0});
    c.fade_to(&picture, 1, 1);
    auto& card = c.place<MainCardInfo>("Middle", {0.5 * w, h + 750});
    c.move(&card, {0.5 * w, h - card.hh - 0.13 * h}, 1.4);
    c.place<MainPollenLine>("Middle", {card.x, card.y}); // rides with the card
    c.enter<MainIconHumidity>("Middle", {w + 450, 0.45 * h + 30}, {0.675 * w, 0.45 * h + 30}, 1.4);
    c.enter<MainIconTemperature>("Middle", {-450, 0.45 * h + 30}, {0.325 * w, 0.45 * h + 30}, 1.2);
    c.enter<MainIconBarometer>("Middle", {w + 450, 0.45 * h + 285}, {0.675 * w, 0.45 * h + 285}, 1.6);
    c.enter<MainIconWindspeed>("Middle", {-450, 0.45 * h + 285}, {0.325 * w, 0.45 * h + 285}, 1.6);
    auto* icon = &c.place<MainIconWeather>("Middle", {0.5 * w, 0.265 * h + 20});
    c.scale_to(icon, 1, 2).fade_to(icon, 1, 2);
    c.tween(icon, &MainIconWeather::alpha_mult, 1, 1)
        .tween(icon, &MainIconWeather::circle_radius, 240, 1)
        .tween(icon, &MainIconWeather::bb_white, 5, 1)
        .tween(icon, &MainIconWeather::bb_green, 20, 1);
    c.enter<MainLocation>("Tabs", {0.5 * w, -300}, {0.5 * w, 0.045 * h}, 1);
    forecast_tabs_enter(c);
    const Pos refresh = refresh_button_place(c);
    c.enter<ButtonMainpageRefresh>("Tabs", {w + 300, refresh.y}, refresh, 1);
    const FabPlus& fab = c.fab_enter(1);
    auto& credit = c.place<WeatherCreditLine>("Foreground", WeatherCreditLine::place_on_foot(rt, fab.radius));
    credit.opacity = 0;
    c.fade_to(&credit, 1, 1);
}

void roomtransition_main_close(Runtime& rt, ScreenId target)
{
    AppState& st = app_of(rt).state;
    if (st.mainscreen_emptystate_show == 1) {
        // The first place has been chosen: from now on the home screen opens in full.
        notice_if_not_saved(st, storage::ini_have_used_save(rt.data_dir(), st));
        Choreo::closing(rt, target);
        return;
    }
    Choreo c = Choreo::closing(rt, target);
    const double w = c.w(), h = c.h();
    if (on_screen(rt, ScreenId::rm_settings)) {
        settings_widgets_leave(c);
    } else {
        rt.keyboard().hide();
        for (PlacePicker* popup : rt.all_of<PlacePicker>())
            popup->leave_with_screen(0.5);
        c.fade_to<MainBackground>(0, 1);
        c.move<MainCardInfo>({0.5 * w, h + 750}, 1.4);
        c.move_x<MainIconBarometer>(w + 450, 1.2);
        c.move_x<MainIconTemperature>(-450, 1);
        c.move_x<MainIconWindspeed>(-450, 0.8);
        c.move_x<MainIconHumidity>(w + 450, 0.6);
        c.each<MainIconWeather>([&](MainIconWeather& icon, int) {
            c.scale_to(&icon, 0, 0.75).fade_to(&icon, 0, 0.75);
            c.tween(&icon, &MainIconWeather::alpha_mult, 0, 1)
                .tween(&icon, &MainIconWeather::circle_radius, 0, 1)
                .tween(&icon, &MainIconWeather::bb_white, 0, 1)
                .tween(&icon, &MainIconWeather::bb_green, 0, 1);
        });
        c.move<MainLocation>({0.5 * w, -300}, 1);
    }
    c.fab_leave(1);
    c.fade_to<WeatherCreditLine>(0, 0.5);
    c.move<ButtonMainpageRefresh>({-300, -300}, 1);
    forecast_tabs_leave(c);
}

bool RmMainController::describe(Accessible& out) const
{
    if (emptystate == 0) return false;
    // The whole empty screen is the one thing to press: it opens the search for a place.
    out.role = AccessRole::button;
    out.name = "Add your first place";
    out.pressable = true;
    out.x2 = rt().width();
    out.y2 = rt().height();
    return true;
}

} // namespace sky::app
