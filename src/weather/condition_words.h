#pragma once
// The weather service's words for its condition codes ("light rain" for 500), so that a
// table a person reads says what a code meant.

#include <string>

namespace sky::weather {

// The service's description of a condition code; empty for a code it does not list.
std::string condition_words(int code);

} // namespace sky::weather
