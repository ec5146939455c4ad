#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 that answers request paths with recorded bodies,
// for running the app's real HTTP client against the services' wire forms.

#include <QObject>
#include <QTcpServer>

#include <string>
#include <vector>

namespace sky::test {

class FixtureServer : public QObject {
public:
    struct Route {
        std::string path_prefix; // matched against the path and query
        int status;
        std::string body;
        std::string headers; // extra header lines, each ending in "\r\n"
    };

    FixtureServer();
    // Base address, e.g. "http://127.0.0.1:41234".
    std::string base() const;
    void add(std::string path_prefix, int status, std::string body, std::string headers = {});
    // Every request target seen, in order.
    const std::vector<std::string>& seen() const { return seen_; }

private:
    void serve();
    QTcpServer server_;
    std::vector<Route> routes_;
    std::vector<std::string> seen_;
};

} // namespace sky::test
