// The Qt HTTP client against a real server on 127.0.0.1: answers, error answers kept,
// refusals, time-outs, and requests still in flight when the client goes.
#include "platform/qt_http_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <memory>

using namespace sky;

namespace {

// Answers "GET /ok" and "GET /missing"; "/silent" is read and never answered.
class TinyServer {
public:
    TinyServer()
    {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { on_data(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    std::string url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

private:
    void on_data(QTcpSocket* s)
    {
        QByteArray& buf = buffers_[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n")) return;
        const QByteArray target = buf.split(' ').value(1);
        const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        if (path == "/silent") return;
        const bool ok = path == "/ok";
        const QByteArray body = ok ? "{\"cod\":200}" : "city not found";
        s->write((ok ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                 QByteArray("Content-Type: text/plain\r\nConnection: close\r\nContent-Length: ") +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> buffers_;
};

// Pumps Qt's events until the client has finished n requests (or 10 s have passed).
std::vector<HttpResponse> wait_for(QtHttpClient& c, std::size_t n)
{
    std::vector<HttpResponse> got;
    const QDeadlineTimer deadline(10000);
    while (got.size() < n && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        for (auto& r : c.take_completed()) got.push_back(std::move(r));
    }
    return got;
}

// A port that refuses connections for as long as this lives: bound but never listening,
// so no other process (tests run side by side) can take it and answer in its place.
class RefusingPort {
public:
    RefusingPort()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    quint16 port() const { return port_; }

private:
    int fd_ = -1;
    quint16 port_ = 0;
};

} // namespace

TEST(QtHttpClient, AnswersAreDeliveredWithStatusAndBodyForEveryHttpStatus)
{
    TinyServer server;
    QtHttpClient client;
    struct Case {
        const char* path;
        int http;
        std::string body;
    };
    const Case cases[] = {{"/ok?search=New York&limit=4", 200, "{\"cod\":200}"}, {"/missing", 404, "city not found"}};
    std::map<int, const Case*> by_id;
    for (const Case& c : cases) {
        const int id = client.get(server.url(c.path));
        EXPECT_NE(id, -1);
        EXPECT_EQ(by_id.count(id), 0u) << "ids are unique";
        by_id[id] = &c;
    }
    EXPECT_TRUE(client.take_completed().empty()) << "nothing completes inside get()";

    const auto got = wait_for(client, 2);
    ASSERT_EQ(got.size(), 2u);
    for (const HttpResponse& r : got) {
        ASSERT_EQ(by_id.count(r.id), 1u);
        const Case& c = *by_id[r.id];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(r.client_status, HttpClientStatus::ok);
        EXPECT_EQ(r.http_status, c.http);
        EXPECT_EQ(r.body, c.body);
    }
    EXPECT_EQ(client.in_flight(), 0u);
}

TEST(QtHttpClient, NoAnswerIsAFailureOrATimeOut)
{
    TinyServer server;
    const RefusingPort refusing;
    QtHttpClient client;
    client.set_timeout_ms(300);
    const std::map<int, HttpClientStatus> expected = {
        {client.get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/ok"), HttpClientStatus::failed},
        {client.get(server.url("/silent")), HttpClientStatus::timed_out},
        {client.get("file:///etc/hostname"), HttpClientStatus::failed}, // only web addresses
        {client.get("not a url"), HttpClientStatus::failed},
    };
    const auto got = wait_for(client, expected.size());
    ASSERT_EQ(got.size(), expected.size());
    for (const HttpResponse& r : got) {
        ASSERT_EQ(expected.count(r.id), 1u);
        EXPECT_EQ(r.client_status, expected.at(r.id)) << "request " << r.id;
        EXPECT_EQ(r.http_status, 0);
        EXPECT_TRUE(r.body.empty()) << r.body;
    }
}

TEST(QtHttpClient, GoingAwayWithRequestsInFlightIsQuiet)
{
    TinyServer server;
    auto client = std::make_unique<QtHttpClient>();
    client->get(server.url("/silent"));
    client->get(server.url("/ok"));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    client.reset();
    // Late network events must find nothing to call back into.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    SUCCEED();
}
