#pragma once
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CReadingNote.h"
#include "platform/core/CTextCode.h"

#include <QString>
#include <QStringList>
#include <string>

class QTextCodec;

// Turns the bytes of a DXF drawing's texts (layer names, TEXT and MTEXT contents) into text.
// Drawings from AutoCAD 2007 on ($ACADVER AC1021 and later) are UTF-8, and so is a file behind
// UTF-8's byte-order mark (a text that is no UTF-8 but GBK is read in GBK, one of neither in the
// code page the drawing names where that page reads every byte of it); older ones are in the
// code page named by $DWGCODEPAGE; where that is GBK (ANSI_936) or none is named, the drawing's code
// is the one CFileTextDecoder judges over the whole file (GBK, or UTF-8), and each text is read as a
// text of such a file (CFileTextDecoder::ReadPiece: in the code it shows, else in the drawing's).
// Under another code page a text is tested for UTF-8 and GBK as every reader tests it, since
// programs write a Western page above texts in either: UTF-8 where its bytes are UTF-8 beyond ASCII
// (under a double-byte Asian page only where that page reads them as no text or UTF-8 with a sign of
// three or four bytes), GBK where GBK reads it as everyday Chinese and the page as no text (a
// single-byte page's text holds letters of one script a word and no sign against a letter beyond
// ASCII that letters do not take; a double-byte page's is any it reads every byte of), the page's
// reading otherwise. The texts read in another code, and those read in the page that another code
// reads likely enough, and those no code reads (shown with U+FFFD), are named in ReadingNote. The escapes \U+XXXX (a Unicode character) and
// \M+nXXXX (a double-byte character of an Asian code page, n = 5 for GBK) are resolved.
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
    // A text of a drawing under a code page other than GBK.
    QString DecodeInPage(const QByteArray& raw) const;
    // The piece's text, named in the note as read.
    QString NotedPiece(const CFileTextDecoder::SPiece& piece) const;

    // The code page's codec; else the code judged (m_judged); else UTF-8, by the drawing's version
    // or mark.
    QTextCodec* m_codec = nullptr;
    bool m_doubleByte = false; // the page's, an Asian one
    bool m_judged = false;
    CTextCode m_fileCode;
    QString m_codeName; // the drawing's code as the note names it
    // In a drawing of UTF-8, the page it names, other than GBK, for a text neither UTF-8 nor GBK.
    QTextCodec* m_fallback = nullptr;
    QString m_fallbackName;
    // Filled as the texts are decoded.
    mutable CReadingNote m_note;
};
