#pragma once
#include <QVariant>
#include <optional>

class QWidget;

// What a control of an editor showed of a value read from a database. While the control still
// shows it, the control stands for the exact value read: a NULL behind an empty box or a list's
// first entry, every digit behind a rounded text. A record only looked at is thus written back as
// it was read, or not at all.
namespace CShownValue {
// Remembers the value read and what the control shows of it now (the text of an edit box, the
// position and text of a drop-down list): call it once the control shows the value.
void Remember(QWidget* control, const QVariant& read);
// The value read while the control shows what it showed then; none once it shows something else
// or when nothing was remembered.
std::optional<QVariant> Unchanged(const QWidget* control);
// The value read when the control was last given one, whatever it shows now; invalid for none.
QVariant Read(const QWidget* control);
// Forgets what the control showed: it stands for no value read any more.
void Forget(QWidget* control);
// The value to store for the control: the value read while it is unchanged, else the one given.
QVariant Stored(const QWidget* control, const QVariant& shownNow);
} // namespace CShownValue
