// Memory while a huge answer arrives: the real Qt HTTP client against a server on
// 127.0.0.1 that sends a body of the given size as fast as the client takes it, with its
// length declared ("length") or not ("stream"). Prints the process's peak resident memory
// before and after, one run a process (a peak once reached stays counted).
//
//   build/bench/bench/bench_body length 200
//   build/bench/bench/bench_body stream 200

#include "platform/qt_http_client.h"
#include "process_figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool declared = argc < 2 || std::strcmp(argv[1], "stream") != 0;
    const qint64 total = (argc > 2 ? std::atoll(argv[2]) : 200) * 1000 * 1000;

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) return 1;
    qint64 sent = 0;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        auto left = std::make_shared<qint64>(total);
        auto more = [s, left] {
            while (*left > 0 && s->bytesToWrite() < (256 << 10)) {
                const qint64 n = std::min<qint64>(*left, 64 << 10);
                s->write(QByteArray(static_cast<qsizetype>(n), 'x'));
                *left -= n;
            }
            if (*left == 0) s->disconnectFromHost();
        };
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, more, declared, total] {
            s->readAll();
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
            if (declared) head += "Content-Length: " + QByteArray::number(total) + "\r\n";
            s->write(head + "\r\n");
            more();
        });
        QObject::connect(s, &QTcpSocket::bytesWritten, s, [&sent, more](qint64 n) {
            sent += n;
            more();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    });

    const double before = sky::bench::peak_resident_mb();
    sky::QtHttpClient client;
    client.set_timeout_ms(10 * 60 * 1000);
    const int id = client.get("http://127.0.0.1:" + std::to_string(server.serverPort()) + "/huge");
    QElapsedTimer clock;
    clock.start();
    sky::HttpResponse r;
    bool done = false;
    while (!done && clock.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (auto& c : client.take_completed())
            if (c.id == id) {
                r = std::move(c);
                done = true;
            }
    }
    std::printf("body %s, %.0f MB sent by the server: %s after %lld ms; body kept %zu bytes\n",
                declared ? "with its length" : "without a length", static_cast<double>(sent) / 1e6,
                !done ? "no answer" : r.client_status == sky::HttpClientStatus::ok ? "taken" : "refused",
                static_cast<long long>(clock.elapsed()), r.body.size());
    std::printf("peak_resident_mb before %.1f after %.1f\n", before, sky::bench::peak_resident_mb());
    return 0;
}
