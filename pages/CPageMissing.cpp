#include "pages/CPageMissing.h"

#include "model/CElementBase.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>

namespace CPageMissing {

namespace {
const char* const kShownMissing = "CPageMissing.Shown";

// Whether the control shows no value: an empty box, nothing chosen, half ticked.
bool ShowsNone(const QWidget* control)
{
    if (const auto* box = qobject_cast<const TControlEdit*>(control))
        return box->text().trimmed().isEmpty();
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->isEditable() ? list->currentText().trimmed().isEmpty() : list->currentIndex() < 0;
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->checkState() == Qt::PartiallyChecked;
    if (const auto* group = dynamic_cast<const TRadioGroup*>(control))
        return group->ItemIndex() < 0;
    return false;
}
} // namespace

bool Show(QWidget* control, const CElementBase& element, const QString& column)
{
    const bool missing = element.HoldsStoredValue(column);
    control->setProperty(kShownMissing, missing);
    auto* check = qobject_cast<QCheckBox*>(control);
    // Half ticked until the user ticks it or not; a box of another element is a plain one.
    if (check)
        check->setTristate(missing);
    if (!missing)
        return false;
    if (auto* box = qobject_cast<TControlEdit*>(control))
        box->clear();
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(-1);
    else if (check)
        check->setCheckState(Qt::PartiallyChecked);
    else if (auto* group = dynamic_cast<TRadioGroup*>(control))
        group->SetItemIndex(-1);
    return true;
}

bool Untouched(const QWidget* control)
{
    return control->property(kShownMissing).toBool() && ShowsNone(control);
}

} // namespace CPageMissing
