#pragma once
#include "platform/core/CTextCode.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The one rule by which the program reads text another program may have written: the texts of a
// file whose format stores them in GBK (library exchange files, operating-scheme and CAD model
// files), added one by one and judged together, and whole text files (settings, plug-in lists,
// report texts, weather and drawing files), judged as one text.
//
// The file's code:
// - UTF-16 where its texts show it: a byte-order mark of UTF-16, or NUL bytes (a Latin letter or
//   digit in UTF-16; GBK and UTF-8 texts hold none) in a text that reads in UTF-16 as signs of
//   text. The byte order is the one most such texts read in. In such a file, a text without NUL
//   bytes is UTF-16 too when it reads there as Chinese signs alone.
// - UTF-8 where a text says so (its byte-order mark, or bytes only UTF-8 reads), or where every
//   text that is not ASCII is valid UTF-8 and one holds a sign of three or four bytes: GBK
//   Chinese almost never forms one, while UTF-8 Chinese is nearly always valid GBK too.
// - GBK otherwise, as the format has it: a file whose texts are valid UTF-8 of two-byte signs
//   alone is GBK (学校, 系统1, A楼 and 墙 in GBK read in UTF-8 as Cyrillic, Greek and Latin signs).
//   A file of ASCII alone counts as UTF-8.
// Where texts of two codes are met, the code more of them show is the file's, so that the others
// are named.
//
// Of the texts of a file, a text is refused (Problem not empty) when it holds a control character
// (C0, C1 and the line and paragraph separators), when the file's code does not read it, or when
// it is of another code. Where texts could be read another way too, ReadingNote names them with
// that reading; in a file of GBK only where the other reading is likely (a text UTF-8 reads with a
// sign of three bytes; a file of Latin letters, units and Greek letters in UTF-8; one of
// simplified Chinese in UTF-16 where GBK reads rare characters only), so that the program's own
// names stay silent.
class CFileTextDecoder
{
public:
    // Adds one text's bytes; returns its index.
    int Add(const QByteArray& bytes);
    // Judges the file's code and reads every text added.
    void Decode();

    int Count() const { return static_cast<int>(m_texts.size()); }
    // After Decode: the file's code (never marked: marks stand before single texts here).
    const CTextCode& Code() const { return m_code; }
    // The text as read; for a refused text, what it shows, for naming it (a sign that is no
    // character shown as U+FFFD).
    const QString& Text(int index) const { return m_texts.at(static_cast<size_t>(index)).Text; }
    // Why the text is refused, to follow its name ("是UTF-8编码，而文件的其他文字是GBK编码");
    // empty when it was read.
    const QString& Problem(int index) const { return m_texts.at(static_cast<size_t>(index)).Problem; }
    bool HasProblems() const;
    // After Decode, for the user, where the file could be read another way (see above): "<file>的
    // 文字按UTF-8编码读取，其中“Café”按GBK编码则读作“Caf茅”。"; a few named, then "等n项文字". Empty
    // when no text reads otherwise, or when a text is refused.
    QString ReadingNote(const QString& file) const;

    // Whether a text can stand in a file of the code: for GBK, GBK holds each of its signs (outside
    // its user-defined areas); for UTF-8 (Utf8Bytes), any text. Neither holds a control character.
    // Whether a whole file of such texts reads back is the file's question (CFileTextEncoder).
    static bool ReadsBack(const QString& text, bool utf8);
    // The bytes of a text in a file of UTF-8 written by this program: a byte-order mark, then the
    // text in UTF-8; none for the empty text.
    static QByteArray Utf8Bytes(const QString& text);

    // A whole text file, by the same rule; line ends and tabs are text there, and what the code
    // taken cannot read is shown as U+FFFD rather than refused.
    struct SWholeText
    {
        QString Text;
        CTextCode Code; // marked when the file starts with its code's mark
    };
    static SWholeText DecodeWhole(const QByteArray& bytes);
    // The code DecodeWhole takes, without reading the text.
    static CTextCode JudgeWhole(const QByteArray& bytes);
    // The bytes of a whole text file, read in the code given and changed to the text, that
    // DecodeWhole reads back as the text: in that code (UTF-8 for a new file or one of ASCII
    // alone), or behind UTF-8's mark where the code would not give the text back (a sign GBK
    // lacks; Latin signs that GBK would read as Chinese).
    static QByteArray EncodeWhole(const QString& text, const CTextCode& read);
    // Small text and configuration files; a larger one is no such file.
    static constexpr qint64 MaxTextFileBytes = 16 * 1024 * 1024;
    // Reads a whole text file with DecodeWhole; false when it cannot be read, with the cause
    // (CRegularFile: only a regular file of at most maxBytes is read).
    static bool ReadTextFile(const QString& path, QString& text, QString* cause = nullptr,
                             qint64 maxBytes = MaxTextFileBytes, CTextCode* code = nullptr);

private:
    struct SUtf16
    {
        int Order = -1; // the byte order the text shows: 0 little-endian, 1 big-endian; -1 none
        bool Marked = false;
        bool Decisive = false; // marked, or read in one order alone
        bool Reads[2] = {false, false};
    };
    static SUtf16 Utf16Shown(const QByteArray& bytes);

    struct SText
    {
        QByteArray Bytes;
        bool Ascii = false;
        bool Utf8Marked = false;
        bool Utf8 = false;     // valid UTF-8 (behind its mark)
        bool Utf8Long = false; // and holds a sign of three or four bytes
        bool Gbk = false;      // valid GBK, unmarked
        SUtf16 Utf16;
        QString Text;
        QString Problem;
        QString OtherCode; // the code that reads the bytes as Other too
        QString Other;
    };

    // What the bytes show; a whole file leaves out what cannot change its code.
    static SText Judge(const QByteArray& bytes, bool whole);
    static CTextCode JudgeFile(const std::vector<SText>& texts);
    void Read(SText& text) const;
    static QString ReadLeniently(const SText& text, const CTextCode& code);
    void FindOtherReadings();

    std::vector<SText> m_texts;
    CTextCode m_code;
};
