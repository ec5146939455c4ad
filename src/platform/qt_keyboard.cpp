/*
 * Shows and hides the phone's input panel and translates a set of keyboard options into Qt's hints
 * and Enter key type. show() stores the options before it asks for an update, since the update
 * makes Qt query the focus object, whose answers are built from the stored options. visible_ holds
 * what was last asked for, corrected by the constructor's connection when the panel closes by
 * itself.
 */
#include "platform/qt_keyboard.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace sky {

QtKeyboard::QtKeyboard() : context_(std::make_unique<QObject>())
{
    // A phone's keyboard can be put away by the user; then it is no longer shown.
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, context_.get(), [this] {
        // Only a closing is taken over. Without it visible_ would stay true and show() with
        // unchanged options would return early, leaving the panel closed.
        if (!QGuiApplication::inputMethod()->isVisible()) visible_ = false;
    });
}

QtKeyboard::~QtKeyboard() = default;

void QtKeyboard::show(const KeyboardOptions& options)
{
    if (visible_ && options == options_) return;
    options_ = options;
    visible_ = true;
    QInputMethod* im = QGuiApplication::inputMethod();
    im->update(Qt::ImEnabled | Qt::ImHints | Qt::ImEnterKeyType);
    im->show();
}

void QtKeyboard::hide()
{
    if (!visible_) return;
    visible_ = false;
    QInputMethod* im = QGuiApplication::inputMethod();
    im->hide();
    im->update(Qt::ImEnabled);
}

Qt::InputMethodHints QtKeyboard::hints_for(const KeyboardOptions& o)
{
    // Layout, capitals and prediction each add their own flag: numbers, none and not predictive
    // give ImhFormattedNumbersOnly, ImhNoAutoUppercase and ImhNoPredictiveText together.
    Qt::InputMethodHints h = Qt::ImhNone;
    switch (o.layout) {
    case KeyboardLayout::normal: break;
    case KeyboardLayout::numbers: h |= Qt::ImhFormattedNumbersOnly; break;
    case KeyboardLayout::email: h |= Qt::ImhEmailCharactersOnly; break;
    case KeyboardLayout::url: h |= Qt::ImhUrlCharactersOnly; break;
    }
    switch (o.capitalize) {
    case KeyboardCapitalize::none: h |= Qt::ImhNoAutoUppercase; break;
    case KeyboardCapitalize::words:     // Qt has no word-wise hint; sentence-wise is its default
    case KeyboardCapitalize::sentences: break;
    case KeyboardCapitalize::all: h |= Qt::ImhPreferUppercase; break;
    }
    if (!o.predictive) h |= Qt::ImhNoPredictiveText;
    return h;
}

Qt::EnterKeyType QtKeyboard::enter_key_for(const KeyboardOptions& o)
{
    switch (o.return_key) {
    case KeyboardReturnKey::go: return Qt::EnterKeyGo;
    case KeyboardReturnKey::search: return Qt::EnterKeySearch;
    case KeyboardReturnKey::done: return Qt::EnterKeyDone;
    case KeyboardReturnKey::normal: break;
    }
    return Qt::EnterKeyDefault;
}

} // namespace sky
