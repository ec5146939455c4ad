// The built-in city catalogue: search latency over 1,000 real names (typed names with a
// limit of 4, full names with a limit of 1, as the app sends them), the cost of loading
// the table and the memory its index adds. Percentiles are reported as counters (µs).
#include "platform/service_config.h"
#include "weather/builtin_city_client.h"
#include "weather/city_catalogue.h"
#include "weather/weather_text.h"

#include <QResource>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using sky::weather::CityCatalogue;
using sky::weather::CityPlace;

long resident_kib()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// First use: the table read in place and its name index built. Registered first, so the
// resident memory it adds (the index, and the table's pages it touched) is measured in a
// process that has not touched the table yet; reported in MiB.
void bm_city_catalogue_load(benchmark::State& state)
{
    const long before = resident_kib();
    const auto t0 = std::chrono::steady_clock::now();
    const CityCatalogue& builtin = CityCatalogue::builtin();
    const auto t1 = std::chrono::steady_clock::now();
    state.counters["first_use_resident_MiB"] = (resident_kib() - before) / 1024.0;
    state.counters["first_use_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
    state.counters["places"] = static_cast<double>(builtin.size());

    const QResource res(QStringLiteral(":/cities/cities.bin"));
    state.counters["table_MiB"] = res.size() / 1048576.0;
    const QByteArray table =
        QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()), static_cast<qsizetype>(res.size()));
    for (auto _ : state) {
        CityCatalogue c(table);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(bm_city_catalogue_load)->Iterations(3)->Unit(benchmark::kMillisecond);

// 1,000 places spread evenly over the whole table (every letter's places, in name order).
const std::vector<CityPlace>& sample_places()
{
    static const std::vector<CityPlace> sample = [] {
        const CityCatalogue& c = CityCatalogue::builtin();
        std::vector<CityPlace> all;
        for (char first = 'a'; first <= 'z'; ++first)
            for (sky::weather::CityMatch& m : c.search(std::string(1, first), 1'000'000))
                all.push_back(std::move(m.place));
        std::vector<CityPlace> out;
        const std::size_t step = std::max<std::size_t>(1, all.size() / 1000);
        for (std::size_t i = 0; i < all.size() && out.size() < 1000; i += step)
            out.push_back(all[i]);
        return out;
    }();
    return sample;
}

void report_percentiles(benchmark::State& state, std::vector<double>& us)
{
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
    state.counters["queries"] = static_cast<double>(us.size());
}

template <typename Query> void timed_queries(benchmark::State& state, Query query)
{
    const auto& places = sample_places();
    std::vector<double> us;
    us.reserve(places.size() * 8);
    for (auto _ : state) {
        for (const CityPlace& p : places) {
            const auto t0 = std::chrono::steady_clock::now();
            auto hits = query(p);
            const auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(hits);
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    report_percentiles(state, us);
}

void bm_city_search_typed_name(benchmark::State& state)
{
    const CityCatalogue& c = CityCatalogue::builtin();
    timed_queries(state, [&](const CityPlace& p) { return c.search(p.name, 4); });
}
BENCHMARK(bm_city_search_typed_name)->Iterations(5)->Unit(benchmark::kMillisecond);

void bm_city_search_full_name(benchmark::State& state)
{
    const CityCatalogue& c = CityCatalogue::builtin();
    timed_queries(state, [&](const CityPlace& p) { return c.search(p.full_name(), 1); });
}
BENCHMARK(bm_city_search_full_name)->Iterations(5)->Unit(benchmark::kMillisecond);

// The whole answer as the app gets it: the address parsed, the search, the JSON written.
void bm_city_search_answer(benchmark::State& state)
{
    const CityCatalogue& c = CityCatalogue::builtin();
    const std::string base(sky::kBuiltinCityBaseUrl);
    timed_queries(state, [&](const CityPlace& p) {
        return sky::weather::BuiltinCityClient::answer(
            c, base + "/api/cities/?search=" + sky::weather::percent_encode(p.name) + "&limit=4");
    });
}
BENCHMARK(bm_city_search_answer)->Iterations(5)->Unit(benchmark::kMillisecond);

// The broadest searches a user can type: one letter.
void bm_city_search_one_letter(benchmark::State& state)
{
    const CityCatalogue& c = CityCatalogue::builtin();
    std::vector<double> us;
    for (auto _ : state) {
        for (char first = 'a'; first <= 'z'; ++first) {
            const auto t0 = std::chrono::steady_clock::now();
            auto hits = c.search(std::string(1, first), 4);
            const auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(hits);
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    report_percentiles(state, us);
}
BENCHMARK(bm_city_search_one_letter)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
