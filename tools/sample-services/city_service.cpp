#include "city_service.h"

#include "geohash.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

namespace {

QJsonArray curies()
{
    return QJsonArray{QJsonObject{
        {"href", "https://developers.example/api/resources/Location/#!/relations/{rel}/"},
        {"name", "location"},
        {"templated", true},
    }};
}

HttpResponse bad_request()
{
    return HttpResponse::json(400, QJsonObject{{"message", "Bad Request"}, {"status_code", 400}});
}

QJsonObject link(const QString& href) { return QJsonObject{{"href", href}}; }

QJsonObject named_link(const QString& href, const QString& name)
{
    return QJsonObject{{"href", href}, {"name", name}};
}

QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace

CityService::CityService(const CityCatalogue& catalogue, QString base_url)
    : catalogue_(catalogue), base_url_(std::move(base_url)) {}

QString CityService::city_link(const City& city) const
{
    return base_url_ + QStringLiteral("/api/cities/geonameid:%1/").arg(city.geonameid);
}

HttpResponse CityService::not_found()
{
    return HttpResponse::json(404, QJsonObject{{"message", "Not Found"}, {"status_code", 404}});
}

HttpResponse CityService::search(const HttpRequest& request) const
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    bool malformed = false;
    const QString text = request.query_value("search", &malformed).value_or(QString());
    const auto limit_text = request.query_value("limit", &malformed);
    if (malformed)
        return bad_request();
    int limit = k_default_limit;
    if (limit_text) {
        if (!digits.match(*limit_text).hasMatch())
            return bad_request();
        limit = std::min(limit_text->toInt(), 1000);
    }

    QJsonArray hits;
    for (const City* c : catalogue_.search(text, limit)) {
        hits.append(QJsonObject{
            {"_links", QJsonObject{{"city:item", link(city_link(*c))}}},
            {"matching_alternate_names", QJsonArray{QJsonObject{{"name", c->name}}}},
            {"matching_full_name", c->full_name()},
        });
    }
    const int count = static_cast<int>(hits.size());
    return HttpResponse::json(200, QJsonObject{
        {"_embedded", QJsonObject{{"city:search-results", hits}}},
        {"_links", QJsonObject{
            {"curies", curies()},
            {"self", link(base_url_ + "/api/cities/?search=" + encoded(text) + "&geohash=")},
        }},
        {"count", count},
    });
}

HttpResponse CityService::info(const QString& id_text) const
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    if (!digits.match(id_text).hasMatch())
        return not_found();
    const City* c = catalogue_.find(id_text.toLongLong());
    if (!c)
        return not_found();

    const QString country = base_url_ + "/api/countries/iso_alpha2:" + c->country_code + "/";
    return HttpResponse::json(200, QJsonObject{
        {"_links", QJsonObject{
            {"city:admin1_division", named_link(country + "admin1_divisions/geonames:X/", c->admin1)},
            {"city:alternate-names", link(city_link(*c) + "alternate_names/")},
            {"city:country", named_link(country, c->country)},
            {"city:timezone", named_link(base_url_ + "/api/timezones/iana:" + encoded(c->timezone) + "/",
                                         c->timezone)},
            {"curies", curies()},
            {"self", link(city_link(*c))},
        }},
        {"full_name", c->full_name()},
        {"geoname_id", c->geonameid},
        {"location", QJsonObject{
            {"geohash", geohash_encode(c->latitude, c->longitude)},
            {"latlon", QJsonObject{{"latitude", c->latitude}, {"longitude", c->longitude}}},
        }},
        {"name", c->name},
        {"population", c->population},
    });
}
