// Decoding cost of the weather answers: a 40-step forecast must decode inside one frame;
// the keyless service's 6-day hourly answer (144 steps of 7 series) within 1 ms.
// No main here: the bench program's main is shared by every bench file.
#include "weather/open_meteo_decoders.h"
#include "weather/weather_decoders.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string bench_fixture(const char* name)
{
    std::ifstream in(std::string(SKYEASE_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void bm_weather_forecast_decode(benchmark::State& state)
{
    const std::string body = bench_fixture("forecast_2654710.json");
    for (auto _ : state) {
        auto forecast = sky::weather::weather_forecast_decode(body, "http://icons.test");
        benchmark::DoNotOptimize(forecast);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(bm_weather_forecast_decode);

void bm_weather_decode(benchmark::State& state)
{
    const std::string body = bench_fixture("weather_2643743_storm.json");
    for (auto _ : state) {
        auto report = sky::weather::weather_decode(body, "http://icons.test");
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(bm_weather_decode);

void bm_open_meteo_forecast_decode(benchmark::State& state)
{
    const std::string body = bench_fixture("open_meteo_forecast_2654710.json");
    for (auto _ : state) {
        auto forecast = sky::weather::open_meteo_forecast_decode(body, 1766404800); // its recording's noon
        benchmark::DoNotOptimize(forecast);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(bm_open_meteo_forecast_decode)->Unit(benchmark::kMicrosecond);

void bm_open_meteo_current_decode(benchmark::State& state)
{
    const std::string body = bench_fixture("open_meteo_current_2654710_cold_rain.json");
    for (auto _ : state) {
        auto report = sky::weather::open_meteo_current_decode(body);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(bm_open_meteo_current_decode);

} // namespace
