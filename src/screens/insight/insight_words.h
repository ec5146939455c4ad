#pragma once
// What the insight cards say, from the figures: the factor's name, the two groups' means
// in words, the figures behind them and how many more days are needed. The words report
// what went together and never say what caused what.

#include "screens/insight/insight_figures.h"

#include <optional>
#include <string>

namespace sky::app::insight {

inline constexpr const char* kWorkingItOut = "Working it out\u2026";
inline constexpr const char* kNotWhy = "Your diary shows which weather went together with your worse days, not why.";
inline constexpr const char* kVerdictsExplained =
    "\u201cClear link\u201d: unlikely to be chance alone, even allowing for the seven kinds of weather and air "
    "looked at. \u201cPossible link, may be chance\u201d: unlikely to be chance only when each kind is looked at alone. "
    "Counted are the days with a level and the weather recorded; the means are pain levels from 1 (mild) to 4 "
    "(unbearable).";

// "Pressure change (24 h)", "Pressure", "Humidity", "Temperature", "Wind", "Pollen", "Air quality".
std::string factor_name(Factor f);

// The means of the two groups in words, and their difference with its interval; or why
// the groups are not compared.
std::string effect_words(Factor f, const FactorFigures& fig, const std::string& symptom, double fall_threshold);

// "Spearman's ρ +0.52 · p 0.001 · corrected for seven 0.004", or why there is no test.
std::string figures_words(const FactorFigures& fig);

// "12 days with a level and the weather so far; 8 more are needed." and the like.
std::string days_needed_words(int days);

// "48 days".
std::string days_words(int days);

// The one level a symptom had on all its counted days, if it never changed: then nothing
// can go together with its worse days.
std::optional<int> same_level_throughout(const SymptomSample& s);
// "Your Hayfever was Moderate (2) on all 40 of these days: nothing to compare yet."
std::string same_level_words(const std::string& symptom, int level, int days);

// A signed number with one decimal and a real minus sign: "+0.9", "−1.4", "0.0".
std::string signed_one(double v);

// The threshold a fall must reach, from the pressure alert setting: its hPa, 5 when off.
double fall_threshold_of(const std::string& pressure_alert);

} // namespace sky::app::insight
