#include "app/core/screen_directory.h"

namespace sky::app {

void ScreenDirectory::set_closing(ScreenId screen, ClosingChoreography close)
{
    if (close)
        closing_[screen.text()] = std::move(close);
    else
        closing_.erase(screen.text());
}

const ClosingChoreography* ScreenDirectory::closing_for(const std::string& screen_name) const
{
    auto it = closing_.find(screen_name);
    if (it == closing_.end()) it = closing_.find(ScreenId::rm_main.text());
    return it == closing_.end() ? nullptr : &it->second;
}

const ScreenPart* ScreenDirectory::part(const std::string& name) const
{
    const auto it = parts_.find(name);
    return it == parts_.end() ? nullptr : &it->second;
}

} // namespace sky::app
