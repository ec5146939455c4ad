// sample-services: stand-ins for the weather and city-search services on 127.0.0.1, for
// running and testing the app without the internet. See README.md.

#include "city_catalogue.h"
#include "http_server.h"
#include "sample_services.h"
#include "signal_watcher.h"
#include "weather_assessment.h"
#include "weather_model.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <map>
#include <optional>

namespace {

constexpr const char* k_demo_key = "00000000000000000000000000000000";

// Messages go to stderr, which leaves stdout to the port line and the scenario table.
void print_err(const QString& text)
{
    std::fprintf(stderr, "sample-services: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Numbers are tried first, so "2024" means 2024 seconds after the epoch, not a year. Nothing is
// returned when neither form fits.
std::optional<qint64> parse_time(const QString& text)
{
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    if (ok)
        return seconds;
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid())
        return std::nullopt;
    // Changes the zone but keeps the clock reading: "2024-01-01T12:00:00" becomes 12:00 UTC
    // whatever the zone of the machine.
    if (t.timeSpec() == Qt::LocalTime && !text.endsWith('Z') && !text.contains('+'))
        t.setTimeZone(QTimeZone::utc()); // a time without zone reads as UTC
    return t.toSecsSinceEpoch();
}

// Prints one tab-separated row per city, then summaries that group the city names by class, day
// type and flag. Lines starting with "#" are remarks around the table. The model is asked for the
// shifted time t, while the heading also shows the unshifted now.
void list_scenarios(const CityCatalogue& catalogue, const WeatherModel& model, qint64 now,
                    qint64 shift, quint64 seed, int hour_offset)
{
    const qint64 t = now + shift;
    // Rounds t down to the start of its slot, also before 1970, where % gives a negative
    // remainder. If a slot had 100 seconds, t = 250 would give 200 and t = -30 would give -100; a
    // single % would leave -30 at 0.
    const qint64 slot_start = t - ((t % WeatherModel::k_slot_seconds) + WeatherModel::k_slot_seconds)
                                      % WeatherModel::k_slot_seconds;
    auto utc = [](qint64 s) {
        return QDateTime::fromSecsSinceEpoch(s, QTimeZone::utc()).toString("yyyy-MM-dd HH:mm");
    };
    std::printf("# Weather served at %s UTC: conditions of %s to %s UTC (seed %llu, hour offset %d).\n",
                qPrintable(utc(now)), qPrintable(utc(slot_start)),
                qPrintable(utc(slot_start + WeatherModel::k_slot_seconds)),
                static_cast<unsigned long long>(seed), hour_offset);
    std::printf("# Day types by the day rules; at night (by the phone's clock) the app shows \"Normal Night\".\n");
    std::printf("geonameid\tcity\tclass\tday_type\tflags\ttemp_c\tcode\tscenario\n");
    std::map<QString, QStringList> by_class, by_day, by_flag;
    for (const City& city : catalogue.cities()) {
        const Conditions c = model.at(city, t);
        // Rounded to two decimals before the assessment, so the class is judged on the rounded
        // value: 10.128 degrees Celsius becomes 283.28, not 283.278.
        const double kelvin = std::round((c.temp_c + 273.15) * 100) / 100;
        const Assessment a = assess_weather(c.codes, kelvin, c.pressure, c.clouds, c.humidity, c.wind_speed);
        // Prints the first condition code only; codes must not be empty here.
        std::printf("%lld\t%s\t%s\t%s\t%s\t%.2f\t%d\t%s\n", static_cast<long long>(city.geonameid),
                    qPrintable(city.full_name()), qPrintable(a.weather_class), qPrintable(a.day_type),
                    qPrintable(a.flags_text()), kelvin - 273, c.codes.front(), qPrintable(c.scenario));
        by_class[a.weather_class] << city.name;
        by_day[a.day_type] << city.name;
        for (const QString& f : a.flags_text().split(','))
            if (f != "-")
                by_flag[f] << city.name;
    }
    // The maps are sorted by key, so the summary lines come in a stable order.
    for (const auto& [title, table] : {std::pair{"class", &by_class}, {"day type", &by_day}, {"flag", &by_flag}})
        for (const auto& [name, cities] : *table)
            std::printf("# %s %s: %s\n", title, qPrintable(name), qPrintable(cities.join(", ")));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("sample-services");
    QCoreApplication::setApplicationVersion("1.0");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Local stand-ins for the weather service (/data/2.5/weather, /data/2.5/forecast, /img/w/) "
        "and the city-search service (/api/cities/) on 127.0.0.1.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port_opt("port", "Port to listen on; 0 takes any free port.", "N", "8765");
    const QCommandLineOption key_opt("key", "The one accepted weather key (32 lowercase hex digits).", "K",
                                     k_demo_key);
    const QCommandLineOption print_port_opt("print-port",
                                            "Print \"listening on http://127.0.0.1:PORT\" as the first line on stdout.");
    const QCommandLineOption quiet_opt("quiet", "Log nothing but errors.");
    const QCommandLineOption seed_opt("seed", "Varies which city gets which weather.", "S", "0");
    const QCommandLineOption offset_opt("hour-offset", "Serves the weather of N hours later (negative: earlier).",
                                        "N", "0");
    const QCommandLineOption at_opt("at", "Fixed clock: Unix seconds or an ISO time (UTC unless zoned).", "TIME");
    const QCommandLineOption list_opt("list-scenarios", "Print which city gets which weather class now, and exit.");
    parser.addOptions({port_opt, key_opt, print_port_opt, quiet_opt, seed_opt, offset_opt, at_opt, list_opt});
    // Deals with --help, --version and unknown options itself and ends the program in those cases.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(port_opt).toUInt(&ok);
    // The upper limit makes the later cast to quint16 lossless. Bad options end with exit code 2,
    // failures of the table or the port with 1.
    if (!ok || port > 65535) {
        print_err("--port must be a number from 0 to 65535");
        return 2;
    }
    static const QRegularExpression key_form(QStringLiteral("^[0-9a-f]{32}$"));
    const QString key = parser.value(key_opt);
    if (!key_form.match(key).hasMatch()) {
        print_err("--key must be 32 lowercase hexadecimal characters"); // never echo the key
        return 2;
    }
    const quint64 seed = parser.value(seed_opt).toULongLong(&ok);
    if (!ok) {
        print_err("--seed must be a non-negative number");
        return 2;
    }
    const int hour_offset = parser.value(offset_opt).toInt(&ok);
    // The limit keeps the shift in seconds small: 100000 hours are 360,000,000 seconds.
    if (!ok || hour_offset < -100000 || hour_offset > 100000) {
        print_err("--hour-offset must be a whole number of hours");
        return 2;
    }
    // Stays empty without --at, which makes the clock below follow the system time.
    std::optional<qint64> fixed_time;
    if (parser.isSet(at_opt)) {
        fixed_time = parse_time(parser.value(at_opt));
        if (!fixed_time) {
            print_err("--at must be Unix seconds or an ISO 8601 time");
            return 2;
        }
    }
    const bool quiet = parser.isSet(quiet_opt);

    // The leading ":" names a Qt resource built into the program, so no file has to be installed
    // beside it.
    QFile table(":/sample-services/cities.tsv");
    if (!table.open(QIODevice::ReadOnly)) {
        print_err("the built-in city table is missing");
        return 1;
    }
    QStringList problems;
    const CityCatalogue catalogue = CityCatalogue::from_tsv(table.readAll(), &problems);
    // Problems in the table are reported but do not stop the start; only a table without a single
    // city does.
    for (const QString& p : problems)
        print_err("cities.tsv: " + p);
    if (catalogue.cities().empty()) {
        print_err("no cities to serve");
        return 1;
    }

    const WeatherModel model(catalogue, seed);
    // An --hour-offset of -3 gives -10800 seconds. The clock itself is not moved; the shift is
    // handed on separately.
    const qint64 shift = static_cast<qint64>(hour_offset) * 3600;
    // Asked anew for each weather request. With --at it returns the same moment every time, so
    // time stands still for the services.
    const SampleServices::Clock clock = [fixed_time] {
        return fixed_time ? *fixed_time : QDateTime::currentSecsSinceEpoch();
    };

    // Listing ends here, before any port is bound, so it also works while another instance is
    // running.
    if (parser.isSet(list_opt)) {
        list_scenarios(catalogue, model, clock(), shift, seed, hour_offset);
        return 0;
    }

    // The services' links must name this server: bind first, then build them.
    std::unique_ptr<SampleServices> services;
    // Left empty under --quiet; the connections test for that before they log.
    HttpLogger logger;
    if (!quiet)
        logger = [](const QByteArray& line) { print_err(QString::fromLatin1(line)); };
    // The handler refers to services, which is still null at this point. That works because
    // requests are handled only once app.exec() runs, after services has been filled. Declaring
    // services before server also makes it outlive the server on return.
    HttpServer server([&services](const HttpRequest& r) { return services->handle(r); }, logger);
    if (!server.listen(static_cast<quint16>(port))) {
        print_err(QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(server.error_text()));
        return 1;
    }
    // Asks the server for its port instead of using the option, because with --port 0 the system
    // picks the number.
    const QString base_url = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    services = std::make_unique<SampleServices>(catalogue, model, base_url, key.toLatin1(), shift, clock);

    if (parser.isSet(print_port_opt)) {
        std::printf("listening on %s\n", qPrintable(base_url));
        // Output to a pipe is buffered, so without the flush a program waiting for this line might
        // not see it while the server runs. The line is printed even with --quiet.
        std::fflush(stdout);
    } else if (!quiet) {
        print_err("listening on " + base_url);
    }
    if (!quiet)
        print_err(QStringLiteral("%1 cities; weather_base_url, city_base_url and weather_icon_base_url = %2")
                      .arg(catalogue.cities().size())
                      .arg(base_url));

    SignalWatcher signals_;
    // Connected before the event loop starts. A stop request first ends listening and then makes
    // exec return, so main leaves normally and its objects are destroyed in order.
    QObject::connect(&signals_, &SignalWatcher::stop_requested, &app, [&] {
        server.close();
        QCoreApplication::quit();
    });
    const int rc = app.exec();
    if (!quiet)
        print_err("stopped");
    return rc;
}
