#pragma once
// The drawing layers every screen has: the screens' own named layers and the eleven app layers.

#include "model/app_state.h"
#include "platform/runtime.h"

#include <vector>

namespace sky::app {

// Depths of the screens' own layers. They all lie behind the app's "base" layer (100), so
// the add-location popup (events_foreground, 25) covers a whole screen, menu included, and
// the splash lettering (foreground, -25) lands above the splash logo ("Foreground").
// Within them, back to front: backdrop, screen content, the forecast overlay ("MiddlePlus")
// above the gauges ("Middle") and below the tab row and the panels.
std::vector<LayerDef> screen_named_layers();

// The eleven app layers with their fixed depths.
std::vector<LayerDef> app_layers();

// Both lists, as every screen is registered with them.
std::vector<LayerDef> screen_layers();

// Creates the eleven app layers on the current screen and stores their handles.
void create_app_layers(Runtime& rt, AppLayers& layers);

} // namespace sky::app
