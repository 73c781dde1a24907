/*
 * Keeps the value read and a text of what the control showed as two dynamic properties on the
 * control itself, so they go when it does. Later calls compare that text with the present one.
 */
#include "widgets/CShownValue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace {
constexpr const char* kShownState = "didivovShownState";
constexpr const char* kShownRead = "didivovShownRead";

QString StateOf(const QWidget* control)
{
    // The position tells apart entries with the same text: the third entry "Wall" gives "2|Wall".
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return QString::number(list->currentIndex()) + QLatin1Char('|') + list->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    return {};
}
} // namespace

namespace CShownValue {
void Remember(QWidget* control, const QVariant& read)
{
    control->setProperty(kShownState, StateOf(control));
    // An invalid value (a NULL without type) removes the property, which reads back as invalid.
    control->setProperty(kShownRead, read);
}

std::optional<QVariant> Unchanged(const QWidget* control)
{
    const QVariant state = control->property(kShownState);
    // A box showing 1.23 for 1.23456 still gives 1.23456, also when the text was changed and then
    // put back.
    if (!state.isValid() || state.toString() != StateOf(control))
        return std::nullopt;
    return control->property(kShownRead);
}

void Forget(QWidget* control)
{
    control->setProperty(kShownState, QVariant());
    control->setProperty(kShownRead, QVariant());
}

QVariant Read(const QWidget* control)
{
    return control->property(kShownRead);
}

QVariant Stored(const QWidget* control, const QVariant& shownNow)
{
    const std::optional<QVariant> read = Unchanged(control);
    // An invalid QVariant inside the optional is a value read too, and is returned as such.
    return read ? *read : shownNow;
}
} // namespace CShownValue
