#pragma once
// The decoded answers of the weather and city services. A member the answer lacked is
// std::nullopt; the caller owns every record by value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sky::weather {

// One current weather, or one step of a forecast.
// After a failed parse or an implausible value `status` is absent and nothing else carries
// meaning; after a successful one `status` is 0 or 1 and the five intensities and `codes`
// are set.
struct weather_report {
    std::optional<int> status; // 1 when the answer had a "main" object, else 0

    std::optional<double> temp;       // kelvin
    std::optional<double> pressure;   // hPa
    std::optional<double> humidity;   // per cent
    std::optional<double> wind_speed; // m/s
    std::optional<double> wind_deg;   // degrees
    std::optional<double> clouds;     // per cent; read only when the answer has "wind"

    // Intensities from the condition codes; 0 unless a code sets them (drizzle may exceed 1).
    double thunderstorm = 0;
    double rain = 0;
    double drizzle = 0;
    double snow = 0;
    double mist = 0;

    std::vector<int> codes; // every condition code, in the answer's order
    std::optional<int> first_code;
    std::optional<std::string> iconurl; // address of the first condition's icon

    // Forecast steps only.
    std::optional<std::int64_t> time;       // Unix seconds, UTC
    std::optional<std::int64_t> time_local; // the city's local time on the same scale
    std::optional<std::string> time_string; // "dt_txt" as sent (UTC)

    bool ok() const { return status == 1; }
};

// The steps of a five-day forecast (three-hour steps, 40 of them), in the answer's order.
using forecast_report = std::vector<weather_report>;

// One hit of a city search. Hits without a city link are never turned into a match.
struct city_match {
    std::string url;   // the city's own link, for geoid_info
    std::string geoid; // geoid_byurl(url)
    std::optional<std::string> fullname; // "Brighton, England, United Kingdom"
};

// A city search's hits in the service's order. Replacing or clearing the list frees it.
using city_match_list = std::vector<city_match>;

struct city_info {
    std::optional<std::string> name;     // short name, "Brighton"
    std::optional<std::string> fullname;
    std::optional<std::string> region;
    std::optional<std::string> country;
    std::optional<std::string> timezone; // IANA name
    std::optional<double> population;
    std::optional<std::string> geohash;
    std::optional<double> lat; // degrees
    std::optional<double> lon; // degrees
};

} // namespace sky::weather
