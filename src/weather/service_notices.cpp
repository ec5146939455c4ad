#include "weather/service_notices.h"

namespace sky::weather {

std::string ServiceNotices::note(Service s, const HttpResponse& r)
{
    // The air quality's failures are quiet: the pollen line keeps what it showed.
    if (r.reused || s == Service::air_quality) return {};
    auto& said = said_[static_cast<std::size_t>(s)];
    const bool answered = r.client_status == HttpClientStatus::ok;
    if (answered && r.http_status >= 200 && r.http_status < 300) {
        said.fill(false); // working again: the next trouble is news
        return {};
    }
    Kind kind;
    if (!answered) kind = unreachable;
    else if (r.http_status >= 500) kind = trouble;
    else if (refusal(r)) kind = refused;
    else if (r.http_status == 429) kind = allowance;
    else return {}; // a 404 and the like concern one request, not the service
    if (s == Service::keyless_weather && kind == refused) return {};
    if (said[kind]) return {};
    said[kind] = true;
    if (s == Service::keyless_weather)
        return kind == allowance ? kNoticeKeylessWeatherAllowance
               : kind == trouble ? kNoticeWeatherTrouble
                                 : kNoticeWeatherUnreachable;
    const bool weather = s == Service::weather;
    switch (kind) {
    case refused: return weather ? kNoticeWeatherKeyRefused : kNoticeCityRefused;
    case allowance: return weather ? kNoticeWeatherAllowance : kNoticeCityAllowance;
    case trouble: return weather ? kNoticeWeatherTrouble : kNoticeCityTrouble;
    default: return weather ? kNoticeWeatherUnreachable : kNoticeCityUnreachable;
    }
}

bool ServiceNotices::refusal(const HttpResponse& r)
{
    return !r.reused && r.client_status == HttpClientStatus::ok && (r.http_status == 401 || r.http_status == 403);
}

} // namespace sky::weather
