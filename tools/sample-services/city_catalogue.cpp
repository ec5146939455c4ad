#include "city_catalogue.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

namespace {

const QStringList k_columns = {"geonameid", "name", "admin1", "country", "country_code",
                               "timezone", "latitude", "longitude", "population"};

bool parse_row(const QStringList& f, City& c)
{
    bool ok_id = false, ok_lat = false, ok_lon = false, ok_pop = false;
    c.geonameid = f[0].toLongLong(&ok_id);
    c.name = f[1].trimmed();
    c.admin1 = f[2].trimmed();
    c.country = f[3].trimmed();
    c.country_code = f[4].trimmed();
    c.timezone = f[5].trimmed();
    c.latitude = f[6].toDouble(&ok_lat);
    c.longitude = f[7].toDouble(&ok_lon);
    c.population = f[8].toLongLong(&ok_pop);
    return ok_id && ok_lat && ok_lon && ok_pop && c.geonameid > 0 && !c.name.isEmpty()
        && !c.admin1.isEmpty() && !c.country.isEmpty() && c.latitude >= -90 && c.latitude <= 90
        && c.longitude >= -180 && c.longitude <= 180 && c.population >= 0;
}

} // namespace

CityCatalogue CityCatalogue::from_tsv(const QByteArray& text, QStringList* problems)
{
    CityCatalogue cat;
    std::set<qint64> seen;
    bool header_seen = false;
    int line_no = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++line_no;
        const QString line = QString::fromUtf8(raw).remove('\r');
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QStringList f = line.split('\t');
        if (!header_seen) {
            header_seen = true;
            if (f != k_columns && problems)
                problems->append(QStringLiteral("line %1: unexpected column names").arg(line_no));
            continue;
        }
        City c;
        if (f.size() != k_columns.size() || !parse_row(f, c)) {
            if (problems)
                problems->append(QStringLiteral("line %1: malformed row skipped").arg(line_no));
            continue;
        }
        if (!seen.insert(c.geonameid).second) {
            if (problems)
                problems->append(QStringLiteral("line %1: duplicate id skipped").arg(line_no));
            continue;
        }
        cat.folded_names_.push_back(fold(c.name));
        cat.folded_full_names_.push_back(fold(c.full_name()));
        cat.cities_.push_back(std::move(c));
    }
    return cat;
}

const City* CityCatalogue::find(qint64 geonameid) const
{
    for (const City& c : cities_)
        if (c.geonameid == geonameid)
            return &c;
    return nullptr;
}

std::vector<const City*> CityCatalogue::search(const QString& text, int limit) const
{
    std::vector<const City*> hits;
    const QString q = fold(text);
    if (q.isEmpty() || limit <= 0)
        return hits;
    for (size_t i = 0; i < cities_.size(); ++i)
        if (folded_names_[i].startsWith(q) || folded_full_names_[i].startsWith(q))
            hits.push_back(&cities_[i]);
    std::stable_sort(hits.begin(), hits.end(), [](const City* a, const City* b) {
        if (a->population != b->population)
            return a->population > b->population;
        return a->geonameid < b->geonameid;
    });
    if (hits.size() > static_cast<size_t>(limit))
        hits.resize(static_cast<size_t>(limit));
    return hits;
}

QString CityCatalogue::fold(const QString& text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString out;
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    out.reserve(decomposed.size());
    for (const QChar ch : decomposed) {
        const auto cat = ch.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
            || cat == QChar::Mark_Enclosing)
            continue;
        out.append(ch);
    }
    return out.toCaseFolded().replace(spaces, QStringLiteral(" ")).trimmed();
}

const City* CityCatalogue::nearest(double latitude, double longitude) const
{
    const City* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    const double rad = std::numbers::pi / 180;
    for (const City& c : cities_) {
        // Haversine on the unit sphere: its order is that of the distance.
        const double dlat = (c.latitude - latitude) * rad, dlon = (c.longitude - longitude) * rad;
        const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                         std::cos(latitude * rad) * std::cos(c.latitude * rad) * std::sin(dlon / 2) * std::sin(dlon / 2);
        if (a < best_d) {
            best_d = a;
            best = &c;
        }
    }
    return best;
}
