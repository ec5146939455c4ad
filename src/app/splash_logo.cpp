#include "app/splash_logo.h"

#include "app/rm_splash_controller.h"
#include "app/splash_logo_text.h"
#include "platform/canvas.h"

namespace sky::app {

void SplashLogo::on_create()
{
    image = kImage;
    image_speed = 0.5;
    circle_radius = rt().height();
    background_col = st().pal.col_base_light;
    text_x = 0.5 * rt().width();
    rt().tween(*this, circle_radius, 180, 2.5, Ease::spin);
    timer[0] = 45;
}

void SplashLogo::on_timer(int index)
{
    if (index != 0) return;
    const LayerId fg = st().layers.LAYER_foreground;
    rt().create<SplashLogoText>(fg >= 0 ? LayerRef(fg) : LayerRef("foreground"), x, y);
}

void SplashLogo::on_update()
{
    if (input().released()) roomtransition_splash_close(rt());
    mark_changed(); // the text blinks: a step every frame
    if (blink_rising) {
        if (alpha < kBlinkTop)
            alpha += kBlinkStep;
        else
            blink_rising = false;
    } else {
        if (alpha > kBlinkBottom)
            alpha -= kBlinkStep;
        else
            blink_rising = true;
    }
}

void SplashLogo::on_animation_end()
{
    image_speed = 0;
    image_index = rt().sprites().info(image).frames - 1;
    roomtransition_splash_close(rt());
}

void SplashLogo::on_draw(Canvas& canvas)
{
    canvas.circle(x, y, circle_radius, background_col, opacity);
    Widget::on_draw(canvas);
    TextStyle style;
    style.points = 28;
    style.color = Color::white();
    style.opacity = 0.9 * alpha;
    style.halign = HAlign::center;
    style.valign = VAlign::top;
    canvas.text(text_x, rt().height() - 300, "Tap to continue", style);
}

bool SplashLogo::describe(Accessible& out) const
{
    // A tap anywhere continues; the button stands where "Tap to continue" is written.
    out.role = AccessRole::button;
    out.name = "Continue";
    out.pressable = true;
    out.x1 = 0;
    out.x2 = rt().width();
    out.y1 = rt().height() - 360;
    out.y2 = rt().height() - 240;
    return true;
}

} // namespace sky::app
