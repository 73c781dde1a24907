#include "widgets/TUnbrokenUnitsMemo.h"

#include "widgets/CUnbrokenUnits.h"

#include <QMimeData>
#include <QTextDocumentFragment>

TUnbrokenUnitsMemo::TUnbrokenUnitsMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
}

void TUnbrokenUnitsMemo::SetText(const QString& text)
{
    setPlainText(CUnbrokenUnits::Shown(text));
}

QString TUnbrokenUnitsMemo::Text() const
{
    return CUnbrokenUnits::Plain(toPlainText());
}

QMimeData* TUnbrokenUnitsMemo::createMimeDataFromSelection() const
{
    // Plain text alone: a rich copy would carry the joiners in its markup.
    auto* data = new QMimeData;
    data->setText(CUnbrokenUnits::Plain(textCursor().selection().toPlainText()));
    return data;
}
