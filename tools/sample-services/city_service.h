#pragma once
// Answers of the sample city-search service (search hits and city info) in the wire
// form of the Teleport API.

#include "city_catalogue.h"
#include "http_message.h"

class CityService {
public:
    static constexpr int k_default_limit = 25;

    // `base_url` is this server's own address; links in the answers lead back to it.
    CityService(const CityCatalogue& catalogue, QString base_url);

    // GET /api/cities/?search=...&limit=...
    HttpResponse search(const HttpRequest& request) const;
    // GET /api/cities/geonameid:<id>/
    HttpResponse info(const QString& id_text) const;

    static HttpResponse not_found();

private:
    QString city_link(const City& city) const;

    const CityCatalogue& catalogue_;
    QString base_url_;
};
