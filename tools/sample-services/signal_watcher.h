#pragma once
// Turns SIGTERM and SIGINT into a clean quit of the Qt event loop.

#include <QObject>
#include <memory>

class QSocketNotifier;

class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

signals:
    void stop_requested();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};
