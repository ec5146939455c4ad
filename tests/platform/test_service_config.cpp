// The service settings beyond reading one file: the installed defaults under the user's
// file, a typed key cleaned, and the key stored in services.ini with every other line kept.

#include "platform/service_config.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace sky {
namespace {

void spit(const QString& path, const std::string& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text.data(), static_cast<qint64>(text.size()));
}

std::string slurp(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

TEST(ServiceConfig, TheUsersFileOverridesTheInstalledDefaultsKeyByKey)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("prefix/bin");
    QDir(dir.path()).mkpath("prefix/share/skyease");
    QDir(dir.path()).mkpath("config");
    const QString defaults = dir.filePath("prefix/share/skyease/services.ini");
    spit(defaults, "[services]\nweather_base_url=\"https://weather.example\"\n"
                   "weather_icon_base_url=\"https://icons.example\"\ncity_base_url=\"\"\n");
    const std::string found = installed_service_defaults(dir.filePath("prefix/bin").toStdString());
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(found)), QDir::cleanPath(defaults));
    EXPECT_EQ(installed_service_defaults(dir.filePath("config").toStdString()), "") << "no defaults beside it";
    // A build folder's copy, beside a binary in the folder itself.
    QDir(dir.path()).mkpath("build/share/skyease");
    spit(dir.filePath("build/share/skyease/services.ini"), "[services]\n");
    EXPECT_NE(installed_service_defaults(dir.filePath("build").toStdString()), "");

    const std::string config = dir.filePath("config").toStdString();
    // Without a file of the user's the defaults stand; the key is never a default's.
    ServiceConfig c = ServiceConfig::load(config, found);
    EXPECT_EQ(c.weather_base_url, "https://weather.example");
    EXPECT_EQ(c.weather_icon_base_url, "https://icons.example");
    EXPECT_EQ(c.city_base_url, kBuiltinCityBaseUrl);
    EXPECT_TRUE(c.weather_key.empty());

    // A key the user's file holds wins, even an empty one; the others stay the defaults'.
    spit(dir.filePath("config/services.ini"), "[services]\nweather_key=\"k1\"\nweather_icon_base_url=\"\"\n");
    c = ServiceConfig::load(config, found);
    EXPECT_EQ(c.weather_base_url, "https://weather.example");
    EXPECT_EQ(c.weather_key, "k1");
    EXPECT_EQ(c.weather_icon_base_url, "");
}

TEST(ServiceConfig, ATypedKeyIsCleanedOrRefused)
{
    const std::string longest(kWeatherKeyMaxLength, 'a');
    std::string accents; // 128 characters of two bytes each
    for (std::size_t i = 0; i < kWeatherKeyMaxLength; ++i)
        accents += "\xC3\xA9";
    struct Case {
        std::string typed;
        CleanedKey::Verdict verdict;
        std::string key;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef", CleanedKey::ok, "0123456789abcdef0123456789abcdef"},
        {"  \t0123abcd\r\n", CleanedKey::ok, "0123abcd"},
        {"\n\nAb-Cd_Ef.Gh~Ij+Kl/Mn&q=1#Zz%41\"\\;\n", CleanedKey::ok, "Ab-Cd_Ef.Gh~Ij+Kl/Mn&q=1#Zz%41\"\\;"},
        {"two words", CleanedKey::ok, "two words"},
        {longest, CleanedKey::ok, longest},
        {accents, CleanedKey::ok, accents},
        {"", CleanedKey::empty, ""},
        {" \r\n\t ", CleanedKey::empty, ""},
        {longest + "b", CleanedKey::too_long, ""},
        {accents + "\xC3\xA9", CleanedKey::too_long, ""},
        {"abc\ndef", CleanedKey::not_printable, ""},
        {"abc\tdef", CleanedKey::not_printable, ""},
        {std::string("ab\0cd", 5), CleanedKey::not_printable, ""},
        {"ab\x7F", CleanedKey::not_printable, ""},
        {"ab\xC2\x85", CleanedKey::not_printable, ""}, // a C1 line break
        {"ab\xC3", CleanedKey::not_printable, ""},     // a sequence cut short
        {"ab\xC0\xAF", CleanedKey::not_printable, ""}, // an overlong '/'
    };
    for (const Case& c : cases) {
        const CleanedKey k = weather_key_cleaned(c.typed);
        EXPECT_EQ(k.verdict, c.verdict) << c.typed;
        EXPECT_EQ(k.key, c.key) << c.typed;
    }
}

