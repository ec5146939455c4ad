#pragma once
// HTTP GET over QNetworkAccessManager. Answers are queued as they finish and handed to
// the loop by take_completed(). TLS certificates are always verified. Addresses hold
// access keys, so nothing about a request is ever logged, and a redirect is followed only
// to the same scheme, host and port. Only a whole answer is one: a body past the cap, or
// of another length than it declared, ends the request as failed.

#include "platform/http_client.h"

#include <QByteArray>
#include <QtGlobal>

#include <deque>
#include <map>
#include <memory>

class QDateTime;
class QUrl;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace sky {

// The same scheme, host and port (the scheme's own when none is given): the only
// redirect the client follows.
bool same_origin(const QUrl& a, const QUrl& b);

// A Retry-After value in seconds: delta-seconds or an HTTP date (seconds from now_utc,
// never below 0); -1 when the value is neither.
int retry_after_seconds(const std::string& value, const QDateTime& now_utc);

class QtHttpClient final : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override;
    QtHttpClient(const QtHttpClient&) = delete;
    QtHttpClient& operator=(const QtHttpClient&) = delete;

    int get(const std::string& url) override;
    std::vector<HttpResponse> take_completed() override;

    // A request unanswered after this long ends as timed_out; 30 s unless set.
    void set_timeout_ms(int ms) { timeout_ms_ = ms; }
    int timeout_ms() const { return timeout_ms_; }

    // Bodies above this size end the request as failed, refused as they arrive: by their
    // declared length before the body, else once the bytes read pass it. The largest
    // answer, a forecast, is about 16 KB, and the decoders take no body above 1 MiB.
    static constexpr qint64 kMaxBodyBytes = 2LL << 20;
    // Read from the network at most this far ahead of the body taken so far.
    static constexpr qint64 kReadChunkBytes = 64LL << 10;

    std::size_t in_flight() const { return pending_.size(); }

private:
    struct Pending {
        QNetworkReply* reply = nullptr;
        QTimer* timer = nullptr;
        bool timed_out = false;
        bool too_big = false;
        bool refused = false; // redirected elsewhere than the service itself
        QByteArray body;      // taken as it arrives
    };
    void finish(int id);

    std::unique_ptr<QNetworkAccessManager> nam_;
    std::map<int, Pending> pending_;
    std::deque<HttpResponse> done_;
    int next_id_ = 1;
    int timeout_ms_ = 30000;
};

} // namespace sky
