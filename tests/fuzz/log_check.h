#pragma once
// For the decoder targets: Qt's debug lines are checked instead of printed. Each must be
// one bounded line: no line break of any kind and at most a few KB, whatever the body.

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace sky::fuzz {

inline void check_log_line(QtMsgType, const QMessageLogContext&, const QString& message)
{
    bool bad = message.size() > 2200;
    for (const QChar c : message)
        bad = bad || c == u'\n' || c == u'\r' || c == u'\x0B' || c == u'\x0C' || c == QChar(0x85) ||
              c == QChar(0x2028) || c == QChar(0x2029);
    if (!bad) return;
    std::fprintf(stderr, "broken log line (%lld characters): %s\n", static_cast<long long>(message.size()),
                 message.left(300).toUtf8().constData());
    std::abort();
}

} // namespace sky::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(sky::fuzz::check_log_line);
    return 0;
}
