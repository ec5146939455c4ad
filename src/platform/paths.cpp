#include "platform/paths.h"

#include "platform/private_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sky {

namespace {

// The folders holding the user's own data: for the user alone (0700), tightened at each
// start if they were made or changed more open. One that cannot be tightened (not the
// user's own) is still used, as before.
std::string ensure_private(QStandardPaths::StandardLocation where)
{
    const QString dir = QStandardPaths::writableLocation(where);
    if (dir.isEmpty()) return {};
    const std::string path = QDir::cleanPath(dir).toStdString();
    make_private_dir(path);
    return QFileInfo(dir).isDir() ? path : std::string();
}

} // namespace

void set_app_identity()
{
    QCoreApplication::setApplicationName(QStringLiteral("skyease"));
    QCoreApplication::setOrganizationName(QString());
}

std::string app_data_dir() { return ensure_private(QStandardPaths::AppDataLocation); }

// Made only when something is written there (the weather key), never just by starting.
std::string app_config_dir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return dir.isEmpty() ? std::string() : QDir::cleanPath(dir).toStdString();
}

std::string app_cache_dir() { return ensure_private(QStandardPaths::CacheLocation); }

std::string app_documents_dir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) return {};
    return QDir::cleanPath(dir + QStringLiteral("/Skyease")).toStdString();
}

} // namespace sky
