// The sample services binary, started as a process on a free port of 127.0.0.1 and asked
// over real HTTP: its answers must have the wire forms of the recorded service answers.

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

constexpr int k_wait_ms = 10'000;
const QString k_key = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString k_wrong_key = QStringLiteral("ffffffffffffffffffffffffffffffff");
const QString k_at = QStringLiteral("2025-12-22T12:00:00Z");
constexpr qint64 k_at_seconds = 1766404800;

QString binary() { return QStringLiteral(SKYEASE_BINARY_DIR "/tools/sample-services/sample-services"); }

QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(SKYEASE_FIXTURES_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject fixture_json(const QString& name, const QString& base_url)
{
    QByteArray text = fixture(name);
    text.replace("{{CITY_BASE_URL}}", base_url.toUtf8());
    return QJsonDocument::fromJson(text).object();
}

// Every member path with its JSON type, array elements merged: "list[].main.temp:number".
void collect_shape(const QJsonValue& v, const QString& path, std::set<QString>& out)
{
    static const char* types[] = {"null", "bool", "number", "string", "array", "object"};
    const int t = v.isNull() ? 0 : v.isBool() ? 1 : v.isDouble() ? 2 : v.isString() ? 3 : v.isArray() ? 4 : 5;
    out.insert(path + ':' + types[t]);
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            collect_shape(it.value(), path + '.' + it.key(), out);
    } else if (v.isArray()) {
        for (const QJsonValue& e : v.toArray())
            collect_shape(e, path + "[]", out);
    }
}

std::set<QString> shape(const QJsonValue& v)
{
    std::set<QString> out;
    collect_shape(v, QString(), out);
    return out;
}

std::set<QString> minus(const std::set<QString>& a, const std::set<QString>& b)
{
    std::set<QString> out;
    for (const QString& s : a)
        if (!b.count(s))
            out.insert(s);
    return out;
}

// Precipitation members come and go with the weather.
std::set<QString> without_precipitation(const std::set<QString>& s)
{
    static const QRegularExpression wet(QStringLiteral("(^|\\.)(rain|snow)(:|\\.)"));
    std::set<QString> out;
    for (const QString& p : s)
        if (!wet.match(p).hasMatch())
            out.insert(p);
    return out;
}

struct Answer {
    int status = 0;
    QByteArray content_type;
    QByteArray body;
    const QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

struct Listing {
    std::set<QString> classes, day_types, flags;
    std::map<QString, int> code_by_id;
};

Listing list_scenarios(const QStringList& extra)
{
    QProcess p;
    p.start(binary(), QStringList{"--list-scenarios"} + extra);
    Listing out;
    if (!p.waitForFinished(k_wait_ms) || p.exitCode() != 0)
        return out;
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        const QStringList f = QString::fromUtf8(line).split('\t');
        if (line.startsWith('#') || f.size() != 8 || f[0] == "geonameid")
            continue;
        out.classes.insert(f[2]);
        out.day_types.insert(f[3]);
        for (const QString& flag : f[4].split(','))
            if (flag != "-")
                out.flags.insert(flag);
        out.code_by_id[f[0]] = f[6].toInt();
    }
    return out;
}

// Starts the server and reads the port from its first line; empty on failure.
QString start_server(QProcess& p, const QStringList& extra)
{
    p.start(binary(), QStringList{"--port", "0", "--print-port", "--key", k_key} + extra);
    if (!p.waitForStarted(k_wait_ms))
        return {};
    QElapsedTimer waited;
    waited.start();
    while (!p.canReadLine() && waited.elapsed() < k_wait_ms)
        p.waitForReadyRead(500);
    const QString line = QString::fromUtf8(p.readLine()).trimmed();
    static const QRegularExpression form(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:[0-9]+)$"));
    const auto m = form.match(line);
    return m.hasMatch() ? m.captured(1) : QString();
}

void stop_server(QProcess& p)
{
    p.terminate(); // SIGTERM
    if (!p.waitForFinished(k_wait_ms)) {
        p.kill();
        p.waitForFinished(k_wait_ms);
    }
}

