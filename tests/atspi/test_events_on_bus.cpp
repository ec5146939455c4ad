// What the window tells a listening screen reader between frames: where the user is after
// a screen change, a popup coming up, a notice, new weather, and nothing at rest. Run on
// the xcb platform with the accessibility bus up, so that Qt's bridge is active as for a
// screen reader; its events are taken by a stand-in listener.
#include "app/screen_navigation.h"
#include "atspi/event_listener.h"

namespace sky::test {
namespace {

TEST(AccessibilityEvents, AListenerHearsScreensPopupsNoticesAndWeatherAndNothingAtRest)
{
    Harness h(returning_unanswered());
    Listener listener;
    ASSERT_TRUE(QAccessible::isActive()) << "the accessibility bridge is not active";
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    frames(window, 200);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    ASSERT_NE(child_named(window, "Temperature 20 degrees"), nullptr);

    // New weather: the gauge says its new value.
    listener.heard.clear();
    ASSERT_NO_FATAL_FAILURE(answer_home(h, window, "weather_2654710_light_rain.json"));
    frames(window, 200);
    EXPECT_EQ(child_named(window, "Temperature 20 degrees"), nullptr);
    bool gauge_renamed = false;
    for (const Heard& e : listener.heard)
        gauge_renamed |= e.type == QAccessible::NameChanged && e.role == QAccessible::Graphic &&
                         e.name.rfind("Temperature ", 0) == 0 && e.name != "Temperature 20 degrees";
    EXPECT_TRUE(gauge_renamed) << listener.said();

    // At rest: not one event in five seconds.
    listener.heard.clear();
    frames(window, 300);
    EXPECT_TRUE(listener.heard.empty()) << listener.said();

    // A popup comes up: shown and focused; the screen beneath leaves the tree.
    QAccessibleInterface* header = child_named(window, "Change place: Brighton");
    ASSERT_NE(header, nullptr);
    header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    frames(window, 60);
    EXPECT_TRUE(listener.has(QAccessible::ObjectShow, "Find a place")) << listener.said();
    EXPECT_TRUE(listener.has(QAccessible::Focus, "Find a place")) << listener.said();
    EXPECT_TRUE(listener.has(QAccessible::ObjectReorder, "Home: Brighton")) << listener.said();
    QAccessibleInterface* dialog = child_named(window, "Find a place");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_TRUE(dialog->state().focused);

    // Typed text is told as inserted.
    listener.heard.clear();
    QAccessibleInterface* box = child_named(window, "Choose location");
    ASSERT_NE(box, nullptr);
    box->editableTextInterface()->insertText(0, "Bri");
    frames(window, 2);
    EXPECT_TRUE(listener.has(QAccessible::TextInserted, "Choose location")) << listener.said();

    // Closed again: the screen is focused once more.
    listener.heard.clear();
    h.key(Key::escape);
    frames(window, 60);
    EXPECT_TRUE(listener.has(QAccessible::Focus, "Home: Brighton")) << listener.said();

    // A notice: told as it appears, as an alert.
    listener.heard.clear();
    h.state().notices.post("Nothing could be saved");
    frames(window, 30);
    EXPECT_TRUE(listener.has(QAccessible::ObjectShow, "Nothing could be saved")) << listener.said();
    EXPECT_TRUE(listener.has(QAccessible::Alert, "Nothing could be saved")) << listener.said();
    QAccessibleInterface* notice = child_named(window, "Nothing could be saved");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::AlertMessage);

    // Another screen: the panel says its new name and takes the focus.
    listener.heard.clear();
    app::close_current_screen(h.rt(), app::ScreenId::rm_locations);
    frames(window, 200);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    bool renamed = false, focused = false;
    for (const Heard& e : listener.heard) {
        renamed |= e.panel && e.type == QAccessible::NameChanged && e.name == "Locations";
        focused |= e.panel && e.type == QAccessible::Focus && e.name == "Locations";
    }
    EXPECT_TRUE(renamed) << listener.said();
    EXPECT_TRUE(focused) << listener.said();
}

} // namespace
} // namespace sky::test
