// What the Qt HTTP client refuses to take for an answer, against real servers on
// 127.0.0.1: a redirect to anywhere but the service's own scheme, host and port; a body
// past the cap, refused as it arrives (its declared length first, then the bytes read);
// and a body cut short of its declared length.
#include "platform/qt_http_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace sky;

namespace {

// Answers each request path with the raw bytes its route gives; a route may also keep the
// connection open, or stream a body of a given size as fast as the client takes it.
class RawServer {
public:
    struct Route {
        QByteArray head_and_body; // status line, headers, blank line and any body
        bool close = true;        // close once written; else keep the connection open
        qint64 stream_bytes = 0;  // then send this many more body bytes, 64 KiB at a time
    };

    RawServer()
    {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { on_data(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    void route(const std::string& path, Route r) { routes_[QByteArray::fromStdString(path)] = std::move(r); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
    quint16 port() const { return server_.serverPort(); }
    // Paths requested so far, in order.
    const std::vector<std::string>& seen() const { return seen_; }
    // Body bytes of streamed routes the network took from this server.
    qint64 streamed() const { return streamed_; }

private:
    void on_data(QTcpSocket* s)
    {
        QByteArray& buf = buffers_[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n")) return;
        const QByteArray path = buf.split(' ').value(1);
        buf.clear();
        seen_.push_back(path.toStdString());
        const auto it = routes_.find(path);
        if (it == routes_.end()) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const Route& r = it->second;
        s->write(r.head_and_body);
        if (r.stream_bytes > 0) {
            auto left = std::make_shared<qint64>(r.stream_bytes);
            auto more = [this, s, left] {
                // Keep a little queued; count only what the kernel took.
                while (*left > 0 && s->bytesToWrite() < (256 << 10)) {
                    const qint64 n = std::min<qint64>(*left, 64 << 10);
                    s->write(QByteArray(static_cast<qsizetype>(n), 'x'));
                    *left -= n;
                }
                if (*left == 0) s->disconnectFromHost();
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, more](qint64 n) {
                streamed_ += n;
                more();
            });
            more();
            return;
        }
        if (r.close) s->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QByteArray, Route> routes_;
    std::map<QTcpSocket*, QByteArray> buffers_;
    std::vector<std::string> seen_;
    qint64 streamed_ = 0;
};

QByteArray answer(const QByteArray& body, const QByteArray& extra_headers = {})
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n" + extra_headers + "\r\n" + body;
}

QByteArray redirect_to(const std::string& location)
{
    return "HTTP/1.1 302 Found\r\nLocation: " + QByteArray::fromStdString(location) +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// Pumps Qt's events until the request has finished (or 20 s have passed on a stuck run).
std::optional<HttpResponse> wait_for(QtHttpClient& c, int id)
{
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        for (auto& r : c.take_completed())
            if (r.id == id) return std::move(r);
    }
    return std::nullopt;
}

// The client's own time-out must not be what ends a request in these tests.
std::unique_ptr<QtHttpClient> patient_client()
{
    auto c = std::make_unique<QtHttpClient>();
    c->set_timeout_ms(10 * 60 * 1000);
    return c;
}

} // namespace

TEST(QtHttpAnswersGuarded, RedirectsOnlyToTheSameSchemeHostAndPort)
{
    RawServer service, elsewhere;
    elsewhere.route("/ok", {answer("{\"from\":\"elsewhere\"}")});
    service.route("/ok", {answer("{\"from\":\"service\"}")});
    service.route("/same", {redirect_to("/ok")});
    service.route("/same-absolute", {redirect_to(service.base() + "/ok")});
    service.route("/other-port", {redirect_to(elsewhere.base() + "/ok")});
    service.route("/other-host", {redirect_to("http://localhost:" + std::to_string(service.port()) + "/ok")});
    service.route("/other-scheme", {redirect_to("https://127.0.0.1:" + std::to_string(service.port()) + "/ok")});
    struct Case {
        const char* path;
        bool followed;
    };
    const Case cases[] = {{"/same", true},
                          {"/same-absolute", true},
                          {"/other-port", false},
                          {"/other-host", false},
                          {"/other-scheme", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto client = patient_client();
        const auto r = wait_for(*client, client->get(service.base() + c.path));
        ASSERT_TRUE(r);
        if (c.followed) {
            EXPECT_EQ(r->client_status, HttpClientStatus::ok);
            EXPECT_EQ(r->http_status, 200);
            EXPECT_EQ(r->body, "{\"from\":\"service\"}");
        } else {
            EXPECT_EQ(r->client_status, HttpClientStatus::failed);
            EXPECT_TRUE(r->body.empty()) << r->body;
        }
    }
    EXPECT_TRUE(elsewhere.seen().empty()) << "nothing, the key least of all, went to another server";
}

TEST(QtHttpAnswersGuarded, ADeclaredLengthPastTheCapIsRefusedBeforeTheBody)
{
    RawServer service;
    // Declares 200 MB, sends a few bytes and then nothing: waiting for the rest would hang
    // until the time-out, taking it would fill memory.
    service.route("/huge", {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 200000000\r\n\r\n{\"a\":",
                            false});
    auto client = patient_client();
    const auto r = wait_for(*client, client->get(service.base() + "/huge"));
    ASSERT_TRUE(r) << "refused as soon as the length was known";
    EXPECT_EQ(r->client_status, HttpClientStatus::failed);
    EXPECT_TRUE(r->body.empty());
    EXPECT_EQ(client->in_flight(), 0u);
}

TEST(QtHttpAnswersGuarded, ABodyWithoutALengthIsRefusedOnceItPassesTheCap)
{
    RawServer service;
    constexpr qint64 kSent = 256LL << 20; // far past the cap, had the client gone on reading
    service.route("/stream", {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n", true,
                              kSent});
    service.route("/small", {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", true, QtHttpClient::kMaxBodyBytes});
    auto client = patient_client();
    const auto big = wait_for(*client, client->get(service.base() + "/stream"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->client_status, HttpClientStatus::failed);
    EXPECT_TRUE(big->body.empty());
    // Read as it arrived and stopped at the cap: what the network took from the server is
    // the cap and the buffers between, not the whole stream.
    EXPECT_LT(service.streamed(), QtHttpClient::kMaxBodyBytes + (16LL << 20));

    const auto at_cap = wait_for(*client, client->get(service.base() + "/small"));
    ASSERT_TRUE(at_cap);
    EXPECT_EQ(at_cap->client_status, HttpClientStatus::ok) << "a body of exactly the cap is taken";
    EXPECT_EQ(static_cast<qint64>(at_cap->body.size()), QtHttpClient::kMaxBodyBytes);
}

TEST(QtHttpAnswersGuarded, ABodyCutShortOfItsLengthIsAFailure)
{
    RawServer service;
    const QByteArray whole = "{\"main\":{\"temp\":290.15,\"pressure\":1012}}";
    service.route("/cut", {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                               QByteArray::number(whole.size()) + "\r\n\r\n" + whole.left(12)});
    service.route("/whole", {answer(whole)});
    // The same compressed, by a server that compresses though asked not to: a compressed
    // body cut short would unpack to a whole-looking shorter one.
    QByteArray big;
    for (int i = 0; i < 400; ++i) big += whole;
    const QByteArray deflated = qCompress(big).mid(4); // a zlib stream, without Qt's size prefix
    service.route("/cut-deflated", {"HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nConnection: close\r\nContent-Length: " +
                                        QByteArray::number(deflated.size()) + "\r\n\r\n" + deflated.left(deflated.size() / 2)});
    auto client = patient_client();
    const auto cut = wait_for(*client, client->get(service.base() + "/cut"));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->client_status, HttpClientStatus::failed);
    EXPECT_TRUE(cut->body.empty()) << cut->body;
    const auto ok = wait_for(*client, client->get(service.base() + "/whole"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->client_status, HttpClientStatus::ok);
    EXPECT_EQ(ok->body, whole.toStdString());
    const auto cut_deflated = wait_for(*client, client->get(service.base() + "/cut-deflated"));
    ASSERT_TRUE(cut_deflated);
    EXPECT_EQ(cut_deflated->client_status, HttpClientStatus::failed);
    EXPECT_TRUE(cut_deflated->body.empty()) << cut_deflated->body.size() << " bytes";

}
