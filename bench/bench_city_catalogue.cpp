// The built-in city catalogue: search latency over 1,000 real names (typed names with a
// limit of 4, full names with a limit of 1, as the app sends them), the cost of opening
// the table and of the first search, the memory it takes, and how often what people type
// finds the place they mean (bench/city-queries/). Percentiles are counters (µs).
#include "platform/service_config.h"
#include "weather/builtin_city_client.h"
#include "weather/city_catalogue.h"
#include "weather/weather_text.h"

#include <QResource>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <map>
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

// First use: the table opened in place (its indexes come sorted inside it), then the
// first search. Registered first, so the resident memory they add (the table's pages
// they touched) is measured in a process that has not touched the table yet; and the
// memory once the whole table has been read, as after the full-name sweep; in MiB.
void bm_city_catalogue_load(benchmark::State& state)
{
    const long before = resident_kib();
    const auto t0 = std::chrono::steady_clock::now();
    const CityCatalogue& builtin = CityCatalogue::builtin();
    const auto t1 = std::chrono::steady_clock::now();
    const auto first = builtin.search("Brighton, England", 4);
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(first);
    state.counters["first_use_resident_MiB"] = (resident_kib() - before) / 1024.0;
    state.counters["first_use_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
    state.counters["first_search_ms"] = std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.counters["places"] = static_cast<double>(builtin.size());

    const QResource res(QStringLiteral(":/cities/cities.bin"));
    state.counters["table_MiB"] = res.size() / 1048576.0;
    const QByteArray table =
        QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()), static_cast<qsizetype>(res.size()));
    for (auto _ : state) {
        CityCatalogue c(table);
        benchmark::DoNotOptimize(c);
    }
    for (std::size_t i = 0; i < builtin.size(); i += 50)
        benchmark::DoNotOptimize(builtin.search(builtin.at(i).full_name(), 1));
    state.counters["table_read_resident_MiB"] = (resident_kib() - before) / 1024.0;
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

namespace {

// The queries people type (bench/city-queries/city_queries.tsv, see make_city_queries.py
// there) and the share of each kind that finds the place meant: first, or for a name in
// the user's own language among the first four.
void bm_city_query_shares(benchmark::State& state)
{
    struct Query {
        std::string kind, text;
        std::uint32_t id;
    };
    std::vector<Query> queries;
    std::ifstream in(SKYEASE_BENCH_DIR "/city-queries/city_queries.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto a = line.find('\t'), b = line.rfind('\t');
        if (a == std::string::npos || a == b) continue;
        queries.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1),
                           static_cast<std::uint32_t>(std::stoul(line.substr(b + 1)))});
    }
    const CityCatalogue& c = CityCatalogue::builtin();
    std::map<std::string, std::pair<int, int>> found; // kind -> (found, asked)
    for (auto _ : state) {
        found.clear();
        for (const Query& q : queries) {
            const std::size_t within = q.kind == "own_language" ? 4 : 1;
            const auto hits = c.search(q.text, static_cast<int>(within));
            bool ok = false;
            for (const auto& h : hits)
                ok = ok || h.place.geoname_id == q.id;
            auto& f = found[q.kind];
            f.first += ok ? 1 : 0;
            f.second += 1;
        }
    }
    for (const auto& [kind, f] : found) {
        state.counters[kind + "_pct"] = 100.0 * f.first / std::max(1, f.second);
        state.counters[kind + "_n"] = f.second;
    }
}
BENCHMARK(bm_city_query_shares)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
