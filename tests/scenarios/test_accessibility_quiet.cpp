// While no assistive technology listens the window tells nothing: no tree is built or
// compared, whatever happens on the screen.
#include "app/screen_navigation.h"
#include "atspi/event_listener.h"

namespace sky::test {
namespace {

TEST(AccessibilityEvents, WithNobodyListeningNothingIsTold)
{
    Harness h(returning_unanswered());
    ASSERT_FALSE(QAccessible::isActive());
    Listener listener;
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    frames(window, 200);
    ASSERT_NO_FATAL_FAILURE(answer_home(h, window, "weather_2654710_light_rain.json"));
    frames(window, 100);
    h.state().notices.post("Nothing could be saved");
    app::close_current_screen(h.rt(), app::ScreenId::rm_locations);
    frames(window, 200);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    EXPECT_TRUE(listener.heard.empty()) << listener.said();
}

} // namespace
} // namespace sky::test