class SampleServices : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<QProcess>();
        base_ = start_server(*server_, {"--quiet", "--at", k_at});
    }

    static void TearDownTestSuite()
    {
        stop_server(*server_);
        server_.reset();
    }

    void SetUp() override { ASSERT_FALSE(base_.isEmpty()) << "the server did not start: " << qPrintable(binary()); }

    static Answer request(const QString& method, const QString& path_and_query)
    {
        QNetworkAccessManager nam;
        nam.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest req(QUrl(base_ + path_and_query));
        QNetworkReply* reply = method == "HEAD" ? nam.head(req) : nam.get(req);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(k_wait_ms, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        Answer a;
        if (reply->isFinished()) {
            a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            a.content_type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            a.body = reply->readAll();
        }
        reply->abort();
        delete reply;
        return a;
    }

    static Answer get(const QString& path_and_query) { return request("GET", path_and_query); }

    static QString weather_path(const QString& kind, const QString& id, const QString& key = k_key)
    {
        return "/data/2.5/" + kind + "?id=" + id + "&appid=" + key;
    }

    static inline std::unique_ptr<QProcess> server_;
    static inline QString base_;
};

TEST_F(SampleServices, search_answers_have_the_recorded_hits)
{
    const struct {
        QString query;
        QString fixture;
    } cases[] = {
        {"?search=Brighton&limit=4", "city_search_brighton_limit4.json"},
        {"?search=Brighton%2C%20England%2C%20United%20Kingdom&limit=1", "city_search_brighton_limit1.json"},
        {"?search=london&limit=1", "city_search_london_limit1.json"},
        {"?search=Xqzzy&limit=4", "city_search_nothing.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const Answer a = get("/api/cities/" + c.query);
        ASSERT_EQ(a.status, 200);
        const QJsonObject got = a.json(), want = fixture_json(c.fixture, base_);
        EXPECT_EQ(got["_embedded"], want["_embedded"]);
        EXPECT_EQ(got["count"], want["count"]);
        EXPECT_EQ(shape(got), shape(want));
    }
}

TEST_F(SampleServices, search_orders_by_population_and_honours_the_limit)
{
    const QJsonArray all = get("/api/cities/?search=b").json()["_embedded"]["city:search-results"].toArray();
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(all[0]["matching_full_name"].toString(), "Buenos Aires, Buenos Aires F.D., Argentina");
    const QJsonArray two = get("/api/cities/?search=B&limit=2").json()["_embedded"]["city:search-results"].toArray();
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0], all[0]);
    EXPECT_EQ(two[1], all[1]);
    // Accents and case are ignored.
    EXPECT_EQ(get("/api/cities/?search=SAO%20PAULO").json()["count"].toInt(), 1);
}

TEST_F(SampleServices, city_info_matches_the_recording_and_a_hit_links_to_it)
{
    for (const QString id : {"2654710", "5110159", "2643743"}) {
        SCOPED_TRACE(id.toStdString());
        const Answer a = get("/api/cities/geonameid:" + id + "/");
        ASSERT_EQ(a.status, 200);
        QJsonObject got = a.json(), want = fixture_json("city_info_" + id + ".json", base_);
        // The geohash is computed from the coordinates; the recording's is not comparable.
        QJsonObject location = got["location"].toObject();
        EXPECT_TRUE(QRegularExpression("^[0-9b-hjkmnp-z]{12}$").match(location["geohash"].toString()).hasMatch());
        location["geohash"] = want.value("location")["geohash"];
        got["location"] = location;
        EXPECT_EQ(got, want);
    }
    const QString link = get("/api/cities/?search=Brighton&limit=1")
                             .json()["_embedded"]["city:search-results"][0]["_links"]["city:item"]["href"]
                             .toString();
    ASSERT_TRUE(link.startsWith(base_));
    EXPECT_EQ(get(link.mid(base_.size())).json()["full_name"].toString(), "Brighton, England, United Kingdom");
}

