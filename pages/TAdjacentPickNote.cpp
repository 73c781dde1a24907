#include "pages/TAdjacentPickNote.h"

TAdjacentPickNote::TAdjacentPickNote(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("Label_AdjacentHeating"));
    setWordWrap(true);
    hide();
}

void TAdjacentPickNote::Say(const QString& note)
{
    setText(note);
    setVisible(!note.isEmpty());
}
