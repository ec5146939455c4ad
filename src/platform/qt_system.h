#pragma once
// The system services: which OS, whether the network is up, ending and restarting the
// app, and images loaded from an address into the sprite bank.

#include "platform/devices.h"
#include "platform/qt_http_client.h"

#include <QString>

#include <functional>

namespace sky {

class SpriteBank;

class QtSystem final : public System {
public:
    explicit QtSystem(SpriteBank& sprites);

    std::string os_name() const override;
    bool network_available() const override;
    // Both end the app after the current frame, through the quit handler.
    void quit() override;
    void restart() override;
    int load_image(const std::string& url) override;
    std::vector<ImageLoaded> take_images() override;

    // How the app ends; the window host closes itself here so that the app-ending hooks
    // run. Without one, the Qt event loop is left.
    void set_quit_handler(std::function<void()> handler) { quit_handler_ = std::move(handler); }

    // The name a loaded image is drawn under.
    static std::string image_name(int id) { return "loaded_image_" + std::to_string(id); }

    // Maps QSysInfo's product type to the app's OS names.
    static std::string os_name_for(const QString& product_type);

private:
    void end(bool restart);

    SpriteBank& sprites_;
    QtHttpClient http_;
    std::function<void()> quit_handler_;
    bool ending_ = false;
};

} // namespace sky
