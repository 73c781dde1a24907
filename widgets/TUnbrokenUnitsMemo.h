#pragma once
#include <QPlainTextEdit>

// A read-only memo of lines whose units read as one word (CUnbrokenUnits): the memo lays the lines
// out with the word joiners, and what the user copies out of it is the text as written, so that a
// copied "W/m^2" is found again where it is pasted.
class TUnbrokenUnitsMemo : public QPlainTextEdit
{
public:
    explicit TUnbrokenUnitsMemo(QWidget* parent = nullptr);

    // The lines as written, shown with their units unbroken.
    void SetText(const QString& text);
    // The text as written, without the joiners.
    QString Text() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};
