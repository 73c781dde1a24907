#pragma once
#include <QString>
#include <optional>

class QWidget;
class TControlEdit;

// The numbers of a page's boxes as SaveData stores them. A box whose text is no number is refused
// with CPageInputError naming it by its caption, never stored as 0; pages read every box before
// they change their element, so a refusal leaves the element and every row as they were.
namespace CPageNumbers {
// Shows the value in the box in the general text. While the box still holds that text it reads as
// the value itself: the text keeps 15 digits, a double may need 17, and a box the user did not
// touch must not change what it shows.
void Show(TControlEdit* box, double value);
// Remembers that the control shows the value as the text; Unchanged gives the value back while the
// control's text is that text.
void Remember(QWidget* box, const QString& text, double value);
std::optional<double> Unchanged(const QWidget* box, const QString& text);
// The decimal the box holds (blanks around it allowed); below a non-empty MinValue it reads as the
// minimum, as the box itself reads; a box still showing what Show put there reads as that value.
// With refuseAboveMax a value above a non-empty MaxValue is
// refused as well.
double Real(const TControlEdit* box, const QString& caption, bool refuseAboveMax = false);
// For a box that shows a value worked out from the model (an area raised to its rooms'): the value
// typed into it, or the stored one while the box still shows what Show put there, so that viewing
// a page never stores what the model gave at that moment.
double TypedOr(const TControlEdit* box, const QString& caption, double stored);
// A whole number ("2.5" and "abc" are refused); below a non-empty MinValue it reads as the minimum.
int Integer(const TControlEdit* box, const QString& caption);
// The number the text begins with ("2次" 2); a text that begins with none is refused.
double Leading(QWidget* box, const QString& caption, const QString& text);
// The refusals, for a box read otherwise.
[[noreturn]] void RefuseNumber(QWidget* box, const QString& caption, const QString& text);
[[noreturn]] void RefuseInteger(QWidget* box, const QString& caption, const QString& text);
} // namespace CPageNumbers