TEST_F(SampleServices, current_weather_has_the_recorded_members_in_standard_units)
{
    std::set<QString> recorded;
    for (const char* f : {"weather_2654710_good_day.json", "weather_2654710_light_rain.json",
                          "weather_5110159_snow.json", "weather_2643743_storm.json"})
        for (const QString& p : shape(fixture_json(f, base_)))
            recorded.insert(p);
    const std::set<QString> required = without_precipitation(shape(fixture_json("weather_2654710_good_day.json", base_)));

    const struct {
        QString id;
        int timezone; // seconds east of UTC on the fixed date
    } cases[] = {{"2654710", 0}, {"5110159", -18000}, {"1850147", 32400}, {"2147714", 39600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const Answer a = get(weather_path("weather", c.id));
        ASSERT_EQ(a.status, 200);
        const QJsonObject w = a.json();
        const std::set<QString> got = shape(w);
        EXPECT_TRUE(minus(required, got).empty());
        EXPECT_TRUE(minus(got, recorded).empty());
        EXPECT_EQ(w["id"].toInteger(), c.id.toLongLong());
        EXPECT_EQ(w["timezone"].toInt(), c.timezone);
        EXPECT_EQ(w["dt"].toInteger(), k_at_seconds);
        EXPECT_EQ(w["cod"].toInt(), 200);
        const QJsonObject main = w["main"].toObject();
        EXPECT_GT(main["temp"].toDouble(), 230);  // kelvin
        EXPECT_LT(main["temp"].toDouble(), 325);
        EXPECT_GT(main["pressure"].toDouble(), 950); // hPa
        EXPECT_LT(main["pressure"].toDouble(), 1050);
        EXPECT_LE(main["humidity"].toDouble(), 100);
        EXPECT_LE(w["clouds"]["all"].toDouble(), 100);
        EXPECT_GE(w["wind"]["speed"].toDouble(), 0);
        EXPECT_TRUE(QRegularExpression("^[0-9]{2}[dn]$").match(w["weather"][0]["icon"].toString()).hasMatch());
    }
}

TEST_F(SampleServices, forecast_has_forty_three_hour_steps_in_the_recorded_form)
{
    const Answer a = get(weather_path("forecast", "5110159"));
    ASSERT_EQ(a.status, 200);
    const QJsonObject f = a.json();
    const std::set<QString> recorded = shape(fixture_json("forecast_2654710.json", base_));
    const std::set<QString> got = shape(f);
    EXPECT_TRUE(minus(got, recorded).empty());
    EXPECT_TRUE(minus(without_precipitation(recorded), got).empty());

    EXPECT_EQ(f["city"]["id"].toInteger(), 5110159);
    EXPECT_EQ(f["city"]["timezone"].toInt(), -18000);
    const QJsonArray list = f["list"].toArray();
    ASSERT_EQ(list.size(), 40);
    EXPECT_EQ(f["cnt"].toInt(), 40);
    qint64 expected = (k_at_seconds / 10800 + 1) * 10800; // the next three-hour mark
    for (const QJsonValue& step : list) {
        EXPECT_EQ(step["dt"].toInteger(), expected);
        EXPECT_EQ(step["dt_txt"].toString(),
                  QDateTime::fromSecsSinceEpoch(expected, QTimeZone::utc()).toString("yyyy-MM-dd HH:mm:ss"));
        expected += 10800;
    }
}

// The keyless service's path in Open-Meteo's wire form: the recorded answers are the
// server's own at the same moment, and its weather is the keyed service's.
TEST_F(SampleServices, open_meteo_answers_are_the_recorded_ones_from_the_same_weather)
{
    const QString query = "&wind_speed_unit=ms&timeformat=unixtime&timezone=auto";
    const QString seven =
        "temperature_2m,relative_humidity_2m,pressure_msl,cloud_cover,wind_speed_10m,wind_direction_10m,weather_code";
    const Answer current = get("/v1/forecast?latitude=50.8284&longitude=-0.1395" + query + "&current=" + seven);
    ASSERT_EQ(current.status, 200);
    EXPECT_EQ(current.json(), fixture_json("open_meteo_current_2654710_cold_rain.json", base_));
    const Answer hourly =
        get("/v1/forecast?latitude=43.1476&longitude=-77.5506" + query + "&hourly=" + seven + "&forecast_days=6");
    ASSERT_EQ(hourly.status, 200);
    EXPECT_EQ(hourly.json(), fixture_json("open_meteo_forecast_5110159.json", base_));

    // The same weather as the keyed service's, in Open-Meteo's units.
    const QJsonObject keyed = get(weather_path("weather", "2654710")).json();
    const QJsonObject c = current.json()["current"].toObject();
    EXPECT_NEAR(c["temperature_2m"].toDouble(), keyed["main"]["temp"].toDouble() - 273.15, 0.06);
    EXPECT_EQ(c["pressure_msl"].toDouble(), keyed["main"]["pressure"].toDouble());
    EXPECT_EQ(c["relative_humidity_2m"].toDouble(), keyed["main"]["humidity"].toDouble());
    EXPECT_EQ(c["cloud_cover"].toDouble(), keyed["clouds"]["all"].toDouble());

    // Errors come as 400 with Open-Meteo's own form.
    for (const QString bad : {"/v1/forecast?longitude=1&current=temperature_2m",
                              "/v1/forecast?latitude=91&longitude=1&current=temperature_2m",
                              "/v1/forecast?latitude=x&longitude=1", "/v1/forecast?latitude=1&longitude=1&hourly=snow"}) {
        SCOPED_TRACE(bad.toStdString());
        const Answer a = get(bad);
        EXPECT_EQ(a.status, 400);
        EXPECT_EQ(a.json()["error"].toBool(), true);
        EXPECT_FALSE(a.json()["reason"].toString().isEmpty());
    }
}

TEST_F(SampleServices, refusals_have_the_services_own_forms)
{
    const struct {
        QString path;
        int status;
        QString fixture; // empty: any JSON object
    } cases[] = {
        {weather_path("weather", "2654710", k_wrong_key), 401, "weather_error_401.json"},
        {"/data/2.5/weather?id=2654710", 401, "weather_error_401.json"},
        {weather_path("weather", "2654710", k_key.toUpper()), 401, "weather_error_401.json"},
        {weather_path("forecast", "2654710", k_wrong_key), 401, "forecast_error_401.json"},
        {weather_path("weather", "1", k_wrong_key), 401, "weather_error_401.json"}, // the key is checked first
        {weather_path("weather", "1"), 404, "weather_error_404.json"},
        {weather_path("forecast", "99999999"), 404, "weather_error_404.json"},
        {"/api/cities/geonameid:1/", 404, "city_error_404.json"},
        {"/api/cities/geonameid:abc/", 404, "city_error_404.json"},
        {"/no/such/path", 404, ""},
        {weather_path("weather", "12ab"), 400, ""},
        {"/api/cities/?search=a&limit=many", 400, ""},
        {"/img/w/99x.png", 404, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Answer a = get(c.path);
        EXPECT_EQ(a.status, c.status);
        const QJsonDocument doc = QJsonDocument::fromJson(a.body);
        ASSERT_TRUE(doc.isObject());
        if (!c.fixture.isEmpty()) {
            EXPECT_EQ(doc.object(), fixture_json(c.fixture, base_));
        }
    }
    EXPECT_EQ(request("HEAD", "/api/cities/?search=London").status, 405);
}

TEST_F(SampleServices, geoip_answers_in_the_recorded_form_and_refuses_a_wrong_key)
{
    const Answer a = get("/check?access_key=" + k_key);
    EXPECT_EQ(a.status, 200);
    const QJsonObject o = a.json();
    EXPECT_TRUE(minus(shape(o), shape(fixture_json("geoip_answer.json", base_))).empty());
    EXPECT_EQ(o.value("city").toString(), "Brighton");
    EXPECT_EQ(o.value("country_name").toString(), "United Kingdom");
    EXPECT_NEAR(o.value("longitude").toDouble(), -0.1395, 0.01);
    EXPECT_NEAR(o.value("latitude").toDouble(), 50.83, 0.01);
    for (const QString& path : {"/check?access_key=" + k_wrong_key, QStringLiteral("/check")}) {
        const Answer refused = get(path);
        EXPECT_EQ(refused.status, 200); // the service's own way of refusing
        EXPECT_EQ(refused.json(), fixture_json("geoip_error.json", base_));
    }
}

TEST_F(SampleServices, broken_requests_get_their_error_status)
{
    const struct {
        QByteArray request;
        QByteArray status_line;
    } cases[] = {
        {"NOT A REQUEST\r\n\r\n", "HTTP/1.1 400 "},
        {"GET /api/cities/ HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "}, // no Host
        {"GET /api/cities/?search=%zz HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 400 "},
        {"GET / HTTP/2.0\r\nHost: a\r\n\r\n", "HTTP/1.1 505 "},
        {"GET / HTTP/1.1\r\nHost: a\r\nX: " + QByteArray(20000, 'x') + "\r\n\r\n", "HTTP/1.1 431 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.left(40).toStdString());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(QUrl(base_).port()));
        ASSERT_TRUE(socket.waitForConnected(k_wait_ms));
        socket.write(c.request);
        QByteArray answer;
        // The server closes the connection after each of these answers.
        QElapsedTimer reading;
        reading.start();
        while (socket.state() == QAbstractSocket::ConnectedState && reading.elapsed() < k_wait_ms &&
               socket.waitForReadyRead(k_wait_ms))
            answer += socket.readAll();
        answer += socket.readAll();
        EXPECT_TRUE(answer.startsWith(c.status_line)) << answer.left(80).constData();
        EXPECT_NE(socket.state(), QAbstractSocket::ConnectedState);
    }
}

TEST_F(SampleServices, condition_icons_are_png_images)
{
    for (const QString code : {"01d", "01n", "10d", "11n", "13d", "50n"}) {
        SCOPED_TRACE(code.toStdString());
        const Answer a = get("/img/w/" + code + ".png");
        ASSERT_EQ(a.status, 200);
        EXPECT_EQ(a.content_type, "image/png");
        const QImage image = QImage::fromData(a.body, "PNG");
        EXPECT_EQ(image.size(), QSize(50, 50));
    }
}

TEST_F(SampleServices, every_class_day_type_and_flag_is_served_somewhere)
{
    const std::set<QString> classes = {"thunderstorm", "snow", "mild rain", "mist", "rain", "windy", "cloudy", "clear"};
    const std::set<QString> day_types = {"Good Day", "Normal Day", "Tricky Day"};
    const std::set<QString> flags = {"rain", "snow", "thunderstorm", "drizzle", "mist"};
    for (const QString& at : {k_at, QString("2025-07-01T03:00:00Z"), QString("2026-04-15T18:00:00Z")}) {
        for (const QString seed : {"0", "7"}) {
            SCOPED_TRACE((at + " seed " + seed).toStdString());
            const Listing l = list_scenarios({"--at", at, "--seed", seed});
            EXPECT_EQ(l.classes, classes);
            EXPECT_EQ(l.day_types, day_types);
            EXPECT_EQ(l.flags, flags);
        }
    }
    // The listing tells the truth about what the server answers.
    const Listing now = list_scenarios({"--at", k_at});
    ASSERT_GE(now.code_by_id.size(), 14u); // at least one city per showcase
    for (const auto& [id, code] : now.code_by_id)
        EXPECT_EQ(get(weather_path("weather", id)).json()["weather"][0]["id"].toInt(), code) << qPrintable(id);
}

TEST(SampleServicesProcess, refuses_a_malformed_key_without_echoing_it)
{
    QProcess p;
    p.start(binary(), {"--port", "0", "--key", "NOT-A-HEX-KEY-0123456789abcdefXYZ"});
    ASSERT_TRUE(p.waitForFinished(k_wait_ms));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_FALSE(p.readAllStandardError().contains("NOT-A-HEX-KEY"));
}

TEST(SampleServicesProcess, logs_requests_without_the_key_and_stops_cleanly_on_sigterm)
{
    QProcess p;
    const QString base = start_server(p, {});
    ASSERT_FALSE(base.isEmpty());
    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(base + "/data/2.5/weather?id=2654710&appid=" + k_key)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(k_wait_ms, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    delete reply;

    stop_server(p);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray log = p.readAllStandardError() + p.readAllStandardOutput();
    EXPECT_TRUE(log.contains("GET /data/2.5/weather 200"));
    EXPECT_FALSE(log.contains(k_key.toLatin1()));
}

} // namespace
