// The sample services' air-quality path, asked over real HTTP on a June day: the wire form
// of the recorded answer, pollen inside the European box, nulls outside it, and an
// answer the app's own decoder takes.

#include "sample_services.h"
#include "weather/air_quality_decoder.h"
#include "weather/pollen_outlook.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>
#include <gtest/gtest.h>

namespace sky::test {
namespace {

constexpr qint64 kAt = 1781521200; // 2026-06-15T11:00:00Z, the services' fixed clock
const QString kQuery = "&current=european_aqi,alder_pollen,birch_pollen,grass_pollen,mugwort_pollen,olive_pollen,"
                       "ragweed_pollen&hourly=european_aqi,alder_pollen,birch_pollen,grass_pollen,mugwort_pollen,"
                       "olive_pollen,ragweed_pollen&timeformat=unixtime&timezone=auto&forecast_days=4";

std::pair<int, QByteArray> get(const std::string& base, const QString& path)
{
    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(QString::fromStdString(base) + path)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    std::pair<int, QByteArray> out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                   reply->readAll()};
    reply->abort();
    delete reply;
    return out;
}

QStringList member_names(const QJsonObject& o)
{
    QStringList names = o.keys();
    names.sort();
    return names;
}

TEST(SampleAirQuality, EuropeInSeasonHasPollenOutsideItNullsAndBothHaveTheRecordedForm)
{
    SampleServices services;
    ASSERT_FALSE(services.base().empty());
    QFile f(SKYEASE_FIXTURES_DIR "/air_quality_brighton_june.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject recorded = QJsonDocument::fromJson(f.readAll()).object();

    const auto [status, body] = get(services.base(), "/v1/air-quality?latitude=50.8284&longitude=-0.1395" + kQuery);
    ASSERT_EQ(status, 200) << body.toStdString();
    const QJsonObject got = QJsonDocument::fromJson(body).object();
    for (const char* part : {"", "current", "current_units", "hourly", "hourly_units"}) {
        const QJsonObject a = *part ? recorded[part].toObject() : recorded, b = *part ? got[part].toObject() : got;
        EXPECT_EQ(member_names(a), member_names(b)) << part;
    }
    EXPECT_EQ(got["utc_offset_seconds"].toInt(), 3600); // British summer time
    EXPECT_EQ(got["hourly"]["time"].toArray().size(), 96);

    const weather::AirQualityReport europe = weather::air_quality_decode(body.toStdString());
    ASSERT_TRUE(europe.ok);
    const auto days = weather::pollen_days(europe, kAt);
    ASSERT_EQ(days.size(), 4u);
    ASSERT_TRUE(days[0].highest.has_value());
    EXPECT_EQ(days[0].highest_type, weather::PollenType::grass); // mid-June
    EXPECT_GE(*days[0].highest, weather::PollenLevel::low);

    const auto [ny_status, ny_body] =
        get(services.base(), "/v1/air-quality?latitude=40.7143&longitude=-74.006" + kQuery);
    ASSERT_EQ(ny_status, 200);
    const weather::AirQualityReport ny = weather::air_quality_decode(ny_body.toStdString());
    ASSERT_TRUE(ny.ok);
    EXPECT_EQ(ny.utc_offset, -4 * 3600);
    for (const auto& h : ny.hours) {
        for (const auto& p : h.values.pollen)
            EXPECT_FALSE(p.has_value());
        EXPECT_TRUE(h.values.aqi.has_value());
    }
    EXPECT_EQ(weather::pollen_line(ny, kAt).pollen, "No pollen data for this place");

    const auto [bad_status, bad_body] = get(services.base(), "/v1/air-quality?latitude=95&longitude=0" + kQuery);
    EXPECT_EQ(bad_status, 400);
    EXPECT_TRUE(QJsonDocument::fromJson(bad_body).object()["error"].toBool());
    EXPECT_FALSE(weather::air_quality_decode(bad_body.toStdString()).ok);
}

} // namespace
} // namespace sky::test
