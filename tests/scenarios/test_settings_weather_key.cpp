// The weather key in the app: the settings row, the masked entry, the check with one
// current-weather request, services.ini rewritten by its one line, the running app using
// the key at once, and the home screen's word when there is no key.

#include "app/location_search_controller.h"
#include "app/screen_navigation.h"
#include "app/text_entry_popup.h"
#include "app/weather_key_check.h"
#include "harness/harness.h"
#include "model/notices.h"
#include "screens/home/main_card_info.h"
#include "screens/settings/settings_data_delete_confirm.h"
#include "screens/settings/settings_preferences_card.h"
#include "support/drawn_text.h"
#include "support/scenario.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace sky::app {
namespace {

using test::Harness;

constexpr double kCardX = 540, kCardY = 800;
constexpr double kKeyRowY = kCardY + 345;
const DateTime kNoon{2026, 6, 15, 12, 0, 0};
const std::string kReturning = "[General]\nHaveUsed=\"true\"\n";
const char* kOldKey = "0123456789abcdef0123456789abcdef";
const char* kNewKey = "fedcba9876543210fedcba9876543210";
const char* kHomeSearch = "search=Brighton%2C%20England%2C%20United%20Kingdom&limit=1";

// The user's services.ini with comments and a setting the app does not know, all of which
// must survive the key's line being rewritten.
std::string services_ini(const std::string& key_line)
{
    return "; my own settings\n[services]\nweather_base_url=\"http://weather.test\"\n"
           "city_base_url=\"http://city.test\"\n; keep this comment\n" +
           key_line + "weather_icon_base_url=\"http://icons.test\"\nmy_own_setting=42\n";
}

std::string read(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

std::string config_path(Harness& h) { return h.rt().config_dir() + "/services.ini"; }

// Every message Qt is told to log while it lives.
class LogCatcher {
  public:
    LogCatcher() { previous_ = qInstallMessageHandler(&LogCatcher::handle); }
    ~LogCatcher() { qInstallMessageHandler(previous_); }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> l;
        return l;
    }

  private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        lines().push_back(text.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};

void reach_home(Harness& h)
{
    ASSERT_TRUE(h.step_until([&h] { return h.rt().screen() == "rm_main"; }, 60)) << h.rt().screen();
}

void reach_settings(Harness& h)
{
    ASSERT_NO_FATAL_FAILURE(reach_home(h));
    test::enter_screen(h, 4);
}

SettingsPreferencesCard& card(Harness& h)
{
    auto* c = h.rt().first<SettingsPreferencesCard>();
    EXPECT_NE(c, nullptr);
    return *c;
}

// A release on the row's label opens the masked entry; the text is typed and confirmed
// with the keyboard's return.
void enter_key(Harness& h, const std::string& typed)
{
    h.tap(kCardX - 300, kKeyRowY);
    h.step(40); // the entry pops up
    const auto* entry = h.rt().first<TextEntryPopup>();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->request().masked);
    h.type(typed);
    h.step();
}

// Nothing drawn, queued or logged holds the key.
void expect_key_nowhere(Harness& h, const std::string& key)
{
    for (const auto& t : test::drawn_texts(h.rt()))
        EXPECT_EQ(t.text.find(key), std::string::npos) << t.text;
    for (const auto& n : h.state().notices.pending)
        EXPECT_EQ(n.find(key), std::string::npos) << n;
    EXPECT_EQ(h.state().notices.showing.find(key), std::string::npos);
    for (const auto& l : LogCatcher::lines())
        EXPECT_EQ(l.find(key), std::string::npos) << l;
}

// How often a notice is showing or waiting to show.
int times_said(Harness& h, const std::string& text)
{
    int n = h.state().notices.showing == text ? 1 : 0;
    for (const auto& p : h.state().notices.pending)
        n += p == text ? 1 : 0;
    return n;
}

// Answers the check's city search for the home place, so it asks for that city's weather.
void answer_home_search(Harness& h)
{
    ASSERT_TRUE(h.answer(kHomeSearch, 200, Harness::fixture("city_search_brighton_limit1.json")));
    h.step();
}

TEST(WeatherKey, TheRowShowsDotsAndTheEntryOnlyDots)
{
    LogCatcher log;
    Harness h({.time = kNoon, .savefile = kReturning});
    ASSERT_NO_FATAL_FAILURE(reach_settings(h));
    EXPECT_EQ(card(h).key_label, SettingsPreferencesCard::kKeyDots);
    EXPECT_TRUE(card(h).key_note.empty()) << "a key is set: nothing to say";
    ASSERT_NO_FATAL_FAILURE(enter_key(h, "  " + std::string(kNewKey))); // not confirmed yet
    const auto* entry = h.rt().first<TextEntryPopup>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shown_text().find('f'), std::string::npos);
    h.render_png("settings_key_entry");
    expect_key_nowhere(h, kNewKey);
    expect_key_nowhere(h, kOldKey);
}

