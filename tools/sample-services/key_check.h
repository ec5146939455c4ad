#pragma once
// Whether a request's key is the one the services were started with.

#include <QByteArray>
#include <QString>

inline bool key_matches(const QByteArray& expected, const QString& given)
{
    const QByteArray g = given.toUtf8();
    if (g.size() != expected.size())
        return false;
    unsigned char diff = 0; // no early exit: the time taken says nothing about the key
    for (qsizetype i = 0; i < g.size(); ++i)
        diff |= static_cast<unsigned char>(g[i] ^ expected[i]);
    return diff == 0;
}
