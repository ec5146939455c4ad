#include "app/app_version.h"

namespace sky::app {

const char* app_version() { return SKYEASE_VERSION; }

} // namespace sky::app
