#pragma once
// The screens' names in words, as assistive technology announces them ("Home: Brighton").

#include "platform/runtime.h"

#include <string>

namespace sky::app {

std::string screen_title(const Runtime& rt);

} // namespace sky::app
