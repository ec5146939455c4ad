// The developer screens through the real Qt HTTP client against the bundled sample
// services: the weather console and the IP probe read the services' own answers.
#include "devtools/geoloc.h"
#include "devtools/weather_console.h"
#include "harness/harness.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace sky;
using namespace sky::test;

namespace {

const char* kDemoKey = "00000000000000000000000000000000";

// The sample services on a free port, stopped with the test.
class SampleServicesProcess {
  public:
    SampleServicesProcess()
    {
        p_.start(QString(SKYEASE_BINARY_DIR) + "/tools/sample-services/sample-services",
                 {"--port", "0", "--print-port", "--quiet", "--key", kDemoKey, "--at", "2026-06-15T11:00:00Z"});
        if (!p_.waitForStarted(10000)) return;
        for (int i = 0; i < 20 && !p_.canReadLine(); ++i)
            p_.waitForReadyRead(500);
        const auto m = QRegularExpression("^listening on (http://127\\.0\\.0\\.1:[0-9]+)$")
                           .match(QString::fromUtf8(p_.readLine()).trimmed());
        if (m.hasMatch()) base_ = m.captured(1).toStdString();
    }
    ~SampleServicesProcess()
    {
        p_.terminate();
        if (!p_.waitForFinished(5000)) p_.kill();
        p_.waitForFinished(5000);
    }
    const std::string& base() const { return base_; }
    std::string services_ini() const
    {
        const std::string b = "\"" + base_ + "\"\n";
        return "[services]\nweather_base_url=" + b + "city_base_url=" + b + "weather_icon_base_url=" + b +
               "weather_key=\"" + kDemoKey + "\"\ngeoip_base_url=" + b + "geoip_key=\"" + kDemoKey + "\"\n";
    }

  private:
    QProcess p_;
    std::string base_;
};

// Leaves the splash screen for a developer screen at once, as the index would.
void enter(Harness& h, const char* screen)
{
    h.step(2);
    h.rt().goto_screen(screen);
    h.step();
    ASSERT_EQ(h.rt().screen(), screen);
}

TEST(DevJourney, AConsoleSearchesPicksAndShowsTheServicesAnswers)
{
    SampleServicesProcess services;
    ASSERT_FALSE(services.base().empty()) << "the sample services did not start";
    Harness h({.services_ini = services.services_ini(), .real_http = true});
    enter(h, "r_test_cont_weather_forecast");
    auto* c = h.rt().first<devtools::WeatherConsole>();
    ASSERT_NE(c, nullptr);

    h.type("Brighton");
    h.key(Key::enter);
    ASSERT_TRUE(h.step_until([&] { return c->status == "search completed"; }, 3000));
    ASSERT_TRUE(c->matches);
    int row = -1;
    for (std::size_t i = 0; i < c->matches->size(); ++i)
        if ((*c->matches)[i].fullname == "Brighton, England, United Kingdom") row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    h.press(120, 70 + 25 * row + 12);
    ASSERT_TRUE(h.step_until([&] { return !c->description.empty() && c->forecast_texts.size() == 40; }, 3000));
    EXPECT_EQ(c->description.rfind("name: Brighton\nfull name: Brighton, England, United Kingdom\n", 0), 0u);
    EXPECT_NE(c->weather_text.find("\ncodes: "), std::string::npos) << c->weather_text;
    ASSERT_EQ(h.system().image_urls.size(), 1u);
    EXPECT_EQ(h.system().image_urls[0].rfind(services.base() + "/img/w/", 0), 0u);
}

TEST(DevJourney, TheProbeFindsTheSampleCity)
{
    SampleServicesProcess services;
    ASSERT_FALSE(services.base().empty()) << "the sample services did not start";
    Harness h({.services_ini = services.services_ini(), .real_http = true});
    enter(h, "r_test_geoloc");
    auto* g = h.rt().first<devtools::Geoloc>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(h.step_until([&] { return !g->spinner; }, 3000));
    EXPECT_EQ(g->text, "You're in Brighton city\nin country United Kingdom");
    EXPECT_NEAR(g->dot_x(), 180 - 0.14, 0.01);
    EXPECT_NEAR(g->dot_y(), 90 - 50.83, 0.01);
}

} // namespace
