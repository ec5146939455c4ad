#pragma once
// The result rows under the add-location popup's text box: the typed text is submitted as
// a city search, the matches are drawn as rows, and a press on a row picks the place (the
// lookup controller asks for it and hands it over later). It lives as long as its popup.

#include "app/core/app_widget.h"

#include <string>
#include <string_view>

namespace sky::app {

class LocationSearchController;

class PlaceSearchRows final : public AppWidget {
public:
    static constexpr double kRowLeft = 90, kRowTop = 300, kRowHeight = 60; // px; top below the popup's y
    static constexpr const char* kTableFull = "All 50 places are in use";
    // The popup's one row when its search found nothing: "No place called “Xqzzy” found."
    static std::string not_found_text(std::string_view typed)
    {
        return "No place called \u201C" + std::string(typed) + "\u201D found.";
    }

    void on_update() override;
    void on_draw(Canvas& canvas) override;

private:
    // The controller and its open popup, or null: without a popup the rows go.
    LocationSearchController* controller() const;
};

// Rows for the popup just opened, on the foreground layer above it.
void place_search_rows_open(Runtime& rt);

} // namespace sky::app
