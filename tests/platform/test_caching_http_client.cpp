// Answer reuse, joining, back-off and Retry-After of the caching client, over a scripted
// network and a clock the test moves.
#include "platform/caching_http_client.h"
#include "platform/qt_http_client.h"
#include "support/scripted_http_client.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using namespace sky;

namespace {

// This address falls under the 600 s rule of the fixture and kCity under the 86400 s one. kGood
// has to be JSON, because a 200 answer with another body counts as a failure.
constexpr const char* kWeather = "http://w.test/data/2.5/weather?id=1&appid=k";
constexpr const char* kCity = "http://c.test/api/cities/?search=Brighton&limit=1";
constexpr const char* kGood = R"({"ok":1})";

// Gives each test a new client, network and clock. Requests go in through client_, the test plays
// the server through net_, and results come out of take_completed().
class CachingClient : public ::testing::Test {
protected:
    CachingClient()
    {
        auto net = std::make_unique<ScriptedHttpClient>();
        // Taken before the move; the client owns the network from then on, so net_ is valid as
        // long as client_ is.
        net_ = net.get();
        client_ = std::make_unique<CachingHttpClient>(std::move(net), clock_,
                                                      std::vector<HttpReuseRule>{{"http://w.test/data/", 600},
                                                                                 {"http://c.test/", 86400}});
    }

    // How many requests reached the network so far.
    std::size_t sent() const { return net_->requests().size(); }
    // The network numbers its own requests, and answer() and fail() want that number, not the one
    // client_->get() returned. At least one request must have been sent, as back() needs a
    // non-empty list.
    int last_net_id() const { return net_->requests().back().id; }

    // Declared before client_, so it is built first and destroyed last; the client goes on reading
    // this very clock as the tests move it.
    FixedClock clock_{DateTime{2026, 6, 15, 12, 0, 0}};
    ScriptedHttpClient* net_ = nullptr;
    std::unique_ptr<CachingHttpClient> client_;
};

TEST_F(CachingClient, AGoodAnswerIsReusedUntilItsTimeRunsOut)
{
    const int first = client_->get(kWeather);
    net_->answer(last_net_id(), 200, kGood);
    auto got = client_->take_completed();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, first);
    EXPECT_FALSE(got[0].reused);

    // One second short of the 600 s lifetime, so the answer must still be reused.
    clock_.advance_seconds(599);
    const int second = client_->get(kWeather);
    // A reused answer still gets a request id of its own, so that callers can match it.
    EXPECT_NE(second, first);
    EXPECT_EQ(sent(), 1u);
    got = client_->take_completed(); // the next event point, as a network answer would be
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, second);
    EXPECT_EQ(got[0].body, kGood);
    EXPECT_EQ(got[0].http_status, 200);
    EXPECT_TRUE(got[0].reused);

    // Now exactly 600 s old: the lifetime ends at the limit, not one second after it.
    clock_.advance_seconds(1);
    client_->get(kWeather);
    EXPECT_EQ(sent(), 2u) << "10 minutes on, the weather is asked for again";
}

// A reused answer tells how old it is, so nobody takes it for a new one; callers that
// joined a request on its way got it fetched just now.
TEST_F(CachingClient, AReusedAnswerCarriesItsAge)
{
    client_->get(kWeather);
    client_->get(kWeather); // joins the one on its way
    net_->answer(last_net_id(), 200, kGood);
    auto got = client_->take_completed();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].age_s, 0);
    EXPECT_EQ(got[1].age_s, 0);

    clock_.advance_seconds(420);
    client_->get(kWeather);
    got = client_->take_completed();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].reused);
    EXPECT_EQ(got[0].age_s, 420);
}

TEST_F(CachingClient, CallersOfAnAddressOnItsWayShareOneRequest)
{
    const int a = client_->get(kCity);
    const int b = client_->get(kCity);
    // Even a fresh request joins one already on its way, since that answer will be new anyway.
    const int c = client_->get_fresh(kCity);
    EXPECT_EQ(sent(), 1u);
    net_->answer(last_net_id(), 200, kGood);
    const auto got = client_->take_completed();
    // One network answer completes all three ids, in the order in which they were asked for.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].id, a);
    EXPECT_EQ(got[1].id, b);
    EXPECT_EQ(got[2].id, c);
    for (const auto& r : got) EXPECT_EQ(r.body, kGood);
}