TEST(WeatherKey, AnAcceptedKeyIsStoredByItsLineAndUsedAtOnce)
{
    LogCatcher log;
    const std::string before = services_ini("weather_key = \"" + std::string(kOldKey) + "\"\n");
    Harness h({.time = kNoon, .savefile = kReturning, .services_ini = before});
    ASSERT_NO_FATAL_FAILURE(reach_settings(h));
    // Pasted with spaces and line breaks around it; the last line break confirms.
    ASSERT_NO_FATAL_FAILURE(enter_key(h, " \t" + std::string(kNewKey) + " \n"));
    EXPECT_EQ(card(h).key_note, weather::kKeyChecking);
    ASSERT_NO_FATAL_FAILURE(answer_home_search(h));
    const auto weather = h.pending("/data/2.5/weather?id=2654710");
    ASSERT_TRUE(weather.has_value()) << "one current-weather request for the home place";
    EXPECT_NE(weather->url.find(std::string("appid=") + kNewKey), std::string::npos);
    EXPECT_TRUE(weather->fresh);
    ASSERT_TRUE(h.answer("/data/2.5/weather?id=2654710", 200, Harness::fixture("weather_2654710_good_day.json")));
    h.step();
    EXPECT_EQ(card(h).key_note, "Key accepted");
    EXPECT_EQ(card(h).key_label, SettingsPreferencesCard::kKeyDots);

    // Only the key's line changed; the file is the owner's alone.
    EXPECT_EQ(read(config_path(h)), services_ini("weather_key=\"" + std::string(kNewKey) + "\"\n"));
    struct stat info {};
    ASSERT_EQ(::stat(config_path(h).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The running app asks with the new key from now on.
    EXPECT_EQ(app_of(h.rt()).services.weather_key, kNewKey);
    auto* lookup = app::LocationSearchController::find(h.rt());
    ASSERT_NE(lookup, nullptr);
    lookup->service().weather_bygeoid("2654710");
    const auto next = h.pending("/data/2.5/weather?id=2654710");
    ASSERT_TRUE(next.has_value());
    EXPECT_NE(next->url.find(std::string("appid=") + kNewKey), std::string::npos);
    h.step(TextEntryPopup::kCloseFrames + 1);
    h.render_png("settings_key_accepted");
    expect_key_nowhere(h, kNewKey);
    expect_key_nowhere(h, kOldKey);
}

TEST(WeatherKey, ARefusedKeyChangesNothingAndAnUnreachableServiceKeepsTheKey)
{
    const std::string before = services_ini("weather_key=\"" + std::string(kOldKey) + "\"\n");
    {
        LogCatcher log;
        Harness h({.time = kNoon, .savefile = kReturning, .services_ini = before});
        ASSERT_NO_FATAL_FAILURE(reach_settings(h));
        ASSERT_NO_FATAL_FAILURE(enter_key(h, std::string(kNewKey) + "\n"));
        ASSERT_NO_FATAL_FAILURE(answer_home_search(h));
        ASSERT_TRUE(h.answer("/data/2.5/weather?id=2654710", 401, Harness::fixture("weather_error_401.json")));
        h.step();
        EXPECT_EQ(card(h).key_note, weather::key_verdict_text(weather::KeyVerdict::refused));
        EXPECT_EQ(read(config_path(h)), before);
        EXPECT_EQ(app_of(h.rt()).services.weather_key, kOldKey);
        h.step(TextEntryPopup::kCloseFrames + 1);
        h.render_png("settings_key_refused");
        expect_key_nowhere(h, kNewKey);
    }
    {
        Harness h({.time = kNoon, .savefile = kReturning, .services_ini = before});
        ASSERT_NO_FATAL_FAILURE(reach_settings(h));
        ASSERT_NO_FATAL_FAILURE(enter_key(h, std::string(kNewKey) + "\n"));
        ASSERT_NO_FATAL_FAILURE(answer_home_search(h));
        const auto weather = h.pending("/data/2.5/weather?id=2654710");
        ASSERT_TRUE(weather.has_value());
        h.http().fail(weather->id, HttpClientStatus::timed_out);
        h.step();
        EXPECT_EQ(card(h).key_note,
                  "Couldn't reach the weather service: the key is kept and tried with the next request");
        EXPECT_EQ(read(config_path(h)), services_ini("weather_key=\"" + std::string(kNewKey) + "\"\n"));
        EXPECT_EQ(app_of(h.rt()).services.weather_key, kNewKey);
    }
}

// London stands in when the home place's city cannot be found (no match, no answer).
TEST(WeatherKey, WhenTheHomePlaceCannotBeFoundTheCheckAsksAboutLondon)
{
    for (const bool answered : {true, false}) {
        Harness h({.time = kNoon, .savefile = kReturning});
        ASSERT_NO_FATAL_FAILURE(reach_settings(h));
        ASSERT_NO_FATAL_FAILURE(enter_key(h, std::string(kNewKey) + "\n"));
        const auto search = h.pending(kHomeSearch);
        ASSERT_TRUE(search.has_value());
        if (answered)
            h.http().answer(search->id, 200, Harness::fixture("city_search_nothing.json"));
        else
            h.http().fail(search->id);
        h.step(2);
        EXPECT_TRUE(h.pending("/data/2.5/weather?id=2643743").has_value()) << answered;
    }
}

TEST(WeatherKey, TextThatIsNoKeyIsSaidAndNothingIsAsked)
{
    const struct Case {
        std::string typed;
        const char* note;
    } cases[] = {
        {std::string(129, 'a') + "\n", SettingsPreferencesCard::kKeyTooLong},
        {"abc\x7F"
         "def\n",
         SettingsPreferencesCard::kKeyNotPrintable},
    };
    for (const Case& c : cases) {
        Harness h({.time = kNoon, .savefile = kReturning});
        ASSERT_NO_FATAL_FAILURE(reach_settings(h));
        const std::string before = read(config_path(h));
        const int requests = static_cast<int>(h.http().requests().size());
        ASSERT_NO_FATAL_FAILURE(enter_key(h, c.typed));
        EXPECT_EQ(card(h).key_note, c.note);
        EXPECT_EQ(read(config_path(h)), before);
        EXPECT_EQ(static_cast<int>(h.http().requests().size()), requests);
    }
}

const std::string kNoKey = "[services]\nweather_base_url=\"http://weather.test\"\ncity_base_url=\"http://city.test\"\n";
// The keyed service chosen by hand, and no key for it.
const std::string kKeyedNoKey = kNoKey + "weather_provider=\"openweathermap\"\n";

// Home reached without a key for the keyed service; the home place is found, and nothing
// is asked of a service that refuses every request without a key.
void find_home_without_a_key(Harness& h)
{
    ASSERT_NO_FATAL_FAILURE(reach_home(h));
    h.step();
    ASSERT_NO_FATAL_FAILURE(answer_home_search(h));
    h.step(3);
    for (const auto& r : h.http().requests())
        EXPECT_EQ(r.url.find("/data/2.5/"), std::string::npos) << "no keyless request to the keyed service";
}

TEST(WeatherKey, WithTheKeyedServiceChosenAndNoKeyTheHomeScreenSaysSoOnceAndTheRowSaysWhereToGetOne)
{
    Harness h({.time = kNoon, .savefile = kReturning, .services_ini = kKeyedNoKey});
    ASSERT_NO_FATAL_FAILURE(find_home_without_a_key(h));
    EXPECT_EQ(times_said(h, kNoticeAddWeatherKey), 1);
    EXPECT_EQ(times_said(h, weather::kNoticeWeatherKeyRefused), 0);
    h.step(200); // the next assessment of the home place
    // The day card names the missing key, not a silent service.
    const auto* day_card = h.rt().first<MainCardInfo>();
    ASSERT_NE(day_card, nullptr);
    EXPECT_EQ(day_card->title, MainCardInfo::kNoWeatherTitle);
    EXPECT_EQ(day_card->body, MainCardInfo::kNoKeyBody);
    h.step(200); // the banner shows it and lets it go
    ASSERT_NO_FATAL_FAILURE(reach_settings(h));
    EXPECT_EQ(card(h).key_label, SettingsPreferencesCard::kKeyNone);
    EXPECT_EQ(card(h).key_note, SettingsPreferencesCard::kKeyHint);
    h.render_png("settings_no_key_day");
    // Back home: not said again.
    close_current_screen(h.rt(), ScreenId::rm_main);
    ASSERT_NO_FATAL_FAILURE(reach_home(h));
    h.step(2);
    EXPECT_EQ(times_said(h, kNoticeAddWeatherKey), 0);
    EXPECT_EQ(times_said(h, weather::kNoticeWeatherKeyRefused), 0);
}

// A key entered while the service could not be reached is kept, and the service refusing
// it later is said.
TEST(WeatherKey, AKeyKeptUncheckedAndRefusedLaterIsSaid)
{
    Harness h({.time = kNoon, .savefile = kReturning, .services_ini = kKeyedNoKey});
    ASSERT_NO_FATAL_FAILURE(find_home_without_a_key(h));
    h.step(400);
    ASSERT_NO_FATAL_FAILURE(reach_settings(h));
    ASSERT_NO_FATAL_FAILURE(enter_key(h, std::string(kNewKey) + "\n"));
    ASSERT_NO_FATAL_FAILURE(answer_home_search(h));
    const auto check = h.pending("/data/2.5/weather?id=2654710");
    ASSERT_TRUE(check.has_value());
    h.http().fail(check->id, HttpClientStatus::timed_out);
    h.step();
    ASSERT_EQ(app_of(h.rt()).services.weather_key, kNewKey);

    auto* lookup = app::LocationSearchController::find(h.rt());
    ASSERT_NE(lookup, nullptr);
    lookup->service().weather_bygeoid("2654710");
    ASSERT_TRUE(h.answer("/data/2.5/weather?id=2654710", 401, Harness::fixture("weather_error_401.json")));
    h.step();
    EXPECT_EQ(times_said(h, weather::kNoticeWeatherKeyRefused), 1);
}

// Without a key the keyless service answers: nothing to add, and the row says the key is
// optional. A key entered switches to the keyed service at the next request; Done with
// nothing typed removes it again, and the keyless service answers once more.
TEST(WeatherKey, WithoutAKeyTheKeyIsOptionalAndEnteringOrRemovingOneSwitchesTheService)
{
    const std::string keyless = kNoKey + "open_meteo_base_url=\"http://meteo.test\"\n";
    Harness h({.time = kNoon, .savefile = kReturning, .services_ini = keyless});
    ASSERT_NO_FATAL_FAILURE(reach_home(h));
    h.step();
    EXPECT_EQ(times_said(h, kNoticeAddWeatherKey), 0);
    ASSERT_NO_FATAL_FAILURE(reach_settings(h));
    EXPECT_EQ(card(h).key_label, SettingsPreferencesCard::kKeyNone);
    EXPECT_EQ(card(h).key_note, SettingsPreferencesCard::kKeyOptional);
    h.render_png("settings_key_optional_day");
    const std::string savefile_before = h.savefile();

    auto* lookup = app::LocationSearchController::find(h.rt());
    ASSERT_NE(lookup, nullptr);
    const auto asks = [&](const char* host) {
        lookup->service().weather_bygeoid("2654710");
        const auto& last = h.http().requests().back();
        return last.url.find(host) != std::string::npos;
    };
    EXPECT_TRUE(asks("http://meteo.test/v1/forecast?"));

    ASSERT_NO_FATAL_FAILURE(enter_key(h, std::string(kNewKey) + "\n"));
    ASSERT_NO_FATAL_FAILURE(answer_home_search(h));
    ASSERT_TRUE(h.answer("/data/2.5/weather?id=2654710", 200, Harness::fixture("weather_2654710_good_day.json")));
    h.step();
    ASSERT_EQ(card(h).key_note, "Key accepted");
    EXPECT_TRUE(asks("http://weather.test/data/2.5/weather?id=2654710&appid="));
    h.step(TextEntryPopup::kCloseFrames + 1);

    // Done with an empty entry removes the key.
    h.tap(kCardX - 300, kKeyRowY);
    h.step(40);
    const auto* entry = h.rt().first<TextEntryPopup>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->request().hint, SettingsPreferencesCard::kKeyEntryHintRemove);
    h.type("\n");
    h.step();
    EXPECT_TRUE(app_of(h.rt()).services.weather_key.empty());
    EXPECT_EQ(card(h).key_note, SettingsPreferencesCard::kKeyRemoved);
    EXPECT_NE(read(config_path(h)).find("weather_key=\"\""), std::string::npos);
    EXPECT_TRUE(asks("http://meteo.test/v1/forecast?"));
    h.step(TextEntryPopup::kCloseFrames + 1);
    EXPECT_EQ(card(h).key_label, SettingsPreferencesCard::kKeyNone);
    EXPECT_EQ(card(h).key_note, SettingsPreferencesCard::kKeyRemoved);
    expect_key_nowhere(h, kNewKey);
    // Switching the service is configuration: the save file is untouched by it.
    EXPECT_EQ(h.savefile(), savefile_before);
}

TEST(WeatherKey, TheNoteByNight)
{
    const std::string no_key = "[services]\nweather_base_url=\"http://weather.test\"\n";
    Harness h({.time = {2026, 6, 15, 22, 0, 0}, .savefile = kReturning, .services_ini = no_key});
    ASSERT_NO_FATAL_FAILURE(reach_settings(h));
    h.step(400);
    h.render_png("settings_no_key_night");
    // Without a key the keyless service answers: the note says a key is optional.
    const auto note = test::find_text(test::drawn_texts(h.rt()), SettingsPreferencesCard::kKeyOptional);
    ASSERT_TRUE(note.has_value());
    EXPECT_TRUE(note->style.color.same_as(Color::white()));
    EXPECT_LE(note->box.right, kCardX + 450) << "wrapped within the card's width";
}

TEST(WeatherKey, DeleteAllDataLeavesTheKey)
{
    const std::string before = services_ini("weather_key=\"" + std::string(kOldKey) + "\"\n");
    Harness h({.time = kNoon, .savefile = kReturning, .services_ini = before});
    ASSERT_NO_FATAL_FAILURE(reach_settings(h));
    h.tap(540, 690); // the delete-all button
    h.step(45);
    ASSERT_TRUE(h.rt().exists<SettingsDataDeleteConfirm>());
    h.tap(540 + 180, 300 + 210); // Delete
    for (int i = 0; i < 120 && h.rt().screen() != "rm_splash"; ++i)
        h.step();
    ASSERT_EQ(h.rt().screen(), "rm_splash");
    EXPECT_EQ(read(config_path(h)), before);
    EXPECT_EQ(app_of(h.rt()).services.weather_key, kOldKey);
}

} // namespace
} // namespace sky::app
