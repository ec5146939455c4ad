// skyease-watch: one run of the background pressure watcher, started hourly by its systemd
// user timer. No window, no arguments, no environment of its own; it ends when done.
#include "platform/caching_http_client.h"
#include "platform/clock.h"
#include "platform/dbus_notifier.h"
#include "platform/log_guard.h"
#include "platform/paths.h"
#include "platform/qt_http_client.h"
#include "platform/service_config.h"
#include "platform/single_instance.h"
#include "watch/watch_run.h"
#include "weather/builtin_city_client.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    sky::set_app_identity();

    sky::watch::WatchPaths paths;
    paths.data_dir = sky::app_data_dir();
    paths.config_dir = sky::app_config_dir();
    paths.config_defaults = sky::installed_service_defaults(QCoreApplication::applicationDirPath().toStdString());
    sky::log_guard_install(sky::ServiceConfig::load(paths.config_dir, paths.config_defaults).keys());

    sky::SystemClock clock;
    auto network = std::make_unique<sky::QtHttpClient>();
    network->set_timeout_ms(20000);
    // City requests under the built-in address are answered by the app's own catalogue.
    sky::weather::BuiltinCityClient http(std::move(network));
    sky::DbusNotifier notifier;
    const std::string data_dir = paths.data_dir;
    sky::watch::WatchDevices devices{clock, http,
                                     [] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }, notifier,
                                     [&data_dir] { return sky::SingleInstance::running_copy_answers(data_dir, false); }};

    const sky::watch::WatchEnd end = sky::watch::watch_run(paths, devices);
    qInfo("skyease-watch: %.*s", static_cast<int>(sky::watch::watch_end_text(end).size()),
          sky::watch::watch_end_text(end).data());
    // The HTTP client's finished replies go at the event loop's next turn: let it come.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
