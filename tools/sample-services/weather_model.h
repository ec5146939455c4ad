#pragma once
// Made-up but plausible weather for every city of the catalogue, a pure function of the
// city, the three-hour slot and a seed. In every slot a few cities are given showcase
// weather, so that each weather class, day type and flag of the app shows somewhere.

#include "city_catalogue.h"

#include <QString>
#include <QTimeZone>
#include <map>
#include <utility>
#include <vector>

struct Conditions {
    std::vector<int> codes; // condition codes, most important first
    double temp_c = 0;      // degrees Celsius
    double feels_like_c = 0;
    int pressure = 1013;    // hPa
    int humidity = 50;      // per cent
    int clouds = 0;         // per cent
    double wind_speed = 0;  // m/s
    int wind_deg = 0;       // degrees
    double wind_gust = 0;   // m/s
    double rain_mm = 0;     // per three hours
    double snow_mm = 0;     // per three hours
    int visibility = 10000; // metres
    double pop = 0;         // probability of precipitation, 0..1
    QString scenario;       // showcase name, or "ordinary"
};

class WeatherModel {
public:
    static constexpr qint64 k_slot_seconds = 3 * 3600;

    WeatherModel(const CityCatalogue& catalogue, quint64 seed);

    // The weather of `city` (one of the catalogue's) in the slot holding `unix_seconds`.
    Conditions at(const City& city, qint64 unix_seconds) const;

    // Seconds east of UTC at that moment.
    int utc_offset(const City& city, qint64 unix_seconds) const;
    // Sunrise and sunset (Unix seconds) of the UTC day holding `unix_seconds`.
    std::pair<qint64, qint64> sun_times(const City& city, qint64 unix_seconds) const;
    bool is_daylight(const City& city, qint64 unix_seconds) const;

    // Mean temperature (°C) for the latitude, the season and the local hour.
    double climate_temperature(const City& city, qint64 unix_seconds) const;

    // Names of the showcase scenarios, in the order they are handed out.
    static std::vector<QString> scenario_names();

private:
    size_t index_of(const City& city) const;
    const std::vector<int>& assignment(qint64 slot) const;

    const CityCatalogue& catalogue_;
    quint64 seed_;
    std::vector<QTimeZone> zones_; // by catalogue index; invalid when unknown
    mutable std::map<qint64, std::vector<int>> assignments_; // slot -> showcase per city, -1 none
};
