#pragma once
#include <QString>

class TControlEdit;

// The numbers of a page's boxes as SaveData stores them. A box whose text is no number is refused
// with CPageInputError naming it by its caption, never stored as 0; pages read every box before
// they change their element, so a refusal leaves the element and every row as they were.
namespace CPageNumbers {
// The decimal the box holds (blanks around it allowed); below a non-empty MinValue it reads as the
// minimum, as the box itself reads. With refuseAboveMax a value above a non-empty MaxValue is
// refused as well.
double Real(const TControlEdit* box, const QString& caption, bool refuseAboveMax = false);
// The number to store for a box that was given the text of shown: shown itself, to the last bit,
// while the box still holds that text (the text has only 15 significant digits); else Real().
double Stored(const TControlEdit* box, const QString& caption, double shown);
// A whole number ("2.5" and "abc" are refused); below a non-empty MinValue it reads as the minimum.
int Integer(const TControlEdit* box, const QString& caption);
// The refusals, for a box read otherwise.
[[noreturn]] void RefuseNumber(QWidget* box, const QString& caption, const QString& text);
[[noreturn]] void RefuseInteger(QWidget* box, const QString& caption, const QString& text);
} // namespace CPageNumbers
