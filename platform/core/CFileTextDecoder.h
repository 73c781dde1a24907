#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

// The texts of one file whose format stores them in GBK (library exchange files, operating-scheme
// and CAD model files), read together. Bytes both codes read are GBK's, so that every text this
// program writes in GBK reads back as written; the file is UTF-8 only when it says so itself: a
// text beginning with a UTF-8 byte-order mark, or one only UTF-8 reads. Where texts of both kinds
// are met, the file is refused anyway, and its code is taken to be the one more of them show, so
// that the others are named.
//
// Each text is read in the file's code; a text is refused (Problem not empty) when it holds a
// control character (C0, C1 and the line and paragraph separators; a NUL of UTF-16 among them),
// when it is UTF-16 (behind a byte-order mark, or with NUL bytes: nothing else tells it from
// GBK), when neither code reads it, or when it is of the other code. A file of GBK is GBK by its
// format, whatever else its bytes would read as; in a file taken as UTF-8 by a text GBK does not
// read, a text that GBK reads too, as other signs, is named by ReadingNote, so that the code taken
// is never a silent guess.
class CFileTextDecoder
{
public:
    // Adds one text's bytes; returns its index.
    int Add(const QByteArray& bytes);
    // Judges the file's code and reads every text added.
    void Decode();

    int Count() const { return static_cast<int>(m_texts.size()); }
    // After Decode: whether the file's code is UTF-8.
    bool Utf8File() const { return m_utf8File; }
    // The text as read; for a refused text, what it shows, for naming it (a sign that is no
    // character shown as U+FFFD).
    const QString& Text(int index) const { return m_texts.at(static_cast<size_t>(index)).Text; }
    // Why the text is refused, to follow its name ("是UTF-8编码，而文件的其他文字是GBK编码");
    // empty when it was read.
    const QString& Problem(int index) const { return m_texts.at(static_cast<size_t>(index)).Problem; }
    bool HasProblems() const;
    // After Decode, of a file taken as UTF-8 without marks: the texts read in it, other than ASCII,
    // that another code reads as other signs (GBK, or UTF-16 without a mark as Chinese characters
    // throughout), for the user: "<file>的文字按UTF-8编码读取，其中“Café”按GBK编码则读作“Caf茅”。";
    // a few named, then "等n项文字". Empty for a file of GBK, when no text reads otherwise, or when
    // a text is refused.
    QString ReadingNote(const QString& file) const;

    // Whether a file of the code holding the text reads it back as written: for GBK, the text's
    // GBK bytes read back as the text (GBK holds each sign, outside its user-defined areas) and
    // make no other code's mark; for UTF-8 (Utf8Bytes), any text without a control character.
    static bool ReadsBack(const QString& text, bool utf8);
    // The bytes of a text in a file of UTF-8 written by this program: a byte-order mark, then the
    // text in UTF-8; none for the empty text.
    static QByteArray Utf8Bytes(const QString& text);

private:
    enum class Code
    {
        None,  // ASCII, or a control byte: judged when read
        Both,  // read by GBK and by UTF-8 alike
        Gbk,   // read by GBK alone
        Utf8,  // read by UTF-8 alone, or marked as UTF-8
        Utf16, // behind a byte-order mark of UTF-16
        Unreadable
    };
    struct SText
    {
        QByteArray Bytes;
        Code Shows = Code::None;
        QString Text;
        QString Problem;
        QString OtherCode; // the code that reads the bytes as Other too
        QString Other;
    };

    static Code Judge(const QByteArray& bytes);
    void Read(SText& text) const;
    void FindOtherReading(SText& text) const;

    std::vector<SText> m_texts;
    bool m_utf8File = false;
};
