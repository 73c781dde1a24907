#include "pages/CPageNumbers.h"

#include "model/CEleAttrs.h"
#include "pages/CPageInputError.h"
#include "widgets/CNumberText.h"
#include "widgets/TControlEdit.h"

#include <cmath>
#include <optional>

namespace CPageNumbers {

void RefuseNumber(QWidget* box, const QString& caption, const QString& text)
{
    throw CPageInputError(
        QStringLiteral("“%1”中的“%2”不是数值，请输入数值后再保存。").arg(caption, text), box);
}

void RefuseInteger(QWidget* box, const QString& caption, const QString& text)
{
    throw CPageInputError(
        QStringLiteral("“%1”中的“%2”不是整数，请输入整数后再保存。").arg(caption, text), box);
}

namespace {
const char* const kShownText = "CPageNumbers.ShownText";
const char* const kShownValue = "CPageNumbers.ShownValue";
} // namespace

void Remember(QWidget* box, const QString& text, double value)
{
    box->setProperty(kShownText, text);
    box->setProperty(kShownValue, value);
}

std::optional<double> Unchanged(const QWidget* box, const QString& text)
{
    const QVariant shown = box->property(kShownText);
    if (!shown.isValid() || shown.toString() != text)
        return std::nullopt;
    return box->property(kShownValue).toDouble();
}

void Show(TControlEdit* box, double value)
{
    const QString text = EleAttrRealText(value);
    box->setText(text);
    Remember(box, text, value);
}

double Leading(QWidget* box, const QString& caption, const QString& text)
{
    const std::optional<double> value = EleAttrLeadingReal(text);
    if (!value)
        RefuseNumber(box, caption, text);
    return *value;
}

namespace {
// The box's minimum, when it has one that is a number.
std::optional<double> Minimum(const TControlEdit* box)
{
    return box->MinValue().isEmpty() ? std::nullopt : CNumberText::ToDouble(box->MinValue());
}
} // namespace

double TypedOr(const TControlEdit* box, const QString& caption, double stored)
{
    return Unchanged(box, box->text()) ? stored : Real(box, caption);
}

double Real(const TControlEdit* box, const QString& caption, bool refuseAboveMax)
{
    if (const std::optional<double> shown = Unchanged(box, box->text()))
        return *shown;
    const QString text = box->text().trimmed();
    const std::optional<double> value = CNumberText::ToDouble(text);
    if (!value)
        RefuseNumber(const_cast<TControlEdit*>(box), caption, box->text());
    if (refuseAboveMax && !box->MaxValue().isEmpty()) {
        const std::optional<double> maximum = CNumberText::ToDouble(box->MaxValue());
        if (maximum && *value > *maximum) {
            const std::optional<double> minimum = Minimum(box);
            throw CPageInputError(QStringLiteral("“%1”的值%2超出范围%3~%4，请修改后再保存。")
                                      .arg(caption, text, EleAttrRealText(minimum.value_or(0)),
                                           EleAttrRealText(*maximum)),
                                  const_cast<TControlEdit*>(box));
        }
    }
    if (const std::optional<double> minimum = Minimum(box); minimum && *value < *minimum)
        return *minimum;
    return *value;
}

int Integer(const TControlEdit* box, const QString& caption)
{
    const QString text = box->text().trimmed();
    const std::optional<int> value = CNumberText::ToInt(text);
    if (!value)
        RefuseInteger(const_cast<TControlEdit*>(box), caption, box->text());
    if (const std::optional<double> minimum = Minimum(box); minimum && *value < *minimum)
        return static_cast<int>(std::ceil(*minimum));
    return *value;
}

} // namespace CPageNumbers
