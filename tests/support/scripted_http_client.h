#pragma once
// The HTTP client the tests script: it records every request, and a test answers them in
// any order.

#include "platform/http_client.h"

#include <deque>
#include <string>
#include <vector>

namespace sky {

// Test double: records every request; a test answers them in any order.
class ScriptedHttpClient final : public HttpClient {
public:
    struct Request {
        int id;
        std::string url;
        bool answered = false;
        bool fresh = false; // sent with get_fresh
    };

    int get(const std::string& url) override;
    int get_fresh(const std::string& url) override;
    std::vector<HttpResponse> take_completed() override;

    const std::vector<Request>& requests() const { return requests_; }
    // Requests not yet answered, oldest first.
    std::vector<Request> pending() const;
    // Queues the answer to a request; it is delivered at the next frame's event point.
    void answer(int id, int http_status, std::string body, int retry_after_s = -1);
    void fail(int id, HttpClientStatus why = HttpClientStatus::failed);

private:
    int next_id_ = 1;
    std::vector<Request> requests_;
    std::deque<HttpResponse> done_;
};

} // namespace sky
