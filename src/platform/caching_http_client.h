#pragma once
// Gentle on the services: an HttpClient around another that
//  - reuses a recent good answer for a repeated GET of the same address (how long depends
//    on the address: a rule per service), and delivers it at the next event point, just
//    as a network answer to an instant request would arrive;
//  - lets a GET of an address already on its way wait for that answer instead of sending
//    it twice;
//  - after a failure (no answer, an error status, a body that is not JSON) sends the same
//    address again only after a pause that doubles from 5 s up to 5 min; a 429 answer's
//    Retry-After is honoured. Callers during the pause get the failure again at once.
// A reused answer is marked so, with its age, so that nobody takes it for news.
// get_fresh() skips reuse and pause for that one request. Addresses that no rule names
// pass straight through. Time comes from the app's clock, so tests can move it; a clock
// set back counts as no time passing. Answers of rules marked on_disk (the city service's,
// whose addresses hold no key) are also kept in one file, so a new start reuses them;
// an address holding a key is never written there, whatever the rules say.

#include "platform/clock.h"
#include "platform/http_client.h"

#include <QtGlobal>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sky {

struct HttpReuseRule {
    std::string url_prefix; // addresses starting with this follow the rule
    int keep_seconds = 0;   // how long a good answer is reused
    bool on_disk = false;   // kept across starts too
};

class CachingHttpClient final : public HttpClient {
public:
    static constexpr int kFirstPauseSeconds = 5;
    static constexpr int kLongestPauseSeconds = 300;
    static constexpr int kLongestRetryAfterSeconds = 3600; // a stranger Retry-After is cut to 1 h
    static constexpr std::size_t kMaxKept = 512;           // answers and pauses, each
    static constexpr qint64 kMaxDiskBytes = 4LL << 20;     // a bigger file is not read

    // The clock is referenced and must outlive the client. disk_file: where on_disk
    // answers are kept; empty keeps nothing on disk.
    CachingHttpClient(std::unique_ptr<HttpClient> inner, const Clock& clock, std::vector<HttpReuseRule> rules,
                      std::string disk_file = {});
    CachingHttpClient(const CachingHttpClient&) = delete;
    CachingHttpClient& operator=(const CachingHttpClient&) = delete;

    int get(const std::string& url) override;
    int get_fresh(const std::string& url) override;
    std::vector<HttpResponse> take_completed() override;
    // Every kept answer and pause forgotten and the file removed; answers still on their
    // way are handed out but not kept.
    void forget_kept_answers() override;

    // The pause after the n-th failure in a row (n >= 1), in seconds.
    static int pause_after(int failures);

private:
    struct Kept {
        HttpResponse answer;
        std::int64_t until = 0; // reused while now < until
        std::int64_t fetched_wall = 0; // wall-clock seconds when fetched, for the file
        std::int64_t fetched = 0;      // on the client's own seconds, for the answer's age
        bool on_disk = false;
    };
    struct Pause {
        int failures = 0;
        std::int64_t until = 0; // not sent again while now < until
        HttpResponse failure;   // handed to callers meanwhile
    };
    struct OnItsWay {
        std::string url;
        const HttpReuseRule* rule = nullptr; // null: passed through
        std::vector<int> callers;            // our ids waiting for this answer
    };

    int send(const std::string& url, bool fresh);
    int next_id();
    const HttpReuseRule* rule_for(const std::string& url) const;
    void reply_now(int id, const HttpResponse& from, std::int64_t age = 0);
    void settle(const OnItsWay& way, const HttpResponse& r);
    std::int64_t now();
    void load_disk();
    void save_disk() const;

    std::unique_ptr<HttpClient> inner_;
    const Clock& clock_;
    std::vector<HttpReuseRule> rules_;
    std::string disk_file_;
    std::map<std::string, Kept> kept_;
    std::map<std::string, Pause> paused_;
    std::map<int, OnItsWay> on_its_way_;        // by the inner client's id
    std::map<std::string, int> on_its_way_url_; // address -> inner id
    std::deque<HttpResponse> ready_;            // answered without the network
    int next_id_ = 1;
    std::int64_t elapsed_ = 0, last_wall_ = 0; // seconds
    bool started_ = false;
};

} // namespace sky
