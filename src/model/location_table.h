#pragma once
// The saved places: one record per slot, slots 0..49. Slots 0 to locations_count are in
// use; the others keep whatever they last held.

#include <array>
#include <cstdint>
#include <string>

namespace sky::app {

inline constexpr int kLocationSlots = 50; // slots 0..49
// Whether a slot number names a slot of the place table (a home of -1 names none).
constexpr bool in_location_table(int slot) { return slot >= 0 && slot < kLocationSlots; }

// One saved place. A new record is the first-run default place with no weather yet.
struct PlaceRecord {
    std::string location_name = "Brighton, England, United Kingdom";
    std::string location_shortname = "Brighton";
    double location_temperature = 0; // °C
    double location_pressure = 0;    // hPa
    double location_clouds = 0;      // per cent
    double location_humidity = 0;    // per cent
    double location_wind_speed = 0;  // m/s
    int location_rain = 0;           // flags 0/1
    int location_snow = 0;
    int location_thunderstorm = 0;
    int location_drizzle = 0;
    int location_mist = 0;
    // The service's condition code of the slot's last answer (800 clear sky); 0: none this run.
    int location_condition = 0;
    // When the slot's weather last came from a good answer of the service, Unix seconds;
    // 0: never (the slot holds no real weather yet).
    std::int64_t location_updated = 0;

    bool operator==(const PlaceRecord&) const = default;

    // The weather back to "no weather yet"; the names stay.
    void clear_weather()
    {
        PlaceRecord none;
        none.location_name = std::move(location_name);
        none.location_shortname = std::move(location_shortname);
        *this = std::move(none);
    }
};

struct LocationTable {
    std::array<PlaceRecord, kLocationSlots> rows;

    static constexpr bool in_table(int i) { return in_location_table(i); }

    PlaceRecord& operator[](int i) { return rows[static_cast<std::size_t>(i)]; }
    const PlaceRecord& operator[](int i) const { return rows[static_cast<std::size_t>(i)]; }

    // Indices outside the table are ignored.
    void reset_slot(int i)
    {
        if (in_table(i)) (*this)[i] = PlaceRecord{};
    }
    void clear_weather(int i)
    {
        if (in_table(i)) (*this)[i].clear_weather();
    }
    void reset_all() { rows.fill(PlaceRecord{}); }
};

} // namespace sky::app