TEST_F(CachingClient, FailuresPauseTheAddressDoublingFrom5sTo5Minutes)
{
    // A caller every second for an hour against a network that never answers well: the
    // network is asked at 0, 5, 15, 35, 75, 155, 315 s and then every 300 s.
    std::vector<int> asked_at;
    for (int t = 0; t < 3600; ++t) {
        const std::size_t before = sent();
        client_->get(kWeather);
        // A growing count is the only sign that this call got through; during a pause get() leaves
        // it unchanged.
        if (sent() > before) {
            asked_at.push_back(t);
            net_->fail(last_net_id());
        }
        const auto got = client_->take_completed();
        // Sent or held back, the call must complete within the same second, so a paused caller is
        // not left waiting.
        ASSERT_EQ(got.size(), 1u) << "every caller hears at once, t=" << t;
        EXPECT_EQ(got[0].client_status, HttpClientStatus::failed);
        clock_.advance_seconds(1);
    }
    // The gaps are 5, 10, 20, 40, 80 and 160 s; the next doubling would be 320 and is cut to 300.
    // So 155 + 160 = 315, then 615, and so on. The attempt after 3315 would fall at 3615, past the
    // end of the loop.
    const std::vector<int> expected{0, 5, 15, 35, 75, 155, 315, 615, 915, 1215, 1515, 1815, 2115, 2415, 2715, 3015, 3315};
    EXPECT_EQ(asked_at, expected);
}

TEST_F(CachingClient, FailureKindsThatPause)
{
    struct Case {
        const char* what;
        int status;
        std::string body;
        bool pauses;
    };
    const Case cases[] = {
        {"server error", 503, "{}", true},
        {"refused key", 401, R"({"cod":401})", true},
        {"not JSON", 200, "<html>portal</html>", true},
        {"good", 200, kGood, false},
    };
    for (const Case& c : cases) {
        // A separate clock, network and client for each case, so that no pause or stored answer
        // carries over to the next.
        FixedClock clock{DateTime{2026, 6, 15, 12, 0, 0}};
        auto net = std::make_unique<ScriptedHttpClient>();
        ScriptedHttpClient& n = *net;
        CachingHttpClient client(std::move(net), clock, {{"http://w.test/", 600}});
        client.get(kWeather);
        n.answer(n.requests().back().id, c.status, c.body);
        client.take_completed();
        // Inside the first pause of 5 s, and far inside the 600 s lifetime of the good answer.
        clock.advance_seconds(4);
        client.get(kWeather);
        const auto got = client.take_completed();
        EXPECT_EQ(n.requests().size(), 1u) << c.what; // paused, or a good answer reused
        ASSERT_EQ(got.size(), 1u) << c.what;
        // A paused caller receives the status and body of the answer that caused the pause, not a
        // generic failure.
        EXPECT_EQ(got[0].http_status, c.status) << c.what;
        EXPECT_EQ(got[0].body, c.body) << c.what;
        clock.advance_seconds(2); // 6 s after the answer: past the first pause
        client.get(kWeather);
        // After a failure the pause is over and a second request goes out; the good answer is
        // still being reused.
        EXPECT_EQ(n.requests().size(), c.pauses ? 2u : 1u) << c.what;
    }
}

TEST_F(CachingClient, A429IsNotAskedAgainBeforeItsRetryAfter)
{
    client_->get(kWeather);
    // The last argument is the Retry-After value in seconds.
    net_->answer(last_net_id(), 429, R"({"cod":429})", 60);
    client_->take_completed();
    // Asks at seconds 1 to 59. The usual first pause of 5 s would have let a request through early
    // on, so a count of one shows that the longer wait wins.
    for (int t = 1; t < 60; ++t) {
        clock_.advance_seconds(1);
        client_->get(kWeather);
        client_->take_completed();
    }
    EXPECT_EQ(sent(), 1u);
    clock_.advance_seconds(1);
    client_->get(kWeather);
    EXPECT_EQ(sent(), 2u);
}

TEST_F(CachingClient, AFreshRequestSkipsReuseAndPause)
{
    client_->get(kWeather);
    net_->answer(last_net_id(), 200, kGood);
    client_->take_completed();
    // No time has passed, so a plain get() would have reused the answer.
    client_->get_fresh(kWeather);
    EXPECT_EQ(sent(), 2u);
    // The mark must reach the network client too, not just steer the choice made here.
    EXPECT_TRUE(net_->requests().back().fresh);
    // A failed fresh request starts a pause like any other, which the plain get() below then
    // meets.
    net_->fail(last_net_id());
    client_->take_completed();

    client_->get(kWeather); // paused now, and the older good answer is not handed out
    auto got = client_->take_completed();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].client_status, HttpClientStatus::failed);
    // Still inside the pause, yet this one goes out as the third request.
    client_->get_fresh(kWeather);
    EXPECT_EQ(sent(), 3u);
}

