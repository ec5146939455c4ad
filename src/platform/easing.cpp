#include "platform/easing.h"

#include <QEasingCurve>
#include <algorithm>

namespace sky {

namespace {

// One fixed curve per role, built once.
const QEasingCurve& curve(Ease role)
{
    static const QEasingCurve slide(QEasingCurve::OutQuart);   // glides in, settles gently
    static const QEasingCurve pop = [] {                       // grows past its size and settles
        QEasingCurve c(QEasingCurve::OutBack);
        c.setOvershoot(1.4);
        return c;
    }();
    static const QEasingCurve shrink(QEasingCurve::InBack);    // gathers, then goes
    static const QEasingCurve soft(QEasingCurve::InOutSine);
    static const QEasingCurve blend(QEasingCurve::InOutQuad);  // colour changes
    static const QEasingCurve spin(QEasingCurve::OutExpo);     // the splash disc closing in
    static const QEasingCurve breath(QEasingCurve::InOutSine); // in and out like a breath
    static const QEasingCurve linear(QEasingCurve::Linear);
    static const QEasingCurve fallback(QEasingCurve::OutCubic);
    switch (role) {
    case Ease::slide: return slide;
    case Ease::pop: return pop;
    case Ease::shrink: return shrink;
    case Ease::soft: return soft;
    case Ease::blend: return blend;
    case Ease::spin: return spin;
    case Ease::breath: return breath;
    case Ease::linear: return linear;
    case Ease::default_: break;
    }
    return fallback;
}

} // namespace

double ease(Ease role, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t >= 1.0) return 1.0; // every curve lands exactly on its target
    return curve(role).valueForProgress(t);
}

} // namespace sky
