/*
 * Tells the platform and network state, ends or restarts the program, and brings images from the
 * web into the sprite bank. load_image() starts a download and returns its id; take_images() later
 * collects what has finished, decodes it and registers each good image under a name made from that
 * id. quit() and restart() both go through end(), which defers the work to the event loop.
 */
#include "platform/qt_system.h"

#include "platform/sprite_bank.h"

#include <QCoreApplication>
#include <QImage>
#include <QNetworkInformation>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>

namespace sky {

QtSystem::QtSystem(SpriteBank& sprites) : sprites_(sprites) {}

std::string QtSystem::os_name_for(const QString& product_type)
{
    const QString t = product_type.toLower();
    if (t == QLatin1String("windows")) return "windows";
    if (t == QLatin1String("android")) return "android";
    if (t == QLatin1String("ios")) return "ios";
    if (t == QLatin1String("macos") || t == QLatin1String("osx")) return "macos";
    return "linux"; // the Linux distributions and anything unknown
}

std::string QtSystem::os_name() const { return os_name_for(QSysInfo::productType()); }

bool QtSystem::network_available() const
{
    // Loaded once, on the first call, and the outcome kept; if loading fails, later calls go on
    // answering true.
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    QNetworkInformation* ni = loaded ? QNetworkInformation::instance() : nullptr;
    if (!ni || !ni->supports(QNetworkInformation::Feature::Reachability)) return true; // cannot tell: try
    const auto r = ni->reachability();
    return r == QNetworkInformation::Reachability::Online || r == QNetworkInformation::Reachability::Unknown;
}

void QtSystem::quit() { end(false); }

void QtSystem::restart() { end(true); }

void QtSystem::end(bool restart)
{
    // The first request wins: a restart() that follows quit() in the same frame changes nothing.
    if (ending_) return;
    ending_ = true;
    const std::string os = os_name();
    const bool phone = os == "android" || os == "ios";
    // Later, from the event loop: the frame asking for it finishes first.
    QTimer::singleShot(0, QCoreApplication::instance(), [handler = quit_handler_, restart, phone] {
        // A handler takes the place of QCoreApplication::quit(). It is captured by value, so this
        // call does not need the QtSystem object.
        if (handler) handler();
        else QCoreApplication::quit();
        // The old instance has saved by now; a phone cannot start itself again.
        if (restart && !phone) QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    });
}

int QtSystem::load_image(const std::string& url) { return http_.get(url); }

std::vector<ImageLoaded> QtSystem::take_images()
{
    std::vector<ImageLoaded> out;
    for (const HttpResponse& r : http_.take_completed()) {
        ImageLoaded e;
        e.id = r.id;
        // The client's ok means only that an answer came, so a 404 gets this far. Like a body that
        // does not decode, it is still reported under its id, but without a sprite.
        if (r.client_status == HttpClientStatus::ok && r.http_status >= 200 && r.http_status < 300) {
            const QImage img = QImage::fromData(QByteArray::fromStdString(r.body));
            if (!img.isNull()) {
                e.ok = true;
                e.sprite = image_name(r.id);
                sprites_.add_image(e.sprite, img);
            }
        }
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace sky
