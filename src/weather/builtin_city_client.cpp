#include "weather/builtin_city_client.h"

#include "platform/service_config.h"
#include "weather/weather_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <string_view>

namespace sky::weather {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string json_text(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString(); }

HttpResponse json_answer(int http_status, const QJsonObject& body)
{
    return {-1, HttpClientStatus::ok, http_status, json_text(body)};
}

HttpResponse error_answer(int http_status, const char* message)
{
    return json_answer(http_status, QJsonObject{{"message", message}, {"status_code", http_status}});
}

QJsonObject link(const std::string& href) { return QJsonObject{{"href", qs(href)}}; }

QJsonObject named_link(const std::string& href, const std::string& name)
{
    return QJsonObject{{"href", qs(href)}, {"name", qs(name)}};
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A query value as sent: %XX escapes, and '+' for a space as forms write it.
std::optional<std::string> percent_decode(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%') {
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

bool all_digits(std::string_view s, std::size_t max_len)
{
    if (s.empty() || s.size() > max_len) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The standard geohash of a position, 12 characters (a cell of a few centimetres).
std::string geohash(double lat, double lon)
{
    static constexpr char kBase32[] = "0123456789bcdefghjkmnpqrstuvwxyz";
    double lat_lo = -90, lat_hi = 90, lon_lo = -180, lon_hi = 180;
    std::string out;
    bool even = true;
    int bits = 0, value = 0;
    while (out.size() < 12) {
        double& lo = even ? lon_lo : lat_lo;
        double& hi = even ? lon_hi : lat_hi;
        const double mid = (lo + hi) / 2;
        const double v = even ? lon : lat;
        value <<= 1;
        if (v >= mid) {
            value |= 1;
            lo = mid;
        } else {
            hi = mid;
        }
        even = !even;
        if (++bits == 5) {
            out += kBase32[value];
            bits = value = 0;
        }
    }
    return out;
}

std::string base() { return std::string(kBuiltinCityBaseUrl); }

std::string city_link(const CityPlace& c)
{
    return base() + "/api/cities/geonameid:" + std::to_string(c.geoname_id) + "/";
}

// A place found by a full name an earlier table gave it (a saved place's): its info
// answers under that name, so the saved place's name check still holds. The link still
// ends in ":<id>/", where the id is read from.
std::string earlier_link(const CityMatch& m)
{
    return base() + "/api/cities/as:" + percent_encode(m.full_name) + "/geonameid:" +
           std::to_string(m.place.geoname_id) + "/";
}

HttpResponse search_answer(const CityCatalogue& catalogue, std::string_view query)
{
    std::string text;
    int limit = BuiltinCityClient::kDefaultLimit;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        const auto value = percent_decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!value) return error_answer(400, "Bad Request");
        if (key == "search") {
            text = *value;
        } else if (key == "limit") {
            if (!all_digits(*value, 6)) return error_answer(400, "Bad Request");
            limit = std::min(std::stoi(*value), BuiltinCityClient::kMaxLimit);
        }
    }

    QJsonArray hits;
    for (const CityMatch& m : catalogue.search(text, limit)) {
        hits.append(QJsonObject{
            {"_links", QJsonObject{{"city:item", link(m.earlier_full_name ? earlier_link(m) : city_link(m.place))}}},
            {"matching_alternate_names", QJsonArray{QJsonObject{{"name", qs(m.matched_name)}}}},
            {"matching_full_name", qs(m.full_name)},
        });
    }
    const auto count = hits.size();
    return json_answer(
        200, QJsonObject{
                 {"_embedded", QJsonObject{{"city:search-results", hits}}},
                 {"_links", QJsonObject{{"self", link(base() + "/api/cities/?search=" + percent_encode(text))}}},
                 {"count", static_cast<double>(count)},
             });
}

// `earlier`: the full name the place was asked for under, when an earlier table's.
HttpResponse info_answer(const CityCatalogue& catalogue, std::string_view id_text,
                         const std::optional<std::string>& earlier)
{
    if (!all_digits(id_text, 10)) return error_answer(404, "Not Found");
    const unsigned long long id = std::stoull(std::string(id_text));
    if (id > 0xFFFFFFFFull) return error_answer(404, "Not Found");
    const auto found = catalogue.find(static_cast<std::uint32_t>(id));
    if (!found) return error_answer(404, "Not Found");
    const CityPlace& c = *found;
    std::string name = c.name, full_name = c.full_name();
    if (earlier) {
        const auto short_name = catalogue.earlier_name(c.geoname_id, *earlier);
        if (!short_name) return error_answer(404, "Not Found");
        name = *short_name;
        full_name = *earlier;
    }

    const std::string country = base() + "/api/countries/iso_alpha2:" + c.country_code + "/";
    QJsonObject links{
        {"city:alternate-names", link(city_link(c) + "alternate_names/")},
        {"city:country", named_link(country, c.country)},
        {"self", link(city_link(c))},
    };
    if (!c.region.empty())
        links.insert(
            "city:admin1_division",
            named_link(country + "admin1_divisions/geonames:" + c.country_code + "." + c.region_code + "/", c.region));
    if (!c.timezone.empty())
        links.insert("city:timezone",
                     named_link(base() + "/api/timezones/iana:" + percent_encode(c.timezone) + "/", c.timezone));
    return json_answer(200, QJsonObject{
                                {"_links", links},
                                {"full_name", qs(full_name)},
                                {"geoname_id", static_cast<double>(c.geoname_id)},
                                {"location",
                                 QJsonObject{
                                     {"geohash", qs(geohash(c.latitude, c.longitude))},
                                     {"latlon", QJsonObject{{"latitude", c.latitude}, {"longitude", c.longitude}}},
                                 }},
                                {"name", qs(name)},
                                {"population", static_cast<double>(c.population)},
                            });
}

} // namespace

BuiltinCityClient::BuiltinCityClient(std::unique_ptr<HttpClient> inner) : inner_(std::move(inner)), catalogue_(nullptr)
{
}

BuiltinCityClient::BuiltinCityClient(std::unique_ptr<HttpClient> inner, const CityCatalogue& catalogue)
    : inner_(std::move(inner)), catalogue_(&catalogue)
{
}

HttpResponse BuiltinCityClient::answer(const CityCatalogue& catalogue, const std::string& url)
{
    const std::string_view own = kBuiltinCityBaseUrl;
    std::string_view rest(url);
    if (!rest.starts_with(own)) return error_answer(404, "Not Found");
    rest.remove_prefix(own.size());
    const std::size_t q = rest.find('?');
    const std::string_view path = rest.substr(0, q);
    const std::string_view query = q == std::string_view::npos ? std::string_view() : rest.substr(q + 1);

    if (path == "/api/cities/" || path == "/api/cities") return search_answer(catalogue, query);
    if (q != std::string_view::npos || !path.ends_with('/')) return error_answer(404, "Not Found");
    std::string_view item = path;
    std::optional<std::string> earlier;
    constexpr std::string_view earlier_prefix = "/api/cities/as:";
    if (item.starts_with(earlier_prefix)) {
        const std::size_t slash = item.find('/', earlier_prefix.size());
        if (slash == std::string_view::npos) return error_answer(404, "Not Found");
        earlier = percent_decode(item.substr(earlier_prefix.size(), slash - earlier_prefix.size()));
        if (!earlier || earlier->empty()) return error_answer(404, "Not Found");
        item = item.substr(slash);
    }
    constexpr std::string_view info_prefix = "/api/cities/geonameid:";
    constexpr std::string_view earlier_rest = "/geonameid:";
    if (earlier) {
        if (!item.starts_with(earlier_rest)) return error_answer(404, "Not Found");
        return info_answer(catalogue, item.substr(earlier_rest.size(), item.size() - earlier_rest.size() - 1), earlier);
    }
    if (item.starts_with(info_prefix))
        return info_answer(catalogue, item.substr(info_prefix.size(), item.size() - info_prefix.size() - 1),
                           std::nullopt);
    return error_answer(404, "Not Found");
}

int BuiltinCityClient::get(const std::string& url) { return send(url, false); }

int BuiltinCityClient::get_fresh(const std::string& url) { return send(url, true); }

int BuiltinCityClient::send(const std::string& url, bool fresh)
{
    const int id = next_id_++;
    const std::string_view own = kBuiltinCityBaseUrl;
    if (url.size() > own.size() && url.starts_with(own) && url[own.size()] == '/') {
        if (!catalogue_) catalogue_ = &CityCatalogue::builtin();
        HttpResponse r = answer(*catalogue_, url);
        r.id = id;
        ready_.push_back(std::move(r));
    } else {
        outer_id_[fresh ? inner_->get_fresh(url) : inner_->get(url)] = id;
    }
    return id;
}

std::vector<HttpResponse> BuiltinCityClient::take_completed()
{
    std::vector<HttpResponse> out;
    for (HttpResponse& r : inner_->take_completed()) {
        const auto it = outer_id_.find(r.id);
        if (it == outer_id_.end()) continue; // not sent through this client
        r.id = it->second;
        outer_id_.erase(it);
        out.push_back(std::move(r));
    }
    for (HttpResponse& r : ready_)
        out.push_back(std::move(r));
    ready_.clear();
    return out;
}

} // namespace sky::weather
