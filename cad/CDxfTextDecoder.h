#pragma once
#include "platform/core/CTextCode.h"

#include <QString>
#include <QStringList>
#include <string>

class QTextCodec;

// Turns the bytes of a DXF drawing's texts (layer names, TEXT and MTEXT contents) into text.
// Drawings from AutoCAD 2007 on ($ACADVER AC1021 and later) are UTF-8, and so is a file behind
// UTF-8's byte-order mark; older ones are in the code page named by $DWGCODEPAGE; where that is
// GBK (ANSI_936) or none is named, the drawing's code is the one CFileTextDecoder judges over the
// whole file (GBK, or UTF-8). A text its drawing's code does not read is read in the other of
// the two where that does. The escapes \U+XXXX (a Unicode character) and \M+nXXXX (a
// double-byte character of an Asian code page, n = 5 for GBK) are resolved.
class CDxfTextDecoder
{
public:
    // fileCode: the code CFileTextDecoder::JudgeWhole takes for the whole file.
    CDxfTextDecoder(const std::string& version, const std::string& codePage, const CTextCode& fileCode);

    QString Decode(const std::string& bytes) const;

    // A TEXT's content with its control codes replaced: %%c diameter, %%d degree, %%p plus-minus,
    // %%% percent, %%nnn the character nnn; the underline and overline switches %%u, %%o dropped.
    static QString PlainText(const QString& text);
    // An MTEXT's content as lines: paragraph breaks (\P) split it, formatting codes (fonts,
    // heights, colours, alignment, {} groups) are dropped, stacked fractions become "a/b", and
    // the TEXT control codes are replaced as in PlainText.
    static QStringList MTextLines(const QString& text);

private:
    static QString ResolveEscapes(const QString& text);

    // GBK or UTF-8, each falling back to the other for a text it does not read; else the code
    // page's codec.
    bool m_utf8 = false;
    QTextCodec* m_codec = nullptr;
};
