#include "support/scripted_http_client.h"

namespace sky {

int ScriptedHttpClient::get(const std::string& url)
{
    const int id = next_id_++;
    requests_.push_back({id, url, false});
    return id;
}

int ScriptedHttpClient::get_fresh(const std::string& url)
{
    const int id = get(url);
    requests_.back().fresh = true;
    return id;
}

std::vector<HttpResponse> ScriptedHttpClient::take_completed()
{
    std::vector<HttpResponse> out(done_.begin(), done_.end());
    done_.clear();
    return out;
}

std::vector<ScriptedHttpClient::Request> ScriptedHttpClient::pending() const
{
    std::vector<Request> out;
    for (const auto& r : requests_)
        if (!r.answered) out.push_back(r);
    return out;
}

void ScriptedHttpClient::answer(int id, int http_status, std::string body, int retry_after_s)
{
    for (auto& r : requests_)
        if (r.id == id) r.answered = true;
    done_.push_back({id, HttpClientStatus::ok, http_status, std::move(body), retry_after_s});
}

void ScriptedHttpClient::fail(int id, HttpClientStatus why)
{
    for (auto& r : requests_)
        if (r.id == id) r.answered = true;
    done_.push_back({id, why, 0, {}});
}

} // namespace sky
