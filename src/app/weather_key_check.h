#pragma once
// A weather key the user typed, checked with one current-weather request: for the home
// place (its city found first, as every lookup does) or for London when there is none.
// A key the service accepts, or cannot be asked about, is kept: stored in services.ini and
// used by the running app at once; a refused key changes nothing. The check lives for the
// rest of the run once started, so an answer that comes after the settings screen has
// gone still keeps its key. Nothing here logs or says the key.

#include "app/core/app_widget.h"
#include "platform/http_client.h"
#include "platform/service_config.h"
#include "weather/weather_key_verdict.h"
#include "weather/weather_service.h"

#include <memory>
#include <string>
#include <string_view>

namespace sky::app {

class WeatherKeyCheck final : public AppWidget {
  public:
    // Starts a check of the key (cleaned already), replacing one under way.
    static WeatherKeyCheck& start(Runtime& rt, std::string key);
    static WeatherKeyCheck* find(const Runtime& rt);

    void on_create() override;
    void on_http(const HttpResponse& r) override;

    bool checking() const { return checking_; }
    // What the settings row says about the last check; empty before any.
    const std::string& message() const { return message_; }
    // The key the last verdict was about has gone: its verdict is no longer news.
    void clear_message()
    {
        if (!checking_) message_.clear();
    }

  private:
    void begin(std::string key);
    void ask_weather(std::string_view geoid);
    void finish(weather::KeyVerdict v);

    std::string key_;
    ServiceConfig config_; // the app's settings with the key being checked
    std::unique_ptr<weather::WeatherService> service_;
    int search_id_ = -1, weather_id_ = -1;
    bool checking_ = false;
    std::string message_;
};

} // namespace sky::app
