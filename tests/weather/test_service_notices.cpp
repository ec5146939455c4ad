#include "weather/service_notices.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::weather {
namespace {

HttpResponse answer(int status) { return {1, HttpClientStatus::ok, status, "{}"}; }
HttpResponse no_answer() { return {1, HttpClientStatus::timed_out, 0, ""}; }
HttpResponse reused(HttpResponse r)
{
    r.reused = true;
    return r;
}

TEST(ServiceNotices, EachTroubleIsSaidOncePerServiceUntilItAnswersWell)
{
    struct Step {
        Service to;
        HttpResponse r;
        std::string said;
    };
    const Step steps[] = {
        {Service::weather, answer(401), kNoticeWeatherKeyRefused},
        {Service::weather, answer(401), ""},         // said already
        {Service::city, answer(200), ""},            // the other service's success changes nothing
        {Service::weather, answer(401), ""},
        {Service::weather, answer(429), kNoticeWeatherAllowance},
        {Service::weather, answer(404), ""},         // one request's trouble, not the service's
        {Service::weather, no_answer(), kNoticeWeatherUnreachable},
        {Service::weather, no_answer(), ""},         // unreachable, said already
        {Service::weather, answer(503), kNoticeWeatherTrouble}, // it answers: its own fault
        {Service::weather, answer(500), ""},         // having problems, said already
        {Service::weather, reused(answer(200)), ""}, // a reused answer proves nothing
        {Service::weather, answer(401), ""},
        {Service::weather, answer(200), ""},         // working again
        {Service::weather, answer(401), kNoticeWeatherKeyRefused},
        {Service::city, answer(502), kNoticeCityTrouble},
        {Service::city, no_answer(), kNoticeCityUnreachable},
        {Service::city, reused(no_answer()), ""},
        {Service::city, answer(429), kNoticeCityAllowance},
    };
    ServiceNotices notices;
    int i = 0;
    for (const Step& s : steps) EXPECT_EQ(notices.note(s.to, s.r), s.said) << "step " << i++;
}

// A 5xx is the service's own trouble, not the connection's: the words say so.
TEST(ServiceNotices, A5xxSaysTheServiceIsHavingProblemsAndNoAnswerThatItCannotBeReached)
{
    for (const int status : {500, 502, 503, 504}) {
        ServiceNotices n;
        EXPECT_EQ(n.note(Service::weather, answer(status)), "The weather service is having problems. Try again later.")
            << status;
        EXPECT_EQ(n.note(Service::city, answer(status)), "The city service is having problems. Try again later.")
            << status;
    }
    ServiceNotices n;
    EXPECT_EQ(n.note(Service::weather, no_answer()), kNoticeWeatherUnreachable);
    EXPECT_NE(std::string(kNoticeWeatherUnreachable).find("cannot be reached"), std::string::npos);
}

} // namespace
} // namespace sky::weather
