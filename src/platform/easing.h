#pragma once
// Easing roles: each is one fixed curve, a pure function of t in 0..1.

namespace sky {

enum class Ease { slide, pop, shrink, soft, blend, spin, breath, linear, default_ };

// Progress (usually 0..1, overshooting for pop) at time t in 0..1.
double ease(Ease role, double t);

} // namespace sky
