// The developer screens: reached by the key combination only, the sensor test panel and
// the IP geolocation probe.

#include "devtools/developer_back_button.h"
#include "devtools/geoloc.h"
#include "devtools/sensor_kinds.h"
#include "devtools/sensor_toggle_button.h"
#include "devtools/value_box.h"
#include "support/must.h"
#include "test_devtools_support.h"

#include <cmath>

namespace sky::devtools {
namespace {

using dev_test::enter;
using test::Harness;
using test::HarnessOptions;

const char* kReturning = "[General]\nHaveUsed=\"true\"\n";

// --- ways in and out -----------------------------------------------------------------------

TEST(DevScreens, TheKeyCombinationLeadsInAndOut)
{
    Harness h({.savefile = kReturning});
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    h.key(Key::developer);
    h.step();
    EXPECT_EQ(h.rt().screen(), "r_test");
    h.render_png("dev_index");

    h.tap(540, RTestController::kRowTop + 50); // the first row: the sensor panel
    h.step();
    EXPECT_EQ(h.rt().screen(), "r_test_sensors");
    h.tap((DeveloperBackButton::kLeft + DeveloperBackButton::kRight) / 2,
          (DeveloperBackButton::kTop + DeveloperBackButton::kBottom) / 2);
    h.step();
    EXPECT_EQ(h.rt().screen(), "r_test");
    h.key(Key::developer);
    h.step();
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

// --- the sensor panel ------------------------------------------------------------------------

SensorToggleButton* button(Harness& h, const std::string& component)
{
    for (SensorToggleButton* b : h.rt().all_of<SensorToggleButton>())
        if (component == b->kind().component) return b;
    return nullptr;
}

double box_value(const SensorToggleButton& b, int i)
{
    const ValueBox* v = b.box(i);
    return v ? v->value : NAN;
}

TEST(DevSensors, ThirteenTogglesWithTheirBoxesAndMessagesForMissingSensors)
{
    Harness h;
    enter(h, "r_test_sensors");
    ASSERT_EQ(h.rt().count<SensorToggleButton>(), 13);
    int boxes = 0;
    for (const SensorKind& k : kSensorKindTable) {
        SensorToggleButton* b = button(h, k.component);
        ASSERT_NE(b, nullptr) << k.component;
        boxes += k.boxes;
        // Boxes at 180, 280 and 380 right of the button, on its line.
        for (int i = 0; i < k.boxes; ++i) {
            ASSERT_NE(b->box(i), nullptr);
            EXPECT_EQ(b->box(i)->x, b->x + 180 + 100 * i);
            EXPECT_EQ(b->box(i)->y, b->y);
        }
        // This device has no sensors at all: each press says which is missing.
        h.tap(b->x, b->y);
        ASSERT_FALSE(h.dialogs().messages.empty());
        EXPECT_EQ(h.dialogs().messages.back(), k.unavailable);
    }
    EXPECT_EQ(h.rt().count<ValueBox>(), boxes);
    EXPECT_EQ(h.dialogs().messages.size(), 13u);
    EXPECT_EQ(h.dialogs().messages[6], "LinearAccelearation Unvalible");
}

TEST(DevSensors, AToggleStartsAndStopsItsSensorAndOnlyItsTypeFillsItsBoxes)
{
    Harness h;
    h.sensors().present = {"gyroscope", "accelerometer", "pressure"};
    enter(h, "r_test_sensors");
    SensorToggleButton* gyro = button(h, "Button_Gyroscope");
    SensorToggleButton* accel = button(h, "Button_Accelerometer");
    SensorToggleButton* pressure = button(h, "Button_Pressure");
    ASSERT_TRUE(gyro && accel && pressure);
    EXPECT_EQ(gyro->image_index, SensorToggleButton::kFrameStopped);

    h.press(gyro->x, gyro->y); // on the press, not the release
    h.step();
    EXPECT_TRUE(h.sensors().running.count("gyroscope"));
    EXPECT_EQ(gyro->image_index, SensorToggleButton::kFrameRunning);
    h.release(gyro->x, gyro->y);
    h.tap(pressure->x, pressure->y);

    h.sensors().feed({"gyroscope", {{"x", 1.5}, {"y", -2}, {"z", 9.81}}});
    h.sensors().feed({"pressure", {{"pressure", 1013.25}}});
    h.step();
    EXPECT_EQ(box_value(*gyro, 0), 1.5);
    EXPECT_EQ(box_value(*gyro, 1), -2);
    EXPECT_EQ(box_value(*gyro, 2), 9.81);
    EXPECT_EQ(box_value(*pressure, 0), 1013.25);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(box_value(*accel, i), 0) << "another type leaves the boxes";
    h.render_png("dev_sensors");

    h.tap(gyro->x, gyro->y);
    EXPECT_FALSE(h.sensors().running.count("gyroscope"));
    EXPECT_EQ(gyro->image_index, SensorToggleButton::kFrameStopped);
    EXPECT_TRUE(h.dialogs().messages.empty());

    // Leaving the panel stops what it started.
    h.key(Key::developer);
    h.step(2);
    EXPECT_TRUE(h.sensors().running.empty());
}

TEST(DevSensors, ReadingsBecomeEventsOfTheTable)
{
    const struct {
        SensorReading reading;
        const char* type;
        std::map<std::string, double> values;
    } cases[] = {
        {{"magnetometer", {{"x", 1}, {"y", 2}, {"z", 3}}}, "MagneticField", {{"X", 1}, {"Y", 2}, {"Z", 3}}},
        {{"light", {{"light", 300}}}, "Light", {{"Value", 300}}},
        {{"humidity", {{"humidity", 55}}}, "RelativeHumidity", {{"Value", 55}}},
        {{"orientation", {{"orientation", 2}}}, "Orientation", {{"X", 2}}},
        {{"temperature", {{"temperature", 31}}}, "Temperature", {{"X", 31}}},
    };
    for (const auto& c : cases) {
        const auto e = sensor_event(c.reading);
        ASSERT_TRUE(e) << c.reading.sensor;
        EXPECT_EQ(e->type, c.type);
        EXPECT_EQ(e->values, c.values);
    }
    EXPECT_FALSE(sensor_event({"barometer", {{"barometer", 1}}}));
}

// --- the IP probe ------------------------------------------------------------------------------

Geoloc& probe(Harness& h)
{
    return test::must(h.rt().first<Geoloc>(), "the geolocation probe");
}

// The probe on its screen, its request sent after its two frames.
Geoloc& probe_sent(Harness& h)
{
    enter(h, "r_test_geoloc");
    h.step(Geoloc::kProbeDelayFrames);
    return probe(h);
}

bool reddish(const QColor& c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }

TEST(DevGeoloc, AsksTheServiceWithTheKeyFromTheConfiguration)
{
    Harness h({.services_ini = dev_test::services_with_geoip()});
    Geoloc& g = probe_sent(h);
    EXPECT_EQ(g.text, "Loading...");
    EXPECT_TRUE(g.spinner);
    ASSERT_EQ(h.pending_count(), 1);
    EXPECT_EQ(h.http().pending()[0].url, "http://geoip.test/check?access_key=abcdef0123456789abcdef0123456789");
    h.render_png("dev_geoloc_loading");

    // An answer to something else leaves the probe waiting.
    const int other = h.http().get("http://city.test/else");
    h.http().answer(other, 200, "{}");
    h.step();
    EXPECT_TRUE(g.spinner);
    EXPECT_EQ(g.text, "Loading...");
}

TEST(DevGeoloc, AKeyIsSentAsOneQueryValue)
{
    Harness h({.services_ini = dev_test::services_with_geoip("ab&c=d e")});
    probe_sent(h);
    ASSERT_EQ(h.pending_count(), 1);
    EXPECT_EQ(h.http().pending()[0].url, "http://geoip.test/check?access_key=ab%26c%3Dd%20e");
}

TEST(DevGeoloc, A404ShowsErrorLoadingAndTheDotStaysOffTheMap)
{
    Harness h({.services_ini = dev_test::services_with_geoip()});
    Geoloc& g = probe_sent(h);
    ASSERT_TRUE(h.answer("/check?", 404, "{\"message\":\"Not Found\"}"));
    h.step();
    EXPECT_EQ(g.text, "Error loading: \n404");
    EXPECT_FALSE(g.spinner);
    EXPECT_LT(g.dot_x(), 0);
    EXPECT_GT(g.dot_y(), Geoloc::kMapHeight);
    const QImage img(QString::fromStdString(h.render_png("dev_geoloc_404")));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(dev_test::count_pixels(img, 0, 0, img.width(), 540, reddish), 0) << "no dot on the map";
}

TEST(DevGeoloc, TheAnswerPlacesTheDotAtItsLongitudeAndLatitude)
{
    Harness h({.services_ini = dev_test::services_with_geoip()});
    Geoloc& g = probe_sent(h);
    ASSERT_TRUE(h.answer("/check?", 200, Harness::fixture("geoip_answer.json")));
    h.step(3);
    EXPECT_EQ(g.text, "You're in Brighton city\nin country United Kingdom");
    EXPECT_FALSE(g.spinner);
    EXPECT_DOUBLE_EQ(g.dot_x(), 180 + -0.1395);
    EXPECT_DOUBLE_EQ(g.dot_y(), 90 - 50.8284);

    // Three pixels a map unit: the red dot lies at 3 (180 + lon, 90 - lat).
    const QImage img(QString::fromStdString(h.render_png("dev_geoloc_brighton")));
    ASSERT_FALSE(img.isNull());
    const int cx = static_cast<int>(std::lround(3 * g.dot_x())), cy = static_cast<int>(std::lround(3 * g.dot_y()));
    EXPECT_TRUE(reddish(img.pixelColor(cx, cy)));
    EXPECT_GT(dev_test::count_pixels(img, cx - 12, cy - 12, cx + 13, cy + 13, reddish), 200);
    EXPECT_EQ(dev_test::count_pixels(img, 0, 0, img.width(), 540, reddish),
              dev_test::count_pixels(img, cx - 14, cy - 14, cx + 15, cy + 15, reddish))
        << "one dot, nowhere else";
}

TEST(DevGeoloc, ARefusalWithStatus200IsNoPlace)
{
    Harness h({.services_ini = dev_test::services_with_geoip()});
    Geoloc& g = probe_sent(h);
    ASSERT_TRUE(h.answer("/check?", 200, Harness::fixture("geoip_error.json")));
    h.step();
    EXPECT_EQ(g.text, "Error loading: \n200\ninvalid_access_key");
    EXPECT_LT(g.dot_x(), 0);
}

TEST(DevGeoloc, WithoutNetworkItSaysSoAndTheAppEnds)
{
    Harness h({.services_ini = dev_test::services_with_geoip()});
    h.system().network = false;
    enter(h, "r_test_geoloc");
    Geoloc& g = probe(h);
    EXPECT_EQ(g.text, "Not conneted");
    ASSERT_EQ(h.dialogs().messages.size(), 1u);
    EXPECT_EQ(h.dialogs().messages[0], "Not conneted");
    EXPECT_EQ(h.pending_count(), 0);
    h.step(Geoloc::kQuitDelayFrames);
    EXPECT_TRUE(h.system().quit_asked);
}

TEST(DevGeoloc, WithoutSettingsNothingIsSentAndSpaceRestarts)
{
    Harness h; // no geoip settings
    Geoloc& g = probe_sent(h);
    h.step();
    EXPECT_EQ(h.pending_count(), 0);
    EXPECT_FALSE(g.spinner);
    EXPECT_EQ(g.text.rfind("Error loading: \n", 0), 0u);
    h.key(Key::space);
    h.step();
    EXPECT_TRUE(h.system().restart_asked);
}

} // namespace
} // namespace sky::devtools
