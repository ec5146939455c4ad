#pragma once
// Decoders of the service answers: pure functions of the body, nothing kept. A body that
// is not a JSON object, or is larger than 1 MiB, makes the weather decoders write one
// debug line ("<decoder>: json parsing failed: " and the body's first 2000 bytes, control
// characters and Unicode line breaks escaped, the configured keys and then the value of
// any key parameter masked, in any of their spellings: log_guard_mask) and return an
// empty result; the city decoders return nothing.
//
// Weather that the atmosphere does not allow is a failed answer too: a temperature outside
// 150..350 K, a (sea-level) pressure outside 800..1100 hPa, humidity or clouds outside
// 0..100 %, wind outside 0..150 m/s, or any of them not a finite number. Such an answer
// decodes to the empty report, and a forecast with one such step to the empty list, with
// one debug line naming the member. Bounds are inclusive; absent members are not judged.

#include "weather/weather_records.h"

#include <QJsonObject>

#include <optional>
#include <string_view>

namespace sky::weather {

// Current weather. icon_base_url is weather_icon_base_url: the icon address is
// icon_base_url + "/img/w/" + icon + ".png".
weather_report weather_decode(std::string_view body, std::string_view icon_base_url);
// The same from an already parsed answer (one step of a forecast's "list").
weather_report weather_decode(const QJsonObject& answer, std::string_view icon_base_url);

// Five-day forecast, parsed once. Empty on a parse failure or without a "list" array.
// Steps carry time, time_local and time_string; without "city"/"timezone", or with an
// offset beyond the ±18 hours any place on Earth keeps, the offset is taken as 0, so
// time_local equals time (UTC).
forecast_report weather_forecast_decode(std::string_view body, std::string_view icon_base_url);

// City search. Nothing when the answer lacks "_embedded"/"city:search-results" (error
// answers, non-JSON bodies); an empty list when the service found nothing.
std::optional<city_match_list> geoid_searchbyname_decode(std::string_view body);

// City info. Nothing when the answer has no "_links" object.
std::optional<city_info> geoid_info_decode(std::string_view body);

// The intensities a condition code sets in the report (a later code overwrites what an
// earlier one set for the same member).
void condition_intensities(weather_report& r, int code);
// The first decoded member outside what the atmosphere allows (the bounds above), or
// null when every present member is plausible.
const char* implausible_value(const weather_report& r);

} // namespace sky::weather
