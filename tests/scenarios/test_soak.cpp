// Soak: the app driven headless through every screen for simulated days (24 hours of
// clock in 14,400 frames, 6 s a frame, frames not drawn but the screen painted whole at
// the end of each visit) against a service that answers slowly, with errors, with garbage
// or never. The first day warms every cache (day and night artwork, texts); over the
// second the heap stays flat, widget counts never change, and the requests in flight stay
// bounded.

#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "harness/harness.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // AddressSanitizer's own count
#else
#include <malloc.h>
#endif

namespace sky::test {
namespace {

std::size_t heap_in_use()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

constexpr int kFramesPerSecondOfClock = 6; // clock seconds per frame
constexpr int kDayFrames = 24 * 3600 / kFramesPerSecondOfClock;
constexpr int kDays = 2;
constexpr int kSlowFrames = 120;     // a slow answer: 2 s
constexpr int kTimeoutFrames = 1800; // the HTTP client gives up after 30 s

// The service: request n is answered well but slowly, with a server error, with a body
// that is no JSON, or never (the client's time-out fails it), in turn.
class FlakyService {
  public:
    explicit FlakyService(Harness& h) : h_(h) {}

    void frame(int now)
    {
        for (const auto& r : h_.http().pending()) {
            auto [it, fresh] = seen_.emplace(r.id, now);
            const int age = now - it->second;
            switch (r.id % 4) {
            case 0:
                if (age >= kSlowFrames) h_.http().answer(r.id, 200, body_for(r.url));
                break;
            case 1:
                h_.http().answer(r.id, 500, "{\"cod\":500,\"message\":\"internal error\"}");
                break;
            case 2:
                h_.http().answer(r.id, 200, "<html><body>502 Bad Gateway</body></html>");
                break;
            default:
                if (age >= kTimeoutFrames) h_.http().fail(r.id, HttpClientStatus::timed_out);
                break;
            }
            (void)fresh;
        }
    }

  private:
    static std::string body_for(const std::string& url)
    {
        if (url.find("/forecast?") != std::string::npos) return Harness::fixture("forecast_2654710.json");
        if (url.find("/weather?") != std::string::npos) return Harness::fixture("weather_2654710_light_rain.json");
        if (url.find("search=") != std::string::npos) return Harness::fixture("city_search_brighton_limit1.json");
        return Harness::fixture("city_info_2654710.json");
    }

    Harness& h_;
    std::map<int, int> seen_; // request id -> frame first seen
};

TEST(Soak, DaysThroughEveryScreenStayFlat)
{
    const std::string places =
        "[General]\nHaveUsed=\"true\"\n[Location]\nLocations Count=2\nLocation Home=0\n"
        "Location Name 0=\"Brighton, England, United Kingdom\"\nLocation Shortname 0=\"Brighton\"\n"
        "Location Name 1=\"London, England, United Kingdom\"\nLocation Shortname 1=\"London\"\n"
        "Location Name 2=\"Hove, England, United Kingdom\"\nLocation Shortname 2=\"Hove\"\n";
    Harness h({.time = {2026, 6, 15, 0, 0, 0},
               .savefile = places,
               .draw = false,
               .advance_clock_seconds_per_frame = kFramesPerSecondOfClock});
    FlakyService service(h);
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");

    // Every screen the menu reaches, home between them; 300 frames (half an hour of clock)
    // each, drawn whole once at the end.
    std::vector<int> tour;
    for (const int code : {1, 2, 3, 8, 4, 5})
        if (h.rt().has_screen(app::screen_for_code(code).text())) tour.insert(tour.end(), {code, 0});
    ASSERT_GE(tour.size(), 2u);
    constexpr int kVisitFrames = 300;

    std::map<std::string, std::vector<int>> widgets; // screen -> widget count at each visit's end
    std::vector<std::size_t> heap;                   // heap in use at the end of each day
    int max_pending = 0;
    int frame = 0; // frames since the home screen came up
    std::size_t stop = 0;
    while (frame < kDays * kDayFrames) {
        app::close_current_screen(h.rt(), app::screen_for_code(tour[stop % tour.size()]));
        for (int i = 0; i < kVisitFrames && frame < kDays * kDayFrames; ++i, ++frame) {
            service.frame(frame);
            h.step();
            max_pending = std::max(max_pending, h.pending_count());
        }
        widgets[h.rt().screen()].push_back(static_cast<int>(h.rt().all().size()));
        EXPECT_FALSE(h.painted_whole().isNull());
        ++stop;
        if (frame % kDayFrames == 0) heap.push_back(heap_in_use());
    }
    EXPECT_EQ(h.clock().now().day, 15 + kDays) << "whole days went by";

    // Widget counts: a screen shows the same number of widgets at every visit.
    for (const auto& [screen, counts] : widgets) {
        SCOPED_TRACE(screen);
        ASSERT_GE(counts.size(), 2u);
        for (std::size_t i = 1; i < counts.size(); ++i)
            EXPECT_EQ(counts[i], counts[0]) << "visit " << i;
    }
    // Memory: a day later at the same hour the heap holds less than 256 KiB more (the
    // scripted client keeps a record of every request).
    ASSERT_EQ(heap.size(), static_cast<std::size_t>(kDays));
    const long long growth = static_cast<long long>(heap[1]) - static_cast<long long>(heap[0]);
    RecordProperty("heap_growth_bytes", std::to_string(growth));
    RecordProperty("max_pending", max_pending);
    RecordProperty("requests", static_cast<int>(h.http().requests().size()));
    EXPECT_LT(growth, 256 << 10) << "heap after day 1: " << heap[0] << " bytes, after day 2: " << heap[1];
    // Requests in flight: the ones never answered wait out the time-out, and no more pile up.
    EXPECT_LE(max_pending, 40);
    EXPECT_GT(h.http().requests().size(), 100u) << "the screens kept looking places up";
}

} // namespace
} // namespace sky::test