TEST_F(CachingClient, SuccessEndsThePauseAndOtherAddressesPassThrough)
{
    client_->get(kCity);
    net_->fail(last_net_id());
    client_->take_completed();
    // Exactly the length of the first pause, so the address may be asked again.
    clock_.advance_seconds(5);
    client_->get(kCity);
    net_->answer(last_net_id(), 200, kGood);
    client_->take_completed();
    EXPECT_EQ(sent(), 2u);

    // Addresses no rule names are neither reused nor paused nor joined.
    client_->get("http://elsewhere.test/a");
    // Asked while the first is still unanswered: two more requests on top of the two for the city
    // make four.
    client_->get("http://elsewhere.test/a");
    EXPECT_EQ(sent(), 4u);
    // Indexes 2 and 3 are the two requests just sent; 0 and 1 were the city's.
    net_->fail(net_->requests()[2].id);
    net_->answer(net_->requests()[3].id, 200, kGood);
    const auto got = client_->take_completed();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0].id, got[1].id);
    // Goes out at once although one answer for this address was good and another failed, so
    // neither was remembered.
    client_->get("http://elsewhere.test/a");
    EXPECT_EQ(sent(), 5u);
}

TEST_F(CachingClient, AClockSetBackNeitherKeepsAnswersNorPausesLonger)
{
    client_->get(kWeather);
    net_->answer(last_net_id(), 200, kGood);
    client_->take_completed();
    // The stored answer now lies an hour in the future, so its plain age would be negative.
    clock_.advance_seconds(-3600); // daylight saving ends, or the user sets the clock
    // This call matters: it lets the client meet the earlier time before the clock runs on.
    client_->take_completed();     // the next frame
    // The clock reads 11:10, still 50 minutes before the answer's own time of 12:00. Judged by
    // that alone it would stay fresh for another hour, but 600 s have passed and a new request is
    // due.
    clock_.advance_seconds(600);
    client_->get(kWeather);
    EXPECT_EQ(sent(), 2u);
}

TEST(CachingClientDisk, CityAnswersOutliveARestartButNoKeyIsEverWritten)
{
    QTemporaryDir dir;
    // The cache directory does not exist yet; the client has to create it.
    const std::string file = dir.filePath("cache/answers.json").toStdString();
    // One base for both services, as in the demo: the weather rule comes first.
    const std::vector<HttpReuseRule> rules{{"http://s.test/data/", 600, false}, {"http://s.test/", 86400, true}};
    // This address also starts with the base of the second rule, which allows saving to disk. Only
    // the order of the rules keeps it, and the key in it, under the first.
    const std::string weather = "http://s.test/data/2.5/weather?id=1&appid=0123456789abcdef0123456789abcdef";
    const std::string city = "http://s.test/api/cities/?search=Brighton&limit=1";
    // Matches only the rule that allows saving, so here the key in the address must itself keep
    // the answer off the disk.
    const std::string probe = "http://s.test/check?access_key=secret";
    FixedClock clock{DateTime{2026, 6, 15, 12, 0, 0}};
    {
        auto net = std::make_unique<ScriptedHttpClient>();
        ScriptedHttpClient& n = *net;
        CachingHttpClient client(std::move(net), clock, rules, file);
        for (const std::string& url : {weather, city, probe}) {
            client.get(url);
            n.answer(n.requests().back().id, 200, kGood);
        }
        // Collects all three answers; the client is then destroyed at the end of the block, before
        // the file is read.
        client.take_completed();
    }
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string text = f.readAll().toStdString();
    // Shows that something was saved; without it an empty file would pass the two checks below.
    EXPECT_NE(text.find("search=Brighton"), std::string::npos);
    EXPECT_EQ(text.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);

    struct Case {
        int hours_later;
        bool from_disk;
    };
    // Against a lifetime of 24 hours: 23 is within it, 25 is past it, and -1 means the answer was
    // saved at a time the clock has not reached.
    for (const Case c : {Case{23, true}, Case{25, false}, Case{-1, false}}) {
        FixedClock later{DateTime{2026, 6, 15, 12, 0, 0}.plus_seconds(c.hours_later * 3600LL)};
        auto net = std::make_unique<ScriptedHttpClient>();
        ScriptedHttpClient& n = *net;
        CachingHttpClient client(std::move(net), later, rules, file);
        const int id = client.get(city);
        client.get(weather);
        // The weather answer was not saved, so that request goes out in each case. The city adds a
        // second one only when its saved answer is not used.
        EXPECT_EQ(n.requests().size(), c.from_disk ? 1u : 2u) << c.hours_later << " h later";
        const auto got = client.take_completed();
        if (c.from_disk) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].id, id);
            EXPECT_EQ(got[0].body, kGood);
        }
    }
}

