// The window as Qt's accessibility hands it to a screen reader: "Skyease", its screen as a
// named panel, the canvas's controls as its children, pressed, stepped and typed into
// through Qt's own interfaces, and the keys as the window receives them.
#include "app/fab_plus.h"
#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/app_window.h"
#include "platform/sprite_bank.h"
#include "scenarios/test_home_support.h"
#include "scenarios/test_window_support.h"
#include "screens/locations/locations_add_popup.h"
#include "screens/symptoms/symptom_bar.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace sky;
using test::at_home;
using test::shown_window;

// Puts a real AppWindow around the harness and talks to it through Qt's accessibility interfaces
// and key events, then checks the effect on the app's own runtime. The path is window, its one
// panel, and the panel's children, which are looked up by name. Requests such as a press take
// effect over the next frames, so a test runs frames before it looks at the result. The panel
// serves the screen of the moment: its children change as menus, screens and popups come and go.
void frames(AppWindow& w, int n)
{
    for (int i = 0; i < n; ++i) w.run_frame();
}

// Gives null when the window has no interface or has any number of children but one, so a caller's
// null check also covers the rule that the panel is the sole child. Qt keeps the interfaces in its
// own cache; they are not to be deleted here.
QAccessibleInterface* panel_of(AppWindow& w)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    return window && window->childCount() == 1 ? window->child(0) : nullptr;
}

// The panel must not be null. Children are asked for anew on each call, so the answer fits the
// present screen; a child that comes back null is passed over.
QAccessibleInterface* child_named(QAccessibleInterface* panel, const QString& name)
{
    for (int i = 0; i < panel->childCount(); ++i)
        if (QAccessibleInterface* c = panel->child(i); c && c->text(QAccessible::Name) == name) return c;
    return nullptr;
}

void key(AppWindow& w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, k, mods);
    // sendEvent delivers at once and doesn't take ownership, so the event can live on the stack.
    // It is a press without a release and without a character.
    QCoreApplication::sendEvent(&w, &press);
}

TEST(AccessibleWindow, TheHomeScreenIsANamedPanelWhoseButtonsPress)
{
    test::Harness h = at_home();
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    frames(window, 200);

    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(QAccessible::Name), "Skyease");
    EXPECT_EQ(top->role(), QAccessible::Window);
    QAccessibleInterface* panel = panel_of(window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->role(), QAccessible::Pane);
    EXPECT_EQ(panel->text(QAccessible::Name), "Home: Brighton");
    // The way up must lead to the same interfaces as the way down, since a screen reader walks the
    // tree in both directions.
    EXPECT_EQ(panel->parent(), top);

    QAccessibleInterface* refresh = child_named(panel, "Refresh");
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->role(), QAccessible::Button);
    EXPECT_EQ(refresh->parent(), panel);
    EXPECT_GE(panel->indexOfChild(refresh), 0);
    // On the screen, inside the window, and found again where it is.
    const QRect r = refresh->rect();
    EXPECT_FALSE(r.isEmpty());
    EXPECT_TRUE(panel->rect().contains(r));
    // rect and childAt both speak in screen coordinates, so the button's own centre must lead back
    // to the button.
    EXPECT_EQ(panel->childAt(r.center().x(), r.center().y()), refresh);
    QAccessibleInterface* gauge = child_named(panel, "Temperature 20 degrees");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->role(), QAccessible::Graphic);

    QAccessibleInterface* menu = child_named(panel, "Open menu");
    ASSERT_NE(menu, nullptr);
    QAccessibleActionInterface* action = menu->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The same named action a screen reader would invoke; the menu then needs its frames to open.
    action->doAction(QAccessibleActionInterface::pressAction());
    frames(window, 80);
    const auto* fab = h.rt().first<app::FabPlus>();
    ASSERT_NE(fab, nullptr);
    EXPECT_EQ(fab->selected, 1);
    // Asked of the panel fetched before the menu opened, which shows that its children are not
    // fixed at the first look.
    EXPECT_NE(child_named(panel, "Symptom Tracker"), nullptr);

    // The keys as the window gets them: Escape closes the menu, Tab shows the ring.
    key(window, Qt::Key_Escape);
    frames(window, 80);
    EXPECT_EQ(fab->selected, 0);
    // Escape is a key too, but it doesn't bring up the ring; moving the focus with Tab does.
    EXPECT_FALSE(h.rt().focus().ring_shown());
    key(window, Qt::Key_Tab);
    frames(window, 1);
    EXPECT_TRUE(h.rt().focus().ring_shown());
    const int first = h.rt().focus().focused();
    key(window, Qt::Key_Tab);
    frames(window, 1);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held. One step on
    // and one back must end on the widget noted in first.
    key(window, Qt::Key_Backtab, Qt::ShiftModifier);
    frames(window, 1);
    EXPECT_EQ(h.rt().focus().focused(), first);
}

TEST(AccessibleWindow, ALevelBarTakesAValueAndThePickerTakesText)
{
    test::Harness h = at_home();
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    frames(window, 60);
    app::close_current_screen(h.rt(), app::ScreenId::rm_symptoms_todays);
    frames(window, 240);
    ASSERT_EQ(h.rt().screen(), "rm_symptoms_todays");

    QAccessibleInterface* panel = panel_of(window);
    ASSERT_NE(panel, nullptr);
    QAccessibleInterface* bar = nullptr;
    // Takes the first slider in the panel's order and stops there, whichever symptom it belongs
    // to.
    for (int i = 0; i < panel->childCount() && !bar; ++i)
        if (panel->child(i)->role() == QAccessible::Slider) bar = panel->child(i);
    ASSERT_NE(bar, nullptr);
    QAccessibleValueInterface* value = bar->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->maximumValue().toInt(), 4);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    value->setCurrentValue(2);
    // Read back with no frame in between: a value set through the interface counts at once. The
    // name follows it as well, with the level in words and as "2 of 4".
    EXPECT_EQ(value->currentValue().toInt(), 2);
    EXPECT_TRUE(bar->text(QAccessible::Name).endsWith(": Moderate, 2 of 4")) << bar->text(QAccessible::Name).toStdString();
    // One step up from the 2 just set gives 3, within the range of 0 to 4.
    bar->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(value->currentValue().toInt(), 3);
    frames(window, 2);
    EXPECT_EQ(value->currentValue().toInt(), 3); // the frame keeps what the step set

    // Home again, the picker opened by its header, a name typed through the text interface.
    app::close_current_screen(h.rt(), app::ScreenId::rm_main);
    frames(window, 200);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    panel = panel_of(window);
    QAccessibleInterface* header = child_named(panel, "Change place: Brighton");
    ASSERT_NE(header, nullptr);
    header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    frames(window, 60);
    ASSERT_NE(h.rt().first<app::LocationsAddPopup>(), nullptr);
    QAccessibleInterface* box = child_named(panel, "Choose location");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    ASSERT_NE(box->editableTextInterface(), nullptr);
    // Inserted at offset 0 of an empty box. The text lands in the same typed text that the
    // keyboard fills, so the app can't tell the two apart.
    box->editableTextInterface()->insertText(0, "Brighton");
    EXPECT_EQ(h.rt().input().typed_text(), "Brighton");
    // From 0 to -1 asks for the whole text.
    EXPECT_EQ(box->textInterface()->text(0, -1), "Brighton");
    // While the popup is up the screen beneath is not offered.
    EXPECT_EQ(child_named(panel, "Refresh"), nullptr);
}

} // namespace
