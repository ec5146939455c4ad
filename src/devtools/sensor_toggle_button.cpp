/*
 * Links one sensor to a press and a row of value boxes. on_create makes the boxes and keeps their
 * ids, on_update starts or stops the sensor, and on_sensor writes matching readings into the
 * boxes. running_ records that this button started the sensor, and on_remove relies on it to stop
 * one that is still on.
 */
#include "devtools/sensor_toggle_button.h"

#include "devtools/value_box.h"
#include "platform/canvas.h"

namespace sky::devtools {

void SensorToggleButton::on_create()
{
    image = kImage;
    image_index = kFrameStopped;
    for (int i = 0; i < kind_.boxes; ++i)
        box_ids_[i] = rt().create<ValueBox>(layer(), x + kBoxOffsets[i], y).id();
}

ValueBox* SensorToggleButton::box(int i) const
{
    // Slots beyond the kind's box count are never filled, so they are refused before the lookup.
    // The cast gives null when find does or when the id belongs to another widget type, so callers
    // must check.
    if (i < 0 || i >= kind_.boxes) return nullptr;
    return dynamic_cast<ValueBox*>(rt().find(box_ids_[i]));
}

void SensorToggleButton::on_update()
{
    if (!input().pressed()) return;
    const SpriteInfo s = rt().sprites().info(kImage);
    // x and y mark the sprite's origin, so subtracting it gives the image's top left corner.
    const double left = x - s.origin_x, top = y - s.origin_y;
    if (!mouse_check_area(left, top, left + s.width, top + s.height)) return;
    input().consume_press();
    Sensors& sensors = rt().sensors();
    if (!sensors.available(kind_.sensor)) {
        // No message holds up the frame loop, the ones meant to be acknowledged neither.
        rt().dialogs().message(kind_.unavailable);
        return;
    }
    if (running_) {
        sensors.stop(kind_.sensor);
        image_index = kFrameStopped;
    } else {
        sensors.start(kind_.sensor);
        image_index = kFrameRunning;
    }
    running_ = !running_;
}

void SensorToggleButton::on_sensor(const SensorReading& reading)
{
    const auto e = sensor_event(reading);
    if (!e || e->type != kind_.type) return;
    for (int i = 0; i < kind_.boxes; ++i) {
        const auto v = e->values.find(kind_.keys[i]);
        if (v == e->values.end()) continue; // a key the reading lacks keeps its box
        if (ValueBox* b = box(i)) b->value = v->second;
    }
}

void SensorToggleButton::on_remove()
{
    // A sensor left running drains the battery after the panel has gone.
    if (running_) rt().sensors().stop(kind_.sensor);
    running_ = false;
}

void SensorToggleButton::on_draw(Canvas& canvas)
{
    Widget::on_draw(canvas);
    TextStyle style;
    style.points = 18;
    style.color = st().pal.col_text;
    style.halign = HAlign::right;
    style.valign = VAlign::middle;
    canvas.text(x - kLabelGap, y, kind_.type, style);
}

} // namespace sky::devtools
