#pragma once
#include "platform/core/CReadingNote.h"
#include "platform/core/CTextCode.h"

#include <QString>
#include <QStringList>
#include <string>

class QTextCodec;

// Turns the bytes of a DXF drawing's texts (layer names, TEXT and MTEXT contents) into text.
// Drawings from AutoCAD 2007 on ($ACADVER AC1021 and later) are UTF-8, and so is a file behind
// UTF-8's byte-order mark; older ones are in the code page named by $DWGCODEPAGE; where that is
// GBK (ANSI_936) or none is named, the drawing's code is the one CFileTextDecoder judges over the
// whole file (GBK, or UTF-8), and each text is read as a text of such a file
// (CFileTextDecoder::ReadPiece: in the code it shows, else in the drawing's); the texts read in
// another code or by a guess are named in ReadingNote. The escapes \U+XXXX (a Unicode character)
// and \M+nXXXX (a double-byte character of an Asian code page, n = 5 for GBK) are resolved.
class CDxfTextDecoder
{
public:
    // fileCode: the code CFileTextDecoder::JudgeWhole takes for the whole file.
    CDxfTextDecoder(const std::string& version, const std::string& codePage, const CTextCode& fileCode);

    QString Decode(const std::string& bytes) const;
    // Of the texts decoded so far, where the drawing's code was judged from its bytes, the line
    // naming those read in another code or by a guess (CReadingNote); empty when none was.
    QString ReadingNote(const QString& file) const;

    // A TEXT's content with its control codes replaced: %%c diameter, %%d degree, %%p plus-minus,
    // %%% percent, %%nnn the character nnn; the underline and overline switches %%u, %%o dropped.
    static QString PlainText(const QString& text);
    // An MTEXT's content as lines: paragraph breaks (\P) split it, formatting codes (fonts,
    // heights, colours, alignment, {} groups) are dropped, stacked fractions become "a/b", and
    // the TEXT control codes are replaced as in PlainText.
    static QStringList MTextLines(const QString& text);

private:
    static QString ResolveEscapes(const QString& text);

    // The code page's codec; else the code judged (m_judged); else UTF-8, by the drawing's version
    // or mark.
    QTextCodec* m_codec = nullptr;
    bool m_judged = false;
    CTextCode m_fileCode;
    // Filled as the texts are decoded.
    mutable CReadingNote m_note;
};