// The file before, the file after storing "NEW": only the key's line differs or is added.
TEST(ServiceConfig, StoringTheKeyReplacesOrAddsOnlyItsLine)
{
    const std::string example = "; Skyease service settings.\n"
                                "\n"
                                "[services]\n"
                                "weather_base_url=\"https://api.example\"  \n"
                                "; Your key:\n"
                                "weather_key=\"put-your-key-here\"\n"
                                "\n"
                                "geoip_key=\"g\"\n";
    const struct Case {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"no file", "", "[services]\nweather_key=\"NEW\"\n"},
        {"the example's placeholder", example,
         "; Skyease service settings.\n\n[services]\nweather_base_url=\"https://api.example\"  \n; Your key:\n"
         "weather_key=\"NEW\"\n\ngeoip_key=\"g\"\n"},
        {"no key line: after the section's last key", "[services]\nweather_base_url=\"a\"\n\n[other]\nx=1\n",
         "[services]\nweather_base_url=\"a\"\nweather_key=\"NEW\"\n\n[other]\nx=1\n"},
        {"an empty section", "[services]\n", "[services]\nweather_key=\"NEW\"\n"},
        {"no section: one is added", "; nothing yet\n[other]\nweather_key=\"theirs\"",
         "; nothing yet\n[other]\nweather_key=\"theirs\"\n[services]\nweather_key=\"NEW\"\n"},
        {"CRLF endings kept", "[services]\r\nweather_base_url=\"a\"\r\nweather_key = old ; unquoted\r\n",
         "[services]\r\nweather_base_url=\"a\"\r\nweather_key=\"NEW\"\r\n"},
        {"two lines: the last is the one read", "[services]\nweather_key=\"one\"\n[services]\nweather_key=\"two\"\n",
         "[services]\nweather_key=\"one\"\n[services]\nweather_key=\"NEW\"\n"},
        {"commented out, no ending", "[services]\n;weather_key=\"old\"\nweather_base_url=\"a\"",
         "[services]\n;weather_key=\"old\"\nweather_base_url=\"a\"\nweather_key=\"NEW\"\n"},
        {"a BOM", "\xEF\xBB\xBF[services]\nweather_key=\"x\"\n", "\xEF\xBB\xBF[services]\nweather_key=\"NEW\"\n"},
        // A header the reader does not take (not UTF-8) opens no section: the key goes to a new one.
        {"a header that is not UTF-8", "[services] \xFF\nweather_key=\"old\"\n",
         "[services] \xFF\nweather_key=\"old\"\n[services]\nweather_key=\"NEW\"\n"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("services.ini");
        if (!c.before.empty()) spit(path, c.before);
        ASSERT_EQ(store_weather_key(dir.path().toStdString(), "NEW"), KeyStoreResult::stored) << c.name;
        EXPECT_EQ(slurp(path), c.after) << c.name;
        EXPECT_EQ(ServiceConfig::load(dir.path().toStdString()).weather_key, "NEW") << c.name;
    }
}

TEST(ServiceConfig, AStoredKeyReadsBackAsItWasAndOnlyTheOwnerMayReadIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("services.ini");
    spit(path, "[services]\nweather_base_url=\"a\"\n");
    ::chmod(path.toLocal8Bit().constData(), 0644);
    const mode_t old_mask = ::umask(0);
    const std::string key = "Ab\"c\\d;e#f=g h%41\xC3\xA9";
    const KeyStoreResult r = store_weather_key(dir.path().toStdString(), key);
    ::umask(old_mask);
    ASSERT_EQ(r, KeyStoreResult::stored);
    EXPECT_EQ(ServiceConfig::load(dir.path().toStdString()).weather_key, key);
    struct stat info {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Starting the app makes no config folder; storing the key makes it, for the user alone,
// and closes one that others could enter.
TEST(ServiceConfig, TheConfigFolderIsMadeOnlyWhenTheKeyIsStoredAndIsPrivate)
{
    QTemporaryDir home;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    set_app_identity();
    const std::string dir = app_config_dir();
    if (before.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", before);
    EXPECT_EQ(dir, home.filePath("config/skyease").toStdString());
    EXPECT_FALSE(QFileInfo::exists(home.filePath("config"))) << "nothing written, nothing made";

    const mode_t old_mask = ::umask(022);
    const KeyStoreResult r = store_weather_key(dir, "NEW");
    ::umask(old_mask);
    ASSERT_EQ(r, KeyStoreResult::stored);
    struct stat info {};
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(store_weather_key(dir, "NEWER"), KeyStoreResult::stored);
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(ServiceConfig::load(dir).weather_key, "NEWER");
}

TEST(ServiceConfig, AFileThatCannotBeReadIsLeftAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("services.ini")); // a folder at the file's place
    EXPECT_EQ(store_weather_key(dir.path().toStdString(), "NEW"), KeyStoreResult::unreadable);
    EXPECT_TRUE(QFileInfo(dir.filePath("services.ini")).isDir());
    EXPECT_EQ(store_weather_key("", "NEW"), KeyStoreResult::not_written);
}

} // namespace
} // namespace sky
