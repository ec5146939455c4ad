#pragma once
// An HTTP client that answers the city requests under the built-in city address
// (kBuiltinCityBaseUrl) from the app's own city catalogue, in the city service's wire
// form, and hands every other request to the client it wraps. Its answers arrive like
// network answers: at the next take_completed(), inside the frame loop, never within get().

#include "platform/http_client.h"
#include "weather/city_catalogue.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sky::weather {

class BuiltinCityClient final : public HttpClient {
  public:
    // Hits a search answer holds when the request names no limit.
    static constexpr int kDefaultLimit = 25;
    static constexpr int kMaxLimit = 1000;

    // Answers from the built-in catalogue, opened at the first city request (never on
    // the way to the first frame).
    explicit BuiltinCityClient(std::unique_ptr<HttpClient> inner);
    // Answers from `catalogue`, which is referenced and must outlive the client.
    BuiltinCityClient(std::unique_ptr<HttpClient> inner, const CityCatalogue& catalogue);

    int get(const std::string& url) override;
    // The catalogue's answers are always fresh; other requests go on as fresh ones.
    int get_fresh(const std::string& url) override;
    std::vector<HttpResponse> take_completed() override;

    // The answer to a request under the built-in address (status and body), as get()
    // would deliver it. For tests and the sample services.
    static HttpResponse answer(const CityCatalogue& catalogue, const std::string& url);

  private:
    int send(const std::string& url, bool fresh);

    std::unique_ptr<HttpClient> inner_;
    const CityCatalogue* catalogue_; // null until the first city request, for the built-in one
    int next_id_ = 1;
    std::unordered_map<int, int> outer_id_; // the inner client's ids -> the ids handed out
    std::vector<HttpResponse> ready_;       // own answers waiting for the next take
};

} // namespace sky::weather
