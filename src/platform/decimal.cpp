#include "platform/decimal.h"

#include <charconv>
#include <cmath>

namespace sky {

std::optional<double> read_decimal_at(std::string_view text, std::size_t& at)
{
    if (at >= text.size()) return std::nullopt;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    // from_chars is locale-independent; it would also take "inf", "nan" and their spellings,
    // which the finiteness check refuses.
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end == first || !std::isfinite(v)) return std::nullopt;
    at = static_cast<std::size_t>(end - text.data());
    return v;
}

std::optional<double> read_decimal(std::string_view text, DecimalForm form)
{
    if (form.plus_sign && !text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    std::size_t at = 0;
    const auto v = read_decimal_at(text, at);
    if (!v || at != text.size()) return std::nullopt;
    return v;
}

} // namespace sky
