#include "weather/weather_key_verdict.h"

#include "weather/weather_decoders.h"

namespace sky::weather {

KeyVerdict key_verdict(const HttpResponse& r, std::string_view icon_base_url)
{
    if (r.client_status != HttpClientStatus::ok || r.http_status >= 500) return KeyVerdict::unreachable;
    if (r.http_status == 401 || r.http_status == 403) return KeyVerdict::refused;
    if (r.http_status == 429) return KeyVerdict::allowance;
    if (r.http_status >= 200 && r.http_status < 300 && weather_decode(r.body, icon_base_url).ok())
        return KeyVerdict::accepted;
    return KeyVerdict::no_weather;
}

const char* key_verdict_text(KeyVerdict v)
{
    switch (v) {
    case KeyVerdict::accepted:
        return "Key accepted";
    case KeyVerdict::refused:
        return "The weather service refused this key. Check that it is whole; a new key can take a couple of "
               "hours to start working.";
    case KeyVerdict::allowance:
        return "This key's allowance at the weather service is used up for now: the key is kept and tried with "
               "the next request.";
    case KeyVerdict::unreachable:
        return "Couldn't reach the weather service: the key is kept and tried with the next request";
    case KeyVerdict::no_weather:
        return "The weather service's answer held no weather: the key is kept and tried with the next request.";
    }
    return "";
}

} // namespace sky::weather
