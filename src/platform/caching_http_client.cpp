#include "platform/caching_http_client.h"

#include "platform/private_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cctype>
#include <limits>

namespace sky {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t days_from_civil(std::int64_t y, int m, int d)
{
    // Years are counted from March, putting the leap day last, so January and February belong to
    // the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted by 399 to round down and keep
    // yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::int64_t wall_seconds(const DateTime& t)
{
    return days_from_civil(t.year, t.month, t.day) * 86400 + t.seconds_of_day();
}

bool is_json(const std::string& body)
{
    QJsonParseError error{};
    // fromRawData wraps the body without copying it, which is fine here because the body outlives
    // the parse.
    QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &error);
    return error.error == QJsonParseError::NoError;
}

bool good(const HttpResponse& r)
{
    // The single test for success, used for network answers and for entries read from disk. A 200
    // whose body is empty or an HTML page counts as a failure.
    return r.client_status == HttpClientStatus::ok && r.http_status >= 200 && r.http_status < 300 && is_json(r.body);
}

// Addresses holding a key (the weather service's appid, the probe's access_key) never go
// into the file, whatever a rule says: a shared base address must not leak one there.
bool holds_key(const std::string& url)
{
    std::string lower = url;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("appid=") != std::string::npos || lower.find("key=") != std::string::npos;
}

// Drops the entries whose time ran out; then, while still too many, the one ending first.
template <class Map> void trim(Map& m, std::int64_t now, std::size_t most)
{
    // Below the limit even expired entries stay, so readers must check until themselves. For
    // pauses this matters: an expired one still carries the failure count that lengthens the next
    // pause.
    if (m.size() <= most) return;
    std::erase_if(m, [now](const auto& kv) { return kv.second.until <= now; });
    while (m.size() > most) {
        auto oldest = std::min_element(m.begin(), m.end(),
                                       [](const auto& a, const auto& b) { return a.second.until < b.second.until; });
        m.erase(oldest);
    }
}

} // namespace

CachingHttpClient::CachingHttpClient(std::unique_ptr<HttpClient> inner, const Clock& clock,
                                     std::vector<HttpReuseRule> rules, std::string disk_file)
    : inner_(std::move(inner)), clock_(clock), rules_(std::move(rules)), disk_file_(std::move(disk_file))
{
    // An empty prefix would match every address. This must happen before any request, since
    // OnItsWay holds pointers into rules_, which stays unchanged from here on.
    std::erase_if(rules_, [](const HttpReuseRule& r) { return r.url_prefix.empty() || r.keep_seconds <= 0; });
    load_disk();
}

void CachingHttpClient::load_disk()
{
    if (disk_file_.empty()) return;
    QFile f(QString::fromStdString(disk_file_));
    if (f.size() > kMaxDiskBytes || !f.open(QIODevice::ReadOnly)) return;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    const std::int64_t t = now();
    const std::int64_t wall = last_wall_;
    for (const QJsonValue& v : doc.object().value("answers").toArray()) {
        const QJsonObject o = v.toObject();
        const std::string url = o.value("url").toString().toStdString();
        const HttpReuseRule* rule = rule_for(url);
        if (!rule || !rule->on_disk || holds_key(url)) continue; // the rules changed since
        const double at_read = o.value("at").toDouble(-1);
        if (!(at_read >= 0 && at_read < 9e18)) continue; // no time (a hand-made 1e300 included)
        const auto at = static_cast<std::int64_t>(at_read);
        const std::int64_t age = wall - at;
        if (age < 0 || age >= rule->keep_seconds) continue; // stale, or from a clock set back
        HttpResponse r{-1, HttpClientStatus::ok, o.value("status").toInt(), o.value("body").toString().toStdString()};
        if (!good(r)) continue;
        kept_[url] = Kept{std::move(r), t + rule->keep_seconds - age, at, t - age, true};
    }
    trim(kept_, t, kMaxKept);
}

