#include "platform/qt_dialogs.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>

namespace sky {

namespace {
const QString kTitle = QStringLiteral("Skyease");
}

QtDialogs::~QtDialogs()
{
    for (const QPointer<QDialog>& d : open_)
        if (d) {
            QObject::disconnect(d, nullptr, nullptr, nullptr);
            delete d.data();
        }
}

void QtDialogs::track(QDialog* d)
{
    open_.erase(std::remove_if(open_.begin(), open_.end(), [](const QPointer<QDialog>& p) { return p.isNull(); }),
                open_.end());
    open_.emplace_back(d);
    // The app's window is no widget: the dialog's own window is made now and kept over
    // it, so that opening it window-modal blocks the app's window and nothing else.
    if (parent_) {
        d->winId();
        if (QWindow* w = d->windowHandle()) w->setTransientParent(parent_);
    }
}

int QtDialogs::text_input(const std::string& title, const std::string& initial)
{
    const int id = next_id_++;
    auto* d = new QInputDialog();
    d->setWindowTitle(kTitle);
    d->setInputMode(QInputDialog::TextInput);
    d->setLabelText(QString::fromStdString(title));
    for (QLabel* l : d->findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
    d->setTextValue(QString::fromStdString(initial));
    QObject::connect(d, &QDialog::finished, d, [this, d, id](int result) {
        answers_.push_back(DialogAnswer{id, result == QDialog::Accepted, d->textValue().toStdString()});
        d->deleteLater();
    });
    track(d);
    d->open();
    return id;
}

void QtDialogs::message(const std::string& text)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, kTitle, QString::fromStdString(text), QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    QObject::connect(box, &QDialog::finished, box, [box](int) { box->deleteLater(); });
    track(box);
    box->open();
}

std::vector<DialogAnswer> QtDialogs::take_answers()
{
    std::vector<DialogAnswer> out(answers_.begin(), answers_.end());
    answers_.clear();
    return out;
}

} // namespace sky
