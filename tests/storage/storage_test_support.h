#pragma once
// File helpers shared by the storage tests.

#include <QFile>
#include <QString>

#include <string>

namespace sky::test {

// Reads and writes whole files byte for byte for the storage tests. Neither helper reports a
// failed open: slurp then returns an empty string and spit writes nothing.
inline std::string slurp(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

inline void spit(const std::string& path, const std::string& text)
{
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly)) f.write(text.data(), static_cast<qint64>(text.size()));
}

} // namespace sky::test
