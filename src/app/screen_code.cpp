#include "app/screen_code.h"

namespace sky::app {

const char* screen_for_code(int screen_code)
{
    switch (screen_code) {
    case 1: return "rm_locations";
    case 2: return "rm_travel";
    case 3: return "rm_symptoms";
    case 4: return "rm_settings";
    case 5: return "rm_breathing";
    case 8: return "rm_symptoms_todays";
    case 9: return "rm_insight";
    case kAboutScreenCode: return "rm_about";
    default: return "rm_main";
    }
}

} // namespace sky::app
