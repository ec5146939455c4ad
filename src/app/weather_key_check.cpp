#include "app/weather_key_check.h"

#include "app/location_search_controller.h"
#include "platform/log_guard.h"
#include "weather/weather_decoders.h"

namespace sky::app {

using weather::KeyVerdict;

WeatherKeyCheck& WeatherKeyCheck::start(Runtime& rt, std::string key)
{
    WeatherKeyCheck* c = find(rt);
    if (!c) {
        const LayerId layer = app_of(rt).state.layers.LAYER_foreground;
        c = &rt.create<WeatherKeyCheck>(layer >= 0 ? LayerRef(layer) : LayerRef("foreground"), 0, 0);
    }
    c->begin(std::move(key));
    return *c;
}

WeatherKeyCheck* WeatherKeyCheck::find(const Runtime& rt) { return rt.first<WeatherKeyCheck>(); }

void WeatherKeyCheck::on_create() { persistent = true; }

void WeatherKeyCheck::begin(std::string key)
{
    key_ = std::move(key);
    // The typed key is a secret from its first request on, kept or not.
    std::vector<std::string> secrets = app().services.keys();
    secrets.push_back(key_);
    log_guard_install(std::move(secrets));
    config_ = app().services;
    config_.weather_key = key_;
    config_.weather_provider = "openweathermap"; // the key is the keyed service's to judge
    service_ = std::make_unique<weather::WeatherService>(rt().http(), config_);
    service_->on_sent([this](int id) { rt().route_http(id, *this); });
    service_->weather_init(key_);
    search_id_ = weather_id_ = -1;
    checking_ = true;
    message_ = weather::kKeyChecking;
    const AppState& s = st();
    const bool has_home =
        s.mainscreen_emptystate_show == 0 && s.location_home >= 0 && s.location_home < kLocationSlots;
    if (has_home)
        search_id_ = service_->geoid_searchbyname_limit(s.location_table[s.location_home].location_name, 1);
    else
        ask_weather(weather::kKeyCheckGeoid);
}

void WeatherKeyCheck::ask_weather(std::string_view geoid)
{
    // Past any answer kept and any pause after failures: the verdict is about now.
    weather_id_ = service_->weather_bygeoid(geoid, weather::Fetch::fresh);
}

void WeatherKeyCheck::on_http(const HttpResponse& r)
{
    if (!checking_ || r.id < 0) return;
    if (r.id == search_id_) {
        search_id_ = -1;
        // The home place's city id; without one the check asks about London.
        std::string geoid = weather::kKeyCheckGeoid;
        if (r.client_status == HttpClientStatus::ok && r.http_status >= 200 && r.http_status < 300) {
            const auto matches = weather::geoid_searchbyname_decode(r.body);
            if (matches && !matches->empty() && !matches->front().geoid.empty()) geoid = matches->front().geoid;
        }
        ask_weather(geoid);
    } else if (r.id == weather_id_) {
        weather_id_ = -1;
        finish(weather::key_verdict(r, config_.weather_icon_base_url));
    }
}

void WeatherKeyCheck::finish(KeyVerdict v)
{
    checking_ = false;
    message_ = weather::key_verdict_text(v);
    if (!weather::key_kept(v)) return;
    // Used at once by the running app, whatever becomes of the file.
    app().services.weather_key = key_;
    if (LocationSearchController* c = LocationSearchController::find(rt())) c->service().weather_init(key_);
    if (store_weather_key(rt().config_dir(), key_) != KeyStoreResult::stored)
        message_ = v == KeyVerdict::accepted ? weather::kKeyAcceptedNotSaved : weather::kKeyNotSaved;
}

} // namespace sky::app
