#pragma once
// Shared by the settings screen's tests: the way there from the home screen.

#include "support/scenario.h"

namespace sky::app::settings_test {

using test::enter_settings;

} // namespace sky::app::settings_test
