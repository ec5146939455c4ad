#pragma once
// Writing small files for a test's fixtures (SVG frames, manifests), failing the test
// when the file cannot be written.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace sky::test {

inline void write_file(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text);
}

} // namespace sky::test
