#include "app/text_size.h"

#include <cmath>
#include <iterator>

namespace sky::app {

std::string text_size_label(int size) { return size >= 150 ? "Larger" : size >= 125 ? "Large" : "Normal"; }

int text_size_of_desktop(std::optional<double> factor)
{
    if (!factor || !std::isfinite(*factor)) return 100;
    int best = 100;
    for (int v : kTextSizes)
        if (std::abs(*factor * 100 - v) < std::abs(*factor * 100 - best)) best = v;
    return best;
}

int text_size_after(int size)
{
    for (std::size_t i = 0; i + 1 < std::size(kTextSizes); ++i)
        if (kTextSizes[i] == size) return kTextSizes[i + 1];
    return kTextSizes[0];
}

void apply_text_size(Runtime& rt, const AppState& s) { rt.set_text_scale(s.prefs.text_size / 100.0); }

} // namespace sky::app