void CachingHttpClient::save_disk() const
{
    if (disk_file_.empty()) return;
    QJsonArray answers;
    for (const auto& [url, k] : kept_) {
        if (!k.on_disk || holds_key(url)) continue;
        answers.append(QJsonObject{{"url", QString::fromStdString(url)},
                                   {"at", static_cast<double>(k.fetched_wall)},
                                   {"status", k.answer.http_status},
                                   {"body", QString::fromStdString(k.answer.body)}});
    }
    // A cache: without it the app only asks more. Written by replacing the path, so a
    // symlink put there is never written through; the user's alone, like the save file.
    make_private_dir(QFileInfo(QString::fromStdString(disk_file_)).absolutePath().toStdString());
    const QByteArray json = QJsonDocument(QJsonObject{{"answers", answers}}).toJson(QJsonDocument::Compact);
    write_private_file(disk_file_, std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
}

void CachingHttpClient::forget_kept_answers()
{
    kept_.clear();
    paused_.clear();
    on_its_way_url_.clear();
    for (auto& [id, way] : on_its_way_) way.rule = nullptr; // still handed out, no longer kept
    if (!disk_file_.empty()) QFile::remove(QString::fromStdString(disk_file_)); // a symlink: only the link
}

int CachingHttpClient::pause_after(int failures)
{
    int pause = kFirstPauseSeconds;
    // Gives 5, 10, 20, 40, 80, 160, then 300: the seventh failure reaches 320 and is cut. Stopping
    // at the limit also keeps the doubling from overflowing.
    for (int i = 1; i < failures && pause < kLongestPauseSeconds; ++i) pause *= 2;
    return std::min(pause, kLongestPauseSeconds);
}

int CachingHttpClient::get(const std::string& url) { return send(url, false); }

int CachingHttpClient::get_fresh(const std::string& url) { return send(url, true); }

int CachingHttpClient::next_id()
{
    const int id = next_id_++;
    if (next_id_ < 1) next_id_ = 1; // never -1, even after wrapping
    return id;
}

const HttpReuseRule* CachingHttpClient::rule_for(const std::string& url) const
{
    // The first match wins, so a more specific prefix has to come before a shorter one that covers
    // it.
    for (const auto& r : rules_)
        if (url.starts_with(r.url_prefix)) return &r;
    return nullptr;
}

std::int64_t CachingHttpClient::now()
{
    // Only forward steps of the clock count: a clock set back (or a daylight-saving
    // change) must not keep an old answer alive or a pause running for an extra hour.
    const std::int64_t wall = wall_seconds(clock_.now());
    // Wall times 1000, 900, 960 give 0, 0, 60: the step back adds nothing, and counting resumes
    // from the new time.
    if (started_) elapsed_ += std::max<std::int64_t>(0, wall - last_wall_);
    last_wall_ = wall;
    started_ = true;
    return elapsed_;
}

void CachingHttpClient::reply_now(int id, const HttpResponse& from, std::int64_t age)
{
    HttpResponse r = from;
    r.id = id;
    r.reused = true;
    r.age_s = static_cast<int>(std::clamp<std::int64_t>(age, 0, std::numeric_limits<int>::max()));
    ready_.push_back(std::move(r));
}

int CachingHttpClient::send(const std::string& url, bool fresh)
{
    const int id = next_id();
    const HttpReuseRule* rule = rule_for(url);
    if (rule) {
        const std::int64_t t = now();
        if (!fresh) {
            if (auto k = kept_.find(url); k != kept_.end() && t < k->second.until) {
                reply_now(id, k->second.answer, t - k->second.fetched);
                return id;
            }
        }
        if (auto w = on_its_way_url_.find(url); w != on_its_way_url_.end()) {
            on_its_way_[w->second].callers.push_back(id); // one request, every caller answered
            return id;
        }
        if (!fresh) {
            if (auto p = paused_.find(url); p != paused_.end() && t < p->second.until) {
                reply_now(id, p->second.failure);
                return id;
            }
        }
    }
    const int inner_id = fresh ? inner_->get_fresh(url) : inner_->get(url);
    on_its_way_[inner_id] = OnItsWay{url, rule, {id}};
    if (rule) on_its_way_url_[url] = inner_id;
    return id;
}

void CachingHttpClient::settle(const OnItsWay& way, const HttpResponse& r)
{
    if (!way.rule) return;
    on_its_way_url_.erase(way.url);
    const std::int64_t t = now();
    if (good(r)) {
        const bool on_disk = way.rule->on_disk && !holds_key(way.url);
        kept_[way.url] = Kept{r, t + way.rule->keep_seconds, last_wall_, t, on_disk};
        paused_.erase(way.url);
        trim(kept_, t, kMaxKept);
        if (on_disk) save_disk();
        return;
    }
    // An answer older than a failure is not handed out again, nor kept for the next start.
    if (auto k = kept_.find(way.url); k != kept_.end()) {
        const bool was_on_disk = k->second.on_disk;
        kept_.erase(k);
        if (was_on_disk) save_disk();
    }
    Pause& p = paused_[way.url];
    p.failures = std::min(p.failures + 1, 64);
    int pause = pause_after(p.failures);
    if (r.http_status == 429 && r.retry_after_s > 0)
        pause = std::max(pause, std::min(r.retry_after_s, kLongestRetryAfterSeconds));
    p.until = t + pause;
    p.failure = r;
    trim(paused_, t, kMaxKept);
}

std::vector<HttpResponse> CachingHttpClient::take_completed()
{
    now(); // once a frame, so a clock set back is noticed when it happens
    std::vector<HttpResponse> out(std::make_move_iterator(ready_.begin()), std::make_move_iterator(ready_.end()));
    ready_.clear();
    for (HttpResponse& r : inner_->take_completed()) {
        auto it = on_its_way_.find(r.id);
        if (it == on_its_way_.end()) continue; // not ours
        // Moved out before the erase, which would destroy the caller list needed below.
        const OnItsWay way = std::move(it->second);
        on_its_way_.erase(it);
        settle(way, r);
        for (std::size_t i = 0; i < way.callers.size(); ++i) {
            HttpResponse copy = r;
            copy.id = way.callers[i];
            copy.reused = i > 0; // the first caller's answer is the fetched one
            out.push_back(std::move(copy));
        }
    }
    return out;
}

} // namespace sky
