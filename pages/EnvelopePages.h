#pragma once
#include <QString>
#include <vector>

// One envelope page: its element type, page class, element table, the column that keeps the
// construction's name, the construction library kind, the library form that picks a construction
// (when the library manager is not configured as the chooser), and the column and caption of the
// area frame's second length. The caption does not follow the column: the inside door edits Width
// under "高(m)", the basement wall its height as "宽(m)".
struct SEnvelopePage
{
    int TypeCode;
    const char* PageClass;
    const char* ElementTable; // the element class is this with a leading "C"
    const char* NameColumn;
    int KindCode;
    const char* PickerForm;
    const char* SecondColumn;
    const char* SecondCaption; // UTF-8

    QString SecondColumnName() const { return QString::fromLatin1(SecondColumn); }
    QString SecondCaptionText() const { return QString::fromUtf8(SecondCaption); }
};

// The seventeen envelope pages, by type code (9 to 24 and 29).
const std::vector<SEnvelopePage>& EnvelopePages();
// The page of the type code; null for a type that is no envelope element.
const SEnvelopePage* FindEnvelopePage(int typeCode);
