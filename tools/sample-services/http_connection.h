#pragma once
// One client connection of the minimal HTTP/1.1 server: reads requests (keep-alive and
// pipelining), hands each to the handler and writes its answer.

#include "http_message.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QTcpSocket;

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;
using HttpLogger = std::function<void(const QByteArray& line)>; // empty: quiet

class HttpConnection : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype k_max_head_bytes = 16 * 1024;
    static constexpr qsizetype k_max_body_bytes = 64 * 1024; // a GET carries none; drained
    static constexpr int k_idle_timeout_ms = 30'000;
    static constexpr int k_max_requests = 10'000;

    // Takes over `socket` (becomes its parent).
    HttpConnection(QTcpSocket* socket, const HttpHandler& handler, const HttpLogger& logger,
                   QObject* parent = nullptr);

    static QByteArray reason_phrase(int status);

signals:
    void finished(); // the connection is closed; the owner may delete it

private:
    void read_requests();
    // Parses the head of one request; on failure the status to answer with.
    bool parse_head(const QByteArray& head, HttpRequest& request, int& failure) const;
    void send(const HttpRequest& request, const HttpResponse& response, bool keep_alive);
    void fail(int status); // answer a broken request and close
    void close();
    void finish();

    QTcpSocket* socket_;
    const HttpHandler& handler_;
    const HttpLogger& logger_;
    QByteArray buffer_;
    QTimer idle_;
    int served_ = 0;
    bool closing_ = false;
    bool finished_ = false;
};
