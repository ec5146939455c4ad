// The About screen, opened from the settings screen's About row: the version, the licence,
// the credits every data source asks for and where the user's files live; its back button
// returns to the settings, and it looks right by day and at night.

#include "app/background.h"
#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "screens/about/about_card.h"
#include "support/drawn_text.h"
#include "support/pixels.h"
#include "support/scenario.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using test::enter_settings;
using test::Harness;

constexpr double kW = 1080;
// The settings screen's second card: its top middle at (w / 2, 800), the About row's
// centre line 525 below, reacting from the card's left edge to 150 right of the switch.
constexpr double kPrefsX = 0.5 * kW, kPrefsY = 800, kAboutRowY = kPrefsY + 525;
const std::string kReturning = "[General]\nHaveUsed=\"true\"\n";

// From the settings screen.
void tap_about_row(Harness& h)
{
    h.tap(kPrefsX - 300, kAboutRowY); // on the row's label
    ASSERT_TRUE(h.step_until([&h] { return h.rt().screen() == "rm_about"; }, 60));
    h.step(80); // slid in over 1.1 s
}

void open_about(Harness& h)
{
    ASSERT_NO_FATAL_FAILURE(enter_settings(h));
    ASSERT_NO_FATAL_FAILURE(tap_about_row(h));
}

std::string all_text(Harness& h)
{
    std::string all;
    for (const test::DrawnText& t : test::drawn_texts(h.rt()))
        all += t.text + "\n";
    return all;
}

bool shown(const std::string& all, const std::string& text) { return all.find(text) != std::string::npos; }

TEST(About, TheSettingsRowOpensItWithTheVersionLicenceCreditsAndFiles)
{
    Harness h({.time = {2026, 6, 15, 12, 0, 0}, .savefile = kReturning});
    ASSERT_NO_FATAL_FAILURE(enter_settings(h));
    EXPECT_TRUE(shown(all_text(h), "Version 0.1")) << "the row's value";
    ASSERT_NO_FATAL_FAILURE(tap_about_row(h));

    const std::string all = all_text(h);
    for (const char* text : {"About Skyease", "Skyease 0.1", "Licence", "Data", "Your files"})
        EXPECT_TRUE(shown(all, text)) << text << " in\n" << all;
    EXPECT_TRUE(shown(all, "GNU General Public License, version 3 or later (GPL-3.0-or-later)"));
    // Each source with its licence and the link its terms ask for.
    for (const char* credit :
         {"GeoNames (geonames.org), licensed under CC BY 4.0",
          "Weather data by Open-Meteo.com (open-meteo.com), licensed under CC BY 4.0",
          "OpenWeather (openweathermap.org), licensed under CC BY-SA 4.0", "CAMS European air quality forecasts",
          "Copernicus Atmosphere Monitoring Service information (atmosphere.copernicus.eu)"})
        EXPECT_TRUE(shown(all, credit)) << credit;
    // The folders this run uses, where the files are.
    EXPECT_TRUE(shown(all, "Your diary, places and settings: " + h.data_dir() + "/savefile.ini")) << all;
    EXPECT_TRUE(shown(all, "/services.ini"));
    EXPECT_TRUE(shown(all, "Exports for your doctor: " + h.documents_dir() + "/"));

    // Every text inside the screen's width, none over another.
    const std::vector<test::DrawnText> texts = test::drawn_texts(h.rt());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_GE(texts[i].box.left, 0) << texts[i].text;
        EXPECT_LE(texts[i].box.right, kW) << texts[i].text;
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].box.overlaps(texts[j].box)) << texts[i].text << " / " << texts[j].text;
    }

    // Back, its button at the top left (centred 90 in, 100 down), to the settings.
    h.tap(90, 100);
    EXPECT_TRUE(h.step_until([&h] { return h.rt().screen() == "rm_settings"; }, 60));
}

TEST(About, DayAndNightTheCardStandsOnTheBackdropAndScrollsOnAShortScreen)
{
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0}, .savefile = kReturning, .draw = false});
        ASSERT_NO_FATAL_FAILURE(open_about(h));
        const Background* bg = background_of(h.rt());
        ASSERT_NE(bg, nullptr);
        const QImage img(QString::fromStdString(h.render_png(night ? "about_night" : "about_day")));
        ASSERT_EQ(img.width(), 1080);
        EXPECT_TRUE(test::pixel_near(img, 20, 1000, bg->color, 4)) << "the backdrop beside the card";
        EXPECT_TRUE(test::pixel_near(img, 1000, AboutCard::kListTop + 60, h.state().pal.col_card_base, 4))
            << "the card's face";
    }
    // A short window: the card is taller than its window, and a drag upwards shows its end.
    Harness h({.time = {2026, 6, 15, 12, 0, 0}, .savefile = kReturning, .height = 1300});
    ASSERT_NO_FATAL_FAILURE(open_about(h));
    const AboutCard* card = h.rt().first<AboutCard>();
    ASSERT_NE(card, nullptr);
    ASSERT_GT(card->content_height(), 1300 - AboutCard::kFooter - AboutCard::kListTop);
    h.press(540, 900);
    h.step();
    h.move(540, 300);
    h.step();
    h.release(540, 300);
    h.step();
    EXPECT_LT(card->scroll.scroll_yy, -100) << "scrolled";
    EXPECT_GE(card->scroll.scroll_yy, card->scroll.scroll_yy_min);
    h.render_png("about_scrolled");
}

} // namespace
} // namespace sky::app
