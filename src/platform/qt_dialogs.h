#pragma once
// Text-input and message dialogs that never block the frame loop: they open window-modal
// and answer later, at the loop's event point.

#include "platform/devices.h"

#include <QPointer>
#include <QWindow>

#include <deque>
#include <vector>

class QDialog;

namespace sky {

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWindow* parent = nullptr) : parent_(parent) {}
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    // The window the dialogs open over; set once the window exists.
    void set_parent(QWindow* parent) { parent_ = parent; }

    int text_input(const std::string& title, const std::string& initial) override;
    void message(const std::string& text) override;
    std::vector<DialogAnswer> take_answers() override;

private:
    void track(QDialog* d); // kept, and opened over the app's window

    QPointer<QWindow> parent_;
    std::vector<QPointer<QDialog>> open_;
    std::deque<DialogAnswer> answers_;
    int next_id_ = 1;
};

} // namespace sky
