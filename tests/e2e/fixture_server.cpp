#include "e2e/fixture_server.h"

#include <QTcpSocket>

namespace sky::test {

FixtureServer::FixtureServer()
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &FixtureServer::serve);
}

std::string FixtureServer::base() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }

void FixtureServer::add(std::string path_prefix, int status, std::string body, std::string headers)
{
    routes_.push_back({std::move(path_prefix), status, std::move(body), std::move(headers)});
}

void FixtureServer::serve()
{
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            const QByteArray head = s->peek(64 * 1024);
            if (!head.contains("\r\n\r\n")) return;
            s->readAll();
            const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
            const std::string target = first.size() > 1 ? first[1].toStdString() : "";
            seen_.push_back(target);
            int status = 404;
            std::string body = R"({"message":"Not Found","status_code":404})";
            std::string headers;
            for (const auto& r : routes_)
                if (target.rfind(r.path_prefix, 0) == 0) {
                    status = r.status;
                    body = r.body;
                    headers = r.headers;
                    break;
                }
            const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                                      (status == 200 ? " OK" : " Error") +
                                      "\r\n" + headers + "Content-Type: application/json\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            s->write(reply.data(), static_cast<qint64>(reply.size()));
            s->disconnectFromHost();
        });
    }
}

} // namespace sky::test
