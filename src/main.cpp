// Skyease on a desktop or a phone: the Qt devices, the runtime and the app in one window.
#include "app/app.h"
#include "platform/app_fonts.h"
#include "platform/app_window.h"
#include "platform/caching_http_client.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/portal_settings.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_http_client.h"
#include "platform/qt_keyboard.h"
#include "platform/qt_sensors.h"
#include "platform/qt_system.h"
#include "platform/qt_text_measure.h"
#include "platform/runtime.h"
#include "platform/service_config.h"
#include "platform/single_instance.h"
#include "platform/sprite_bank.h"
#include "platform/systemd_user_timer.h"
#include "platform/window_system.h"
#include "weather/builtin_city_client.h"
#include "weather/weather_service.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    sky::prefer_software_window_system();
    QApplication app(argc, argv);
    sky::set_app_identity();

    // One copy per data folder; a second start brings the first forward and ends before
    // it reads or writes anything.
    const std::string data_dir = sky::app_data_dir();
    sky::SingleInstance one(data_dir);
    const sky::SingleInstance::Acquired held = one.acquire();
    if (held == sky::SingleInstance::Acquired::running) {
        std::fprintf(stderr, "skyease: already open (data folder %s); the running window was asked to come forward\n",
                     data_dir.c_str());
        return 0;
    }
    // The desktop entry's name: a Wayland compositor finds the app's icon and name by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.skyease.Skyease"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon/skyease.svg")));
    sky::register_app_fonts();

    auto sprites = std::make_unique<sky::SpriteBank>();
    auto dialogs = std::make_unique<sky::QtDialogs>();
    auto keyboard = std::make_unique<sky::QtKeyboard>();
    auto system = std::make_unique<sky::QtSystem>(*sprites);
    sky::SpriteBank& bank = *sprites;
    sky::QtDialogs& dialogs_ref = *dialogs;
    const sky::QtKeyboard& keyboard_ref = *keyboard;
    sky::QtSystem& system_ref = *system;
    const bool phone = system->os_name() == "android" || system->os_name() == "ios";

    sky::Platform platform;
    platform.clock = std::make_unique<sky::SystemClock>();
    platform.config_dir = sky::app_config_dir();
    platform.config_defaults = sky::installed_service_defaults(QCoreApplication::applicationDirPath().toStdString());
    const std::string cache_dir = sky::app_cache_dir();
    const std::string answers_file = cache_dir.empty() ? std::string() : cache_dir + "/city_answers.json";
    // Repeated requests are answered from recent answers and failures back off, so a
    // screen left open does not spend the key's allowance.
    platform.http = std::make_unique<sky::CachingHttpClient>(
        std::make_unique<sky::QtHttpClient>(), *platform.clock,
        sky::weather::answer_reuse_rules(sky::ServiceConfig::load(platform.config_dir, platform.config_defaults)), answers_file);
    // City requests under the built-in address are answered by the app's own catalogue.
    platform.http = std::make_unique<sky::weather::BuiltinCityClient>(std::move(platform.http));
    platform.dialogs = std::move(dialogs);
    platform.sensors = std::make_unique<sky::QtSensors>();
    platform.keyboard = std::move(keyboard);
    platform.system = std::move(system);
    platform.sprites = std::move(sprites);
    platform.measure = std::make_unique<sky::QtTextMeasure>();
    platform.background = std::make_unique<sky::SystemdUserTimer>();
    platform.desktop = std::make_unique<sky::PortalSettings>();
    platform.data_dir = data_dir;
    platform.documents_dir = sky::app_documents_dir();
    platform.cache_dir = cache_dir;
    platform.data_dir_lock_problem = one.problem(); // a phone has no terminal: said in the window

    sky::Runtime rt(std::move(platform));
    sky::app::install(rt);

    sky::AppWindow window(rt, bank, &keyboard_ref);
    dialogs_ref.set_parent(&window);
    one.on_come_forward([&window] {
        // Where the window system lets an app raise itself (X11; Wayland asks for a token).
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.raise();
        window.activateWindow();
    });
    system_ref.set_quit_handler([&window, &one] {
        window.close(); // runs the app-ending hooks
        one.release();  // all saved: a restart's new copy may take the data folder now
        QCoreApplication::quit();
    });

    // The first screen sees the canvas height of the window it will be drawn in.
    rt.set_height(sky::AppWindow::place(window.width(), window.height()).logical_height);
    rt.start(sky::app::kFirstScreen.text());

    if (phone) window.showFullScreen();
    else window.show();
    return app.exec();
}
