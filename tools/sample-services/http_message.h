#pragma once
// One parsed HTTP request and the answer to it.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct HttpRequest {
    QByteArray method;
    QByteArray path;  // as sent, before any '?'
    QByteArray query; // as sent, after the '?'; empty when none
    std::vector<std::pair<QByteArray, QByteArray>> headers; // names in lower case

    // The first value of a query parameter, percent-decoded ('+' reads as a space);
    // nothing when absent. `malformed` is set on a broken escape or invalid UTF-8.
    std::optional<QString> query_value(const char* name, bool* malformed = nullptr) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray content_type = "application/json; charset=utf-8";
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers; // extra headers

    static HttpResponse json(int status, const QJsonObject& body);
};
