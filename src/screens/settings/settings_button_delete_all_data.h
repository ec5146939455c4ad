#pragma once
// The settings screen's "Delete all data" button: a release over it brings down the
// confirmation popup. Once the screen is on its way out it no longer reacts, so that no
// deletion can be confirmed with too little time left to start the app afresh.

#include "app/core/app_widget.h"

namespace sky::app {

class SettingsButtonDeleteAllData final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_settings_delete_all"; // the label is part of the image

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;

  private:
};

} // namespace sky::app
