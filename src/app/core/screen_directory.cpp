#include "app/core/screen_directory.h"

namespace sky::app {

void ScreenDirectory::set_closing(const std::string& screen, ClosingChoreography close)
{
    if (close)
        closing_[screen] = std::move(close);
    else
        closing_.erase(screen);
}

const ClosingChoreography* ScreenDirectory::closing_for(const std::string& screen) const
{
    auto it = closing_.find(screen);
    if (it == closing_.end()) it = closing_.find("rm_main");
    return it == closing_.end() ? nullptr : &it->second;
}

const ScreenPart* ScreenDirectory::part(const std::string& name) const
{
    const auto it = parts_.find(name);
    return it == parts_.end() ? nullptr : &it->second;
}

} // namespace sky::app
