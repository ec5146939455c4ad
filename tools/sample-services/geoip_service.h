#pragma once
// Answers of the sample IP-geolocation service (GET /check?access_key=KEY) in the wire
// form of the ipstack API. Every caller is on this machine, so the answer is one fixed
// city of the catalogue; a missing or wrong key gets the service's refusal, which like
// the real one comes with status 200.

#include "city_catalogue.h"
#include "http_message.h"

class GeoipService {
public:
    static constexpr qint64 k_default_city = 2654710; // Brighton, GB; else the first city

    GeoipService(const CityCatalogue& catalogue, QByteArray key, qint64 city_id = k_default_city);

    HttpResponse check(const HttpRequest& request) const;

private:

    const City* city_ = nullptr;
    QByteArray key_;
};
