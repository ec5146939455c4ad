#pragma once
// A stand-in for the desktop's accessibility bridge: Qt's update handler, keeping the
// events about the canvas's panel and elements (Qt's own about the widget pass by), and
// the app's window shown over a harness.
#include "harness/harness.h"
#include "platform/app_window.h"
#include "platform/qt_accessible_element.h"
#include "platform/qt_accessible_panel.h"
#include "platform/sprite_bank.h"
#include "scenarios/test_home_support.h"

#include <QAccessible>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sky::test {

struct Heard {
    QAccessible::Event type;
    bool panel; // the screen's panel, else one of its elements
    QAccessible::Role role;
    std::string name;
};

inline std::vector<Heard>* g_heard = nullptr;

// Keeps the events about the canvas's panel and elements; Qt's own about the widget pass by.
inline void hear(QAccessibleEvent* e)
{
    if (!g_heard) return;
    QAccessibleInterface* i = e->accessibleInterface();
    const bool panel = dynamic_cast<QtAccessiblePanel*>(i) != nullptr;
    if (!panel && !dynamic_cast<QtAccessibleElement*>(i)) return;
    g_heard->push_back({e->type(), panel, i->role(), i->text(QAccessible::Name).toStdString()});
}

// Qt's update handler in place of the bridge, for as long as it lives.
class Listener {
public:
    Listener() : before_(QAccessible::installUpdateHandler(hear)) { g_heard = &heard; }
    ~Listener()
    {
        QAccessible::installUpdateHandler(before_);
        g_heard = nullptr;
    }
    bool has(QAccessible::Event type, const std::string& name) const
    {
        for (const Heard& h : heard)
            if (h.type == type && h.name == name) return true;
        return false;
    }
    std::string said() const
    {
        std::string out;
        for (const Heard& h : heard) out += "[" + std::to_string(h.type) + " " + h.name + "]";
        return out;
    }
    std::vector<Heard> heard;

private:
    QAccessible::UpdateHandler before_;
};

inline HarnessOptions returning_unanswered()
{
    HarnessOptions o = app::home_test::returning(app::home_test::kGoodDay, {2026, 6, 15, 12, 0, 0}, false);
    o.draw = false;
    return o;
}

inline std::unique_ptr<AppWindow> shown_window(Harness& h)
{
    const auto* bank = dynamic_cast<const SpriteBank*>(&h.rt().sprites());
    if (!bank) return nullptr;
    auto window = std::make_unique<AppWindow>(h.rt(), *bank);
    window->resize(270, 480);
    window->show();
    return window;
}

inline void frames(AppWindow& w, int n)
{
    for (int i = 0; i < n; ++i) w.run_frame();
}

inline QAccessibleInterface* child_named(AppWindow& w, const QString& name)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    QAccessibleInterface* panel = window && window->childCount() == 1 ? window->child(0) : nullptr;
    if (!panel) return nullptr;
    for (int i = 0; i < panel->childCount(); ++i)
        if (QAccessibleInterface* c = panel->child(i); c && c->text(QAccessible::Name) == name) return c;
    return nullptr;
}

// The lookups of a returning user's home place answered, the weather with this fixture.
inline void answer_home(Harness& h, AppWindow& w, const char* weather_fixture)
{
    for (int i = 0; i < 30 && !h.pending("limit=1"); ++i) w.run_frame();
    ASSERT_TRUE(h.answer("limit=1", 200, Harness::fixture("city_search_brighton_limit1.json")));
    frames(w, 2);
    ASSERT_TRUE(h.answer("geonameid:2654710", 200, Harness::fixture("city_info_2654710.json")));
    ASSERT_TRUE(h.answer("weather?id=2654710", 200, Harness::fixture(weather_fixture)));
}

} // namespace sky::test
