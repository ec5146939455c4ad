#include "platform/log_guard.h"

#include "platform/key_mask.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace sky {

namespace {

struct Guard {
    std::mutex lock;
    std::vector<std::string> keys;
    QtMessageHandler next = nullptr; // the handler the guard stands in front of
};

Guard& guard()
{
    static Guard g;
    return g;
}

void guarded(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Guard& g = guard();
    QtMessageHandler next = nullptr;
    QString masked;
    {
        const std::lock_guard<std::mutex> hold(g.lock);
        next = g.next;
        masked = QString::fromStdString(mask_keys(message.toStdString(), g.keys));
    }
    if (next) {
        next(type, context, masked);
        return;
    }
    // Qt's own format, as its default handler would write it.
    const QByteArray line = qFormatLogMessage(type, context, masked).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

} // namespace

std::string log_guard_mask(std::string_view text)
{
    Guard& g = guard();
    const std::lock_guard<std::mutex> hold(g.lock);
    return mask_keys(text, g.keys);
}

void log_guard_install(std::vector<std::string> keys)
{
    std::erase_if(keys, [](const std::string& k) { return k.empty(); });
    Guard& g = guard();
    const std::lock_guard<std::mutex> hold(g.lock);
    g.keys = std::move(keys);
    const QtMessageHandler before = qInstallMessageHandler(guarded);
    if (before != guarded) g.next = before;
}

} // namespace sky
