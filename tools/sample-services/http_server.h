#pragma once
// A minimal HTTP/1.1 server on 127.0.0.1 only, for the sample services.

#include "http_connection.h"

#include <QObject>
#include <QTcpServer>

class HttpServer : public QObject {
    Q_OBJECT
public:
    static constexpr int k_max_connections = 256;

    HttpServer(HttpHandler handler, HttpLogger logger, QObject* parent = nullptr);

    // Port 0 takes any free port. False when the port cannot be bound.
    bool listen(quint16 port);
    quint16 port() const { return server_.serverPort(); }
    QString error_text() const { return server_.errorString(); }
    void close();

private:
    void accept_pending();

    HttpHandler handler_;
    HttpLogger logger_;
    QTcpServer server_;
    int open_connections_ = 0;
};