// One city answer kept on disk by a client over a scripted network.
void keep_one_city_answer(const std::string& file, FixedClock& clock)
{
    auto net = std::make_unique<ScriptedHttpClient>();
    ScriptedHttpClient& n = *net;
    CachingHttpClient client(std::move(net), clock, {{"http://c.test/", 86400, true}}, file);
    client.get(kCity);
    n.answer(n.requests().back().id, 200, kGood);
    client.take_completed();
}

// The cache file is replaced, never written through: a symlink put at its path (to another
// file of the user's) is replaced by the cache, and the file it pointed to stays as it was.
// Both the file and its folder are for the user alone, whatever the umask.
TEST(CachingClientDisk, TheFileIsReplacedNeverWrittenThroughAndPrivate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("cache")));
    ASSERT_EQ(::chmod(dir.filePath("cache").toLocal8Bit().constData(), 0755), 0);
    const std::string file = dir.filePath("cache/answers.json").toStdString();
    const QString other = dir.filePath("letter.txt");
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Dear diary");
    }
    ASSERT_TRUE(QFile::link(other, QString::fromStdString(file)));
    FixedClock clock{DateTime{2026, 6, 15, 12, 0, 0}};
    const mode_t old_umask = ::umask(0);
    keep_one_city_answer(file, clock);
    ::umask(old_umask);

    QFile letter(other);
    ASSERT_TRUE(letter.open(QIODevice::ReadOnly));
    EXPECT_EQ(letter.readAll(), "Dear diary");
    struct stat info {};
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the symlink itself was replaced";
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.filePath("cache").toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    QFile cache(QString::fromStdString(file));
    ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cache.readAll().contains("search=Brighton"));
}

// Forgetting (all data deleted) drops what memory and the file hold: the next start asks
// again, and an answer still on its way then is handed out but not kept.
TEST(CachingClientDisk, ForgettingRemovesTheFileAndWhatMemoryHolds)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("cache/answers.json").toStdString();
    FixedClock clock{DateTime{2026, 6, 15, 12, 0, 0}};
    keep_one_city_answer(file, clock);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));

    auto net = std::make_unique<ScriptedHttpClient>();
    ScriptedHttpClient& n = *net;
    CachingHttpClient client(std::move(net), clock, {{"http://c.test/", 86400, true}}, file);
    client.get(kCity);
    ASSERT_EQ(n.requests().size(), 0u) << "answered from the file";
    client.take_completed();
    constexpr const char* kOther = "http://c.test/api/cities/?search=Hove&limit=1";
    client.get(kOther);
    client.forget_kept_answers();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
    n.answer(n.requests().back().id, 200, kGood);
    EXPECT_EQ(client.take_completed().size(), 1u) << "the answer on its way still arrives";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file))) << "but is not kept";
    client.get(kCity);
    client.get(kOther);
    EXPECT_EQ(n.requests().size(), 3u) << "both asked again";
}

TEST(RetryAfter, SecondsOrAnHttpDate)
{
    const QDateTime now(QDate(2026, 12, 23), QTime(14, 0), QTimeZone::utc());
    ASSERT_TRUE(now.isValid());
    EXPECT_EQ(retry_after_seconds("60", now), 60);
    EXPECT_EQ(retry_after_seconds(" 120 ", now), 120);
    // From 14:00:00 to 14:01:30 is 90 s.
    EXPECT_EQ(retry_after_seconds("Wed, 23 Dec 2026 14:01:30 GMT", now), 90);
    // A date already past means no wait, and is kept apart from -1, which stands for a value that
    // cannot be read.
    EXPECT_EQ(retry_after_seconds("Wed, 23 Dec 2026 13:00:00 GMT", now), 0);
    EXPECT_EQ(retry_after_seconds("soon", now), -1);
    EXPECT_EQ(retry_after_seconds("", now), -1);
    // Too large for 32 bits: the result must stay a long wait and not wrap round to a small or
    // negative one.
    EXPECT_GT(retry_after_seconds("99999999999999", now), 3600);
}

} // namespace
