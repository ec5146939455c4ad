#pragma once
// The on-screen keyboard through Qt's input method. The window is the focus object: it
// answers the input-method queries with hints() and enter_key(), and feeds what is typed
// (physical keys on a desktop, committed text on a phone) into the typed-text buffer.

#include "platform/devices.h"

#include <QObject>

#include <memory>

namespace sky {

class QtKeyboard final : public OnScreenKeyboard {
public:
    QtKeyboard();
    ~QtKeyboard() override;

    // Cheap to call every frame: the input method hears only of changes.
    void show(const KeyboardOptions& options) override;
    void hide() override;
    bool visible() const override { return visible_; }

    const KeyboardOptions& options() const { return options_; }
    Qt::InputMethodHints hints() const { return hints_for(options_); }
    Qt::EnterKeyType enter_key() const { return enter_key_for(options_); }

    static Qt::InputMethodHints hints_for(const KeyboardOptions& o);
    static Qt::EnterKeyType enter_key_for(const KeyboardOptions& o);

private:
    KeyboardOptions options_;
    bool visible_ = false;
    std::unique_ptr<QObject> context_; // scope of the input-method connection
};

} // namespace sky
