#include "screens/insight/insight_words.h"

#include <cmath>
#include <cstdio>

namespace sky::app::insight {

namespace {

std::string one(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string p_text(double p)
{
    if (p < 0.001) return "below 0.001";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", p);
    return buf;
}

std::string threshold_text(double t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, std::trunc(t) == t ? "%.0f" : "%.1f", t);
    return buf;
}

struct Thirds {
    const char* upper;
    const char* lower;
    const char* what; // the factor as a noun, for "varied too little"
};

Thirds thirds_of(Factor f)
{
    switch (f) {
    case Factor::pressure:
        return {"highest-pressure third", "lowest-pressure third", "pressure"};
    case Factor::humidity:
        return {"most humid third", "driest third", "humidity"};
    case Factor::temperature:
        return {"warmest third", "coldest third", "temperature"};
    case Factor::pollen:
        return {"highest-pollen third", "lowest-pollen third", "pollen"};
    case Factor::air_quality:
        return {"worst-air third", "cleanest-air third", "air quality"};
    default:
        return {"windiest third", "calmest third", "wind"};
    }
}

std::string plural_days(int n) { return std::to_string(n) + (n == 1 ? " day" : " days"); }

} // namespace

std::string factor_name(Factor f)
{
    switch (f) {
    case Factor::pressure_change:
        return "Pressure change (24 h)";
    case Factor::pressure:
        return "Pressure";
    case Factor::humidity:
        return "Humidity";
    case Factor::temperature:
        return "Temperature";
    case Factor::pollen:
        return "Pollen";
    case Factor::air_quality:
        return "Air quality";
    default:
        return "Wind";
    }
}

std::string signed_one(double v)
{
    const double r = std::round(v * 10) / 10;
    if (r == 0) return "0.0";
    return (r > 0 ? "+" : "\u2212") + one(std::abs(r));
}

double fall_threshold_of(const std::string& pressure_alert)
{
    if (pressure_alert == "3") return 3;
    if (pressure_alert == "8") return 8;
    return 5; // "5", and "off": the warning may be off, the comparison still needs a line
}

std::string effect_words(Factor f, const FactorFigures& fig, const std::string& symptom, double fall_threshold)
{
    const std::string t = threshold_text(fall_threshold);
    if (f == Factor::pressure_change && fig.days < kMinDays) {
        if (fig.days == 0) return "Your diary holds no 24-h change of pressure for these days yet.";
        return "The 24-h change of pressure is known on " + plural_days(fig.days) + " of these; " +
               std::to_string(kMinDays - fig.days) + " more are needed.";
    }
    if ((f == Factor::pollen || f == Factor::air_quality) && fig.days < kMinDays) {
        const char* what = f == Factor::pollen ? "pollen count" : "air-quality index";
        if (fig.days == 0) return std::string("Your diary holds no ") + what + " for these days yet.";
        return std::string("The ") + what + " is known on " + plural_days(fig.days) + " of these; " +
               std::to_string(kMinDays - fig.days) + " more are needed.";
    }
    if (!fig.compared) {
        if (f == Factor::pressure_change) {
            const std::string start = fig.days_a == 0 ? std::string("None") : std::to_string(fig.days_a);
            return start + " of your " + std::to_string(fig.days_a + fig.days_b) + " days came after a fall of " + t +
                   " hPa or more, " + (fig.days_b < kMinGroupDays ? "and too few others" : "too few to compare yet") +
                   ".";
        }
        const Thirds th = thirds_of(f);
        return std::string("The ") + th.what + " varied too little over these days to compare its " + th.upper +
               " with its " + th.lower + ".";
    }
    std::string s;
    if (f == Factor::pressure_change)
        s = "On the days after pressure fell " + t + " hPa or more in 24 h your " + symptom + " averaged " +
            one(fig.mean_a) + ", on the other days " + one(fig.mean_b) + ".";
    else {
        const Thirds th = thirds_of(f);
        s = std::string("On the ") + th.upper + " of your days your " + symptom + " averaged " + one(fig.mean_a) +
            ", on the " + th.lower + " " + one(fig.mean_b) + ".";
    }
    s += " Difference " + signed_one(fig.mean_a - fig.mean_b);
    if (fig.interval.valid)
        s += " (95 % interval " + signed_one(fig.interval.low) + " to " + signed_one(fig.interval.high) + ")";
    s += ", from " + std::to_string(fig.days_a) + " and " + plural_days(fig.days_b) + ".";
    return s;
}

std::string figures_words(const FactorFigures& fig)
{
    if (fig.days < kMinDays) return {};
    if (!fig.tested) return "No test: the level or the weather was the same on every day.";
    char rho[32];
    std::snprintf(rho, sizeof rho, "%+.2f", fig.rho);
    std::string r = rho;
    if (r[0] == '-') r = "\u2212" + r.substr(1);
    return "Spearman\u2019s \u03c1 " + r + " \u00b7 p " + p_text(fig.p) + " \u00b7 corrected for seven " +
           p_text(fig.p_holm) + " \u00b7 " + plural_days(fig.days);
}

std::string days_needed_words(int days)
{
    const int more = kMinDays - days;
    if (days <= 0)
        return "No day with a level and the weather recorded yet. Once " + std::to_string(kMinDays) +
               " are, this card shows what went together.";
    return plural_days(days) + " with a level and the weather recorded so far; " + std::to_string(more) + " more " +
           (more == 1 ? "is" : "are") + " needed before this card shows what went together.";
}

std::string days_words(int days) { return plural_days(days); }

std::optional<int> same_level_throughout(const SymptomSample& s)
{
    const std::vector<double>& levels = s.factors[static_cast<std::size_t>(Factor::pressure)].levels;
    if (levels.empty()) return std::nullopt;
    for (double v : levels)
        if (v != levels.front()) return std::nullopt;
    return static_cast<int>(levels.front());
}

std::string same_level_words(const std::string& symptom, int level, int days)
{
    static const char* const kLabels[] = {"", "Mild", "Moderate", "Severe", "Unbearable"};
    const char* label = level >= 1 && level <= 4 ? kLabels[level] : "";
    return "Your " + symptom + " was " + label + " (" + std::to_string(level) + ") on all " + std::to_string(days) +
           " of these days: with no worse days there is nothing to compare yet.";
}

} // namespace sky::app::insight
