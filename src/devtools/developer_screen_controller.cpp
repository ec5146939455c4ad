#include "devtools/developer_screen_controller.h"

#include "devtools/developer_back_button.h"
#include "devtools/geoloc.h"
#include "devtools/sensor_toggle_button.h"
#include "devtools/show_keyboard.h"
#include "devtools/weather_console.h"
#include "platform/canvas.h"

#include <algorithm>

namespace sky::devtools {

namespace {

constexpr Color kConsoleFill{24, 32, 44}; // white status lines read on it
constexpr Color kLightFill{246, 248, 250};

void create_console(Runtime& rt, ConsoleKind kind)
{
    rt.create<WeatherConsole>("Middle", 0, 0, kind);
    rt.create<ShowKeyboard>("Middle", 0, 0);
}

} // namespace

void DeveloperScreenController::on_create()
{
    Runtime& r = rt();
    r.create<DeveloperBackButton>("Foreground", 0, 0);
    switch (which_) {
    case DeveloperScreen::sensors: {
        const double room = (r.height() - kSensorTop - kSensorBottomMargin) / (kSensorKinds - 1);
        const double step = std::clamp(room, 64.0, kSensorStep); // 64: the button's 60 and a gap
        for (std::size_t i = 0; i < kSensorKindTable.size(); ++i)
            r.create<SensorToggleButton>("Middle", kSensorX, kSensorTop + step * static_cast<double>(i),
                                         kSensorKindTable[i]);
        break;
    }
    case DeveloperScreen::cont:
        create_console(r, ConsoleKind::cont);
        break;
    case DeveloperScreen::cont_weather:
        create_console(r, ConsoleKind::cont_weather);
        break;
    case DeveloperScreen::cont_weather_forecast:
        create_console(r, ConsoleKind::cont_weather_forecast);
        break;
    case DeveloperScreen::cont_weather_temp:
        create_console(r, ConsoleKind::cont_weather_temp);
        break;
    case DeveloperScreen::geoloc:
        r.create<Geoloc>("Middle", 0, 0);
        break;
    }
}

void DeveloperScreenController::on_draw(Canvas& canvas)
{
    const bool dark = which_ != DeveloperScreen::sensors && which_ != DeveloperScreen::geoloc;
    canvas.rect(0, 0, canvas.width(), canvas.height(), dark ? kConsoleFill : kLightFill);
    if (which_ == DeveloperScreen::sensors) {
        TextStyle title;
        title.points = 28;
        title.bold = true;
        title.color = st().pal.col_text;
        canvas.text(40, 60, "Sensor test panel", title);
    }
}

} // namespace sky::devtools
