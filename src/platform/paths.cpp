#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace sky {

namespace {

std::string ensure(QStandardPaths::StandardLocation where)
{
    const QString dir = QStandardPaths::writableLocation(where);
    if (dir.isEmpty() || !QDir().mkpath(dir)) return {};
    return QDir::cleanPath(dir).toStdString();
}

} // namespace

void set_app_identity()
{
    QCoreApplication::setApplicationName(QStringLiteral("skyease"));
    QCoreApplication::setOrganizationName(QString());
}

std::string app_data_dir() { return ensure(QStandardPaths::AppDataLocation); }

std::string app_config_dir() { return ensure(QStandardPaths::AppConfigLocation); }

std::string app_cache_dir() { return ensure(QStandardPaths::CacheLocation); }

std::string app_documents_dir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) return {};
    return QDir::cleanPath(dir + QStringLiteral("/Skyease")).toStdString();
}

} // namespace sky
