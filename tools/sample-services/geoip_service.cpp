#include "geoip_service.h"

#include "key_check.h"

#include <cmath>

GeoipService::GeoipService(const CityCatalogue& catalogue, QByteArray key, qint64 city_id)
    : key_(std::move(key))
{
    city_ = catalogue.find(city_id);
    if (!city_ && !catalogue.cities().empty())
        city_ = &catalogue.cities().front();
}

HttpResponse GeoipService::check(const HttpRequest& request) const
{
    bool malformed = false;
    const auto key = request.query_value("access_key", &malformed);
    if (malformed || !key || !key_matches(key_, *key) || !city_) {
        return HttpResponse::json(200, QJsonObject{
            {"success", false},
            {"error", QJsonObject{{"code", 101},
                                  {"type", "invalid_access_key"},
                                  {"info", "You have not supplied a valid API Access Key."}}},
        });
    }
    const City& c = *city_;
    return HttpResponse::json(200, QJsonObject{
        {"ip", "127.0.0.1"},
        {"type", "ipv4"},
        {"country_code", c.country_code},
        {"country_name", c.country},
        {"region_name", c.admin1},
        {"city", c.name},
        {"latitude", std::round(c.latitude * 1e4) / 1e4},
        {"longitude", std::round(c.longitude * 1e4) / 1e4},
        {"location", QJsonObject{{"geoname_id", c.geonameid}}},
    });
}
