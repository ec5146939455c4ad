/*
 * Listens on the loopback address and wraps each accepted socket in an HttpConnection, which then
 * works on its own until it emits finished. The connections refer to the handler and logger stored
 * here, and open_connections_ limits how many run at once.
 */
#include "http_server.h"

#include <QTcpSocket>

HttpServer::HttpServer(HttpHandler handler, HttpLogger logger, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), logger_(std::move(logger))
{
    connect(&server_, &QTcpServer::newConnection, this, &HttpServer::accept_pending);
}

bool HttpServer::listen(quint16 port)
{
    return server_.listen(QHostAddress::LocalHost, port);
}

// Stops accepting new clients; connections already open carry on.
void HttpServer::close()
{
    server_.close();
}

void HttpServer::accept_pending()
{
    // One signal may stand for several waiting clients, so the queue is emptied.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (open_connections_ >= k_max_connections) {
            socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            if (socket->state() == QAbstractSocket::UnconnectedState)
                socket->deleteLater();
            else
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        ++open_connections_;
        auto* connection = new HttpConnection(socket, handler_, logger_, this);
        connect(connection, &HttpConnection::finished, this, [this, connection] {
            --open_connections_;
            // The signal comes from inside the connection's own method, so deletion has to wait
            // for the event loop.
            connection->deleteLater();
        });
    }
}
