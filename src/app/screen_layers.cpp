#include "app/screen_layers.h"

namespace sky::app {

namespace {

struct AppLayer {
    const char* name;
    int depth;
    LayerId AppLayers::*handle;
};

constexpr AppLayer kAppLayers[] = {
    {"DEBUG", -250, &AppLayers::LAYER_debug},
    {"menu_burger", -150, &AppLayers::LAYER_menu_burger},
    {"menubar", -100, &AppLayers::LAYER_menubar},
    {"fab", -75, &AppLayers::LAYER_fab},
    {"overlay_textfields_picker", -52, &AppLayers::LAYER_overlay_textfields_picker},
    {"overlay_textfields", -51, &AppLayers::LAYER_overlay_textfields},
    {"overlay", -50, &AppLayers::LAYER_overlay},
    {"foreground", -25, &AppLayers::LAYER_foreground},
    {"events_foreground", 25, &AppLayers::LAYER_events_foreground},
    {"events", 50, &AppLayers::LAYER_events},
    {"base", 100, &AppLayers::LAYER_base},
};

} // namespace

std::vector<LayerDef> screen_named_layers()
{
    return {
        {"BG_Instances", 1000}, {"Base", 900},       {"BaseOverlay", 850}, {"BaseOverlayPlus", 800},
        {"Middle", 700},        {"MiddlePlus", 650}, {"MiddleUpper", 600}, {"Tabs", 500},
        {"OverlayTabs", 450},   {"FadeLayer", 300},  {"Foreground", 200},
    };
}

std::vector<LayerDef> app_layers()
{
    std::vector<LayerDef> out;
    for (const auto& l : kAppLayers) out.push_back({l.name, l.depth});
    return out;
}

std::vector<LayerDef> screen_layers()
{
    auto all = screen_named_layers();
    for (auto& l : app_layers()) all.push_back(std::move(l));
    return all;
}

void create_app_layers(Runtime& rt, AppLayers& layers)
{
    for (const auto& l : kAppLayers) layers.*l.handle = rt.create_layer(l.name, l.depth);
}

} // namespace sky::app
