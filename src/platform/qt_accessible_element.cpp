#include "platform/qt_accessible_element.h"

#include "platform/access_tree.h"
#include "platform/qt_accessible_panel.h"
#include "platform/runtime.h"

#include <algorithm>

namespace sky {

Widget* QtAccessibleElement::widget() const { return panel_.rt().find(id_); }

bool QtAccessibleElement::describe(Accessible& out) const { return access_part(panel_.rt(), id_, part_, out); }

bool QtAccessibleElement::isValid() const
{
    Accessible a;
    return panel_.isValid() && describe(a);
}

QAccessibleInterface* QtAccessibleElement::parent() const { return &panel_; }

QString QtAccessibleElement::text(QAccessible::Text t) const
{
    Accessible a;
    if (!describe(a)) return {};
    if (t == QAccessible::Name) return QString::fromStdString(a.name);
    if (t == QAccessible::Value) {
        if (a.editable) return QString::fromStdString(a.text);
        if (a.has_value) return QString::number(a.value);
    }
    return {};
}

void QtAccessibleElement::setText(QAccessible::Text t, const QString& text)
{
    Accessible a;
    if (t != QAccessible::Value || !describe(a) || !a.editable) return;
    widget()->access_set_text(part_, text.toStdString());
    panel_.rt().mark_all(); // changed between frames, by no hook the runtime saw
}

QRect QtAccessibleElement::rect() const
{
    Accessible a;
    if (!describe(a)) return {};
    return panel_.to_screen(a.x1, a.y1, a.x2, a.y2);
}

QAccessible::Role QtAccessibleElement::role() const
{
    Accessible a;
    if (!describe(a)) return QAccessible::NoRole;
    switch (a.role) {
    case AccessRole::button: return QAccessible::Button;
    case AccessRole::toggle: return QAccessible::CheckBox;
    case AccessRole::slider: return QAccessible::Slider;
    case AccessRole::text_entry: return QAccessible::EditableText;
    case AccessRole::static_text: return a.alert ? QAccessible::AlertMessage : QAccessible::StaticText;
    case AccessRole::list: return QAccessible::List;
    case AccessRole::list_item: return QAccessible::ListItem;
    case AccessRole::graphic: return QAccessible::Graphic;
    case AccessRole::dialog: return QAccessible::Dialog;
    case AccessRole::none: break;
    }
    return QAccessible::NoRole;
}

QAccessible::State QtAccessibleElement::state() const
{
    QAccessible::State s;
    Accessible a;
    if (!describe(a)) {
        s.invalid = true;
        return s;
    }
    const KeyboardFocus& f = panel_.rt().focus();
    s.focusable = a.focusable();
    s.focused = f.ring_shown() ? f.focused() == id_ && f.focused_part() == part_ : panel_.announced(id_, part_);
    s.pressed = a.pressed;
    s.checkable = a.role == AccessRole::toggle;
    s.checked = a.checked;
    s.disabled = a.disabled;
    s.editable = a.editable;
    s.passwordEdit = a.secret;
    s.modal = a.modal;
    s.readOnly = !a.editable && a.role == AccessRole::text_entry;
    return s;
}

void* QtAccessibleElement::interface_cast(QAccessible::InterfaceType type)
{
    Accessible a;
    if (!describe(a)) return nullptr;
    switch (type) {
    case QAccessible::ActionInterface:
        return a.focusable() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    case QAccessible::ValueInterface:
        return a.has_value ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    case QAccessible::TextInterface:
        return a.editable ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    case QAccessible::EditableTextInterface:
        return a.editable ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
    default:
        return nullptr;
    }
}

QStringList QtAccessibleElement::actionNames() const
{
    Accessible a;
    QStringList out;
    if (!describe(a) || a.disabled) return out;
    if (a.pressable) out << pressAction();
    if (a.has_value) out << increaseAction() << decreaseAction();
    if (a.focusable()) out << setFocusAction();
    return out;
}

void QtAccessibleElement::doAction(const QString& action)
{
    Accessible a;
    if (!describe(a) || a.disabled) return;
    if (action == pressAction() && a.pressable)
        widget()->access_press(part_);
    else if (action == increaseAction() && a.has_value)
        widget()->access_step(part_, 1);
    else if (action == decreaseAction() && a.has_value)
        widget()->access_step(part_, -1);
    else if (action == setFocusAction())
        panel_.rt().focus().focus_on(panel_.rt(), id_, part_);
    panel_.rt().mark_all(); // changed between frames, by no hook the runtime saw
}

QVariant QtAccessibleElement::currentValue() const
{
    Accessible a;
    return describe(a) && a.has_value ? QVariant(a.value) : QVariant();
}

void QtAccessibleElement::setCurrentValue(const QVariant& value)
{
    Accessible a;
    if (!describe(a) || !a.has_value || a.disabled) return;
    const int to = std::clamp(value.toInt(), a.min, a.max);
    if (to != a.value) widget()->access_step(part_, to - a.value);
    panel_.rt().mark_all();
}

QVariant QtAccessibleElement::maximumValue() const
{
    Accessible a;
    return describe(a) && a.has_value ? QVariant(a.max) : QVariant();
}

QVariant QtAccessibleElement::minimumValue() const
{
    Accessible a;
    return describe(a) && a.has_value ? QVariant(a.min) : QVariant();
}

QString QtAccessibleElement::line() const
{
    Accessible a;
    return describe(a) && a.editable ? QString::fromStdString(a.text) : QString();
}

QString QtAccessibleElement::text(int start, int end) const
{
    const QString l = line();
    start = std::clamp(start, 0, static_cast<int>(l.size()));
    end = end < 0 ? static_cast<int>(l.size()) : std::clamp(end, start, static_cast<int>(l.size()));
    return l.mid(start, end - start);
}

void QtAccessibleElement::replaceText(int start, int end, const QString& text)
{
    Accessible a;
    if (!describe(a) || !a.editable) return;
    QString l = QString::fromStdString(a.text);
    start = std::clamp(start, 0, static_cast<int>(l.size()));
    end = end < 0 ? static_cast<int>(l.size()) : std::clamp(end, start, static_cast<int>(l.size()));
    l.replace(start, end - start, text);
    widget()->access_set_text(part_, l.toStdString());
    panel_.rt().mark_all();
}

void QtAccessibleElement::deleteText(int start, int end) { replaceText(start, end, {}); }

void QtAccessibleElement::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

} // namespace sky
