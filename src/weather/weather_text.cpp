#include "weather/weather_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace sky::weather {

namespace {

bool is_unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

std::string percent_encode(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string geoid_byurl(std::string_view url)
{
    if (url.size() < 2) return {};
    const std::string_view body = url.substr(0, url.size() - 1);
    const auto colon = body.rfind(':');
    return std::string(colon == std::string_view::npos ? body : body.substr(colon + 1));
}

int whole_number(double value)
{
    constexpr double kLimit = 1e9;
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::round(std::clamp(value, -kLimit, kLimit)));
}

std::string decimal_text(double value)
{
    if (!std::isfinite(value)) return "0";
    char buf[400]; // room for the largest whole double, 309 digits
    if (std::floor(value) == value) {
        if (value == 0) return "0"; // no "-0"
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
        return ec == std::errc() ? std::string(buf, end) : std::string("0");
    }
    // Not whole, so |value| < 2^52 and the hundredths fit in 64 bits. Halves round away from 0.
    const std::int64_t hundredths = std::llround(value * 100.0);
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(hundredths));
    std::string out = hundredths < 0 ? "-" : "";
    out += std::to_string(magnitude / 100);
    out += '.';
    const auto cents = static_cast<unsigned>(magnitude % 100);
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
    return out;
}

} // namespace sky::weather
