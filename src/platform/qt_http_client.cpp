#include "platform/qt_http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <limits>

namespace sky {

int retry_after_seconds(const std::string& value, const QDateTime& now_utc)
{
    std::string v = value;
    std::erase_if(v, [](char c) { return c == ' ' || c == '\t'; });
    if (v.empty()) return -1;
    if (std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        if (v.size() > 9) return std::numeric_limits<int>::max(); // beyond any wait we honour
        return std::stoi(v);
    }
    // HTTP dates are always GMT: "Wed, 21 Oct 2026 07:28:00 GMT".
    QDateTime at = QLocale::c().toDateTime(QString::fromStdString(value).trimmed(), "ddd, dd MMM yyyy HH:mm:ss 'GMT'");
    if (!at.isValid()) return -1;
    at.setTimeZone(QTimeZone::utc());
    return static_cast<int>(std::clamp<qint64>(now_utc.secsTo(at), 0, std::numeric_limits<int>::max()));
}

QtHttpClient::QtHttpClient() : nam_(std::make_unique<QNetworkAccessManager>()) {}

QtHttpClient::~QtHttpClient()
{
    // Quietly drop what is still running; nothing may call back into a dead client.
    for (auto& [id, p] : pending_) {
        QObject::disconnect(p.reply, nullptr, nullptr, nullptr);
        p.reply->abort();
        delete p.reply;
        delete p.timer;
    }
}

int QtHttpClient::get(const std::string& url)
{
    const int id = next_id_++;
    if (next_id_ < 1) next_id_ = 1; // never -1, even after wrapping

    // Tolerant: a typed city name may carry spaces, which are sent percent-encoded.
    const QUrl u(QString::fromStdString(url), QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Only web addresses are fetched; anything else fails at the next event point.
        done_.push_back(HttpResponse{id, HttpClientStatus::failed, 0, {}});
        return id;
    }

    QNetworkRequest req(u);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = nam_->get(req);
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    pending_[id] = Pending{reply, timer};

    QObject::connect(timer, &QTimer::timeout, reply, [this, id] {
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        it->second.timed_out = true;
        it->second.reply->abort(); // finished follows
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [this, id](qint64 received, qint64) {
        auto it = pending_.find(id);
        if (it == pending_.end() || received <= kMaxBodyBytes) return;
        it->second.too_big = true;
        it->second.reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id] { finish(id); });
    timer->start(timeout_ms_);
    return id;
}

void QtHttpClient::finish(int id)
{
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Pending p = it->second;
    pending_.erase(it);
    p.timer->stop();
    p.timer->deleteLater();

    HttpResponse r;
    r.id = id;
    const QVariant status = p.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Codes below 100 are the connection's own errors (refused, reset, cut short, TLS):
    // whatever status line came before them, the answer is not whole.
    const int err = static_cast<int>(p.reply->error());
    const bool broken = err > 0 && err < 100;
    if (p.timed_out) {
        r.client_status = HttpClientStatus::timed_out;
    } else if (!p.too_big && !broken && status.isValid() && status.toInt() > 0) {
        // Any HTTP answer, error statuses included, is an answer: the body is kept.
        r.client_status = HttpClientStatus::ok;
        r.http_status = status.toInt();
        r.body = p.reply->readAll().toStdString();
        if (p.reply->hasRawHeader("Retry-After"))
            r.retry_after_s = retry_after_seconds(p.reply->rawHeader("Retry-After").toStdString(),
                                                  QDateTime::currentDateTimeUtc());
    } else {
        r.client_status = HttpClientStatus::failed;
    }
    p.reply->deleteLater();
    done_.push_back(std::move(r));
}

std::vector<HttpResponse> QtHttpClient::take_completed()
{
    std::vector<HttpResponse> out(std::make_move_iterator(done_.begin()), std::make_move_iterator(done_.end()));
    done_.clear();
    return out;
}

} // namespace sky
