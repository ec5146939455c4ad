#pragma once
// The desktop's wishes for tests: set by the test, each read counted.

#include "platform/desktop_settings.h"

namespace sky::test {

class ScriptedDesktopSettings final : public DesktopSettings {
  public:
    DesktopWishes wishes; // none: a desktop that says nothing
    int reads = 0;

    DesktopWishes read() override
    {
        ++reads;
        return wishes;
    }
};

} // namespace sky::test
