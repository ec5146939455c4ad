#include "app/screen_code.h"

namespace sky::app {

ScreenId screen_for_code(int screen_code)
{
    switch (screen_code) {
    case 1: return ScreenId::rm_locations;
    case 2: return ScreenId::rm_travel;
    case 3: return ScreenId::rm_symptoms;
    case 4: return ScreenId::rm_settings;
    case 5: return ScreenId::rm_breathing;
    case 8: return ScreenId::rm_symptoms_todays;
    case 9: return ScreenId::rm_insight;
    case 10: return ScreenId::rm_about;
    default: return ScreenId::rm_main;
    }
}

} // namespace sky::app
