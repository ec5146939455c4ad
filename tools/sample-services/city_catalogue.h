#pragma once
// The sample city service's table of real cities, loaded from a tab-separated file.

#include <QString>
#include <QStringList>
#include <vector>

struct City {
    qint64 geonameid = 0;
    QString name;
    QString admin1;
    QString country;
    QString country_code;
    QString timezone;  // IANA name, e.g. "Europe/London"
    double latitude = 0;  // degrees north
    double longitude = 0; // degrees east
    qint64 population = 0;

    // "Brighton, England, United Kingdom", as the city service writes it.
    QString full_name() const { return name + ", " + admin1 + ", " + country; }
};

class CityCatalogue {
public:
    // Reads the table: '#' lines are comments, the first other line names the columns.
    // Malformed rows are skipped and reported in `problems`.
    static CityCatalogue from_tsv(const QByteArray& text, QStringList* problems = nullptr);

    const std::vector<City>& cities() const { return cities_; }
    const City* find(qint64 geonameid) const;
    // The city nearest to a point by great-circle distance; nothing in an empty table.
    const City* nearest(double latitude, double longitude) const;

    // Cities whose name or full name starts with `text` (case and accents ignored),
    // largest population first; at most `limit` of them. An empty text matches nothing.
    std::vector<const City*> search(const QString& text, int limit) const;

    // Lower case, no accents, single spaces: the form in which names are compared.
    static QString fold(const QString& text);

private:
    std::vector<City> cities_;
    std::vector<QString> folded_names_;
    std::vector<QString> folded_full_names_;
};
