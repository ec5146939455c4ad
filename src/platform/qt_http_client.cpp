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

bool same_origin(const QUrl& a, const QUrl& b)
{
    const auto default_port = [](const QUrl& u) { return u.scheme().toLower() == QLatin1String("https") ? 443 : 80; };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(default_port(a)) == b.port(default_port(b));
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
    // Every redirect is looked at: only one to the service's own scheme, host and port is
    // followed, since the address carries the key.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // Bodies as they are sent: a declared length then counts the bytes that come, so a body
    // too long is refused before it comes and one cut short is told (Qt would unpack a
    // compressed body and drop its length). The services' answers are a few KB.
    req.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = nam_->get(req);
    // Read as it arrives, a little at a time: the network is not read ahead of the cap.
    reply->setReadBufferSize(kReadChunkBytes);
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    pending_[id] = Pending{reply, timer};

    // Each handler that aborts does so last: abort() finishes the request at once.
    QObject::connect(timer, &QTimer::timeout, reply, [this, id] {
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        it->second.timed_out = true;
        it->second.reply->abort(); // finished follows
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [this, id, u](const QUrl& to) {
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        if (same_origin(u, u.resolved(to))) {
            it->second.body.clear(); // the answer is the one redirected to
            emit it->second.reply->redirectAllowed();
            return;
        }
        it->second.refused = true;
        it->second.reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, id] {
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        bool known = false;
        const qint64 declared = it->second.reply->rawHeader("Content-Length").trimmed().toLongLong(&known);
        if (!known || declared <= kMaxBodyBytes) return;
        it->second.too_big = true;
        it->second.reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, id] {
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        Pending& p = it->second;
        p.body += p.reply->read(kMaxBodyBytes + 1 - p.body.size());
        if (p.body.size() <= kMaxBodyBytes) return;
        p.too_big = true;
        p.body.clear();
        p.reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id] { finish(id); });
    timer->start(timeout_ms_);
    return id;
}

void QtHttpClient::finish(int id)
{
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Pending p = std::move(it->second);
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
    if (!p.too_big && !p.refused) p.body += p.reply->readAll();
    // A body of another length than the one declared (the connection closed early) is no
    // answer either.
    bool declared_known = false;
    const qint64 declared = p.reply->rawHeader("Content-Length").trimmed().toLongLong(&declared_known);
    const bool cut = declared_known && declared != p.body.size();
    if (p.timed_out) {
        r.client_status = HttpClientStatus::timed_out;
    } else if (!p.too_big && !p.refused && !broken && !cut && p.body.size() <= kMaxBodyBytes && status.isValid() &&
               status.toInt() > 0) {
        // Any HTTP answer, error statuses included, is an answer: the body is kept.
        r.client_status = HttpClientStatus::ok;
        r.http_status = status.toInt();
        r.body = p.body.toStdString();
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
