#pragma once
// Asynchronous HTTP GET: a request returns an id at once, its completion arrives later
// as an event inside the frame loop.

#include <string>
#include <vector>

namespace sky {

enum class HttpClientStatus {
    ok = 0,        // an HTTP answer arrived (any HTTP status)
    failed = 1,    // no answer: refused, unreachable, TLS failure
    timed_out = 2, // no answer within the time-out
};

struct HttpResponse {
    int id = -1;
    HttpClientStatus client_status = HttpClientStatus::failed;
    int http_status = 0; // 0 when no answer arrived
    std::string body;
    int retry_after_s = -1; // the answer's Retry-After in seconds; -1 when it gave none
    bool reused = false;    // handed out again from a recent answer, not fetched now
    int age_s = 0;          // a reused answer: seconds since it was fetched (0: just now)
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a GET; ids are unique for the life of the client and never -1.
    virtual int get(const std::string& url) = 0;
    // The same GET, sent past any reuse of recent answers and any back-off after failures:
    // the user asked for now. A client that keeps nothing sends it as get() does.
    virtual int get_fresh(const std::string& url) { return get(url); }
    // Completions that arrived since the last call, oldest first.
    virtual std::vector<HttpResponse> take_completed() = 0;
    // Forgets every answer kept for reuse, in memory and on disk (their addresses name the
    // places the user looked for), and keeps none of those still on their way. A client
    // that keeps nothing does nothing.
    virtual void forget_kept_answers() {}
};

} // namespace sky
