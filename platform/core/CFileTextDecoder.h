#pragma once
#include "platform/core/CTextCode.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The one rule by which the program reads text another program may have written: the texts of a
// file whose format stores them in GBK (library exchange files, operating-scheme and CAD model
// files), added one by one and judged together, and whole text files (settings, plug-in lists,
// report texts, weather and drawing files), judged as one text.
//
// What a text shows of its code:
// - UTF-16: a byte-order mark of UTF-16, or NUL bytes (a Latin letter or digit in UTF-16; GBK and
//   UTF-8 texts hold none) in a text that reads in UTF-16 as signs of text.
// - UTF-8: its byte-order mark, bytes only UTF-8 reads, or valid UTF-8 that reads there as the
//   letters of European languages (Latin with its extensions, Greek, Cyrillic; those of a word
//   beyond ASCII of one alphabet) and signs of units (° ± ² ³ µ ·) while GBK reads it as signs
//   Chinese text rarely has: a character outside GB 2312, or one
//   inside a Latin word ("Café" is "Caf茅" there, "Gdańsk" "Gda艅sk", "m²" "m虏"), or a unit's
//   sign where units stand ("25°C" is "25掳C"). Valid UTF-8 with a sign of three or four bytes
//   leans to UTF-8 (GBK Chinese almost never forms one, while UTF-8 Chinese is nearly always
//   valid GBK too).
// - GBK: bytes only GBK reads, or valid UTF-8 that reads there as no text (signs beyond those
//   alphabets, a word of two alphabets, a currency sign against a letter, signs alone) while GBK
//   reads it as everyday Chinese: 学校, 系统1, A楼, 墙, 路 and Low-E位 in GBK are "ѧУ", "ϵͳ1",
//   "A¥", "ǽ", "·" and "Low-Eλ" in UTF-8. Valid UTF-8 of other two-byte signs leans to GBK.
// The file's code: UTF-16 where its texts show it; else the code more of its texts show or lean to,
// GBK (the format's) where as many lean to each; a file of ASCII alone counts as UTF-8. A text
// that shows GBK or UTF-8 is read in it, any other in the file's code: a file's texts may stand in
// both, as where a name was pasted from another program. A whole file is one text.
//
// Of the texts of a file, a text is refused (Problem not empty) when it holds a control character
// (C0, C1 and the line and paragraph separators), when neither GBK nor UTF-8 reads it, or when
// it is UTF-16 among texts of eight-bit codes or the other way round. ReadingNote names the texts
// read in another code than the file's, and those that could be read another way likely enough:
// in a file taken as UTF-8 without marks every text GBK reads too and every text read in GBK that
// UTF-8 reads too; in one of GBK a text UTF-8 reads with a long sign or as a word of those
// alphabets (two letters or more beyond ASCII: "βιβλίο", which GBK reads as "尾喂尾位委慰"), a file of
// texts UTF-8 reads as such letters and units alone, or a file of simplified Chinese in UTF-16
// where GBK reads rare characters only; so that the program's own names stay silent. A text named
// with another reading is read by a guess (Guessed): a writer keeps its bytes until the user has
// been shown the note (CGuessedTexts).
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
    // After Decode, for the user, where a text was read in another code than the file's or could
    // be read another way (see above): "<file>的文字按GBK编码读取，其中“Café”按UTF-8编码读取（按GBK
    // 编码则读作“Caf茅”）。" (CReadingNote); a few of them, or, with everyText, every one. Empty when
    // none is, or when a text is refused.
    QString ReadingNote(const QString& file, bool everyText = false) const;
    // Whether the text's reading is a guess: the note gives another reading of its bytes.
    bool Guessed(int index) const { return !m_texts.at(static_cast<size_t>(index)).Other.isEmpty(); }
    // Whether the note names the text (guessed, or read in another code than the file's).
    bool Named(int index) const;
    // The bytes of the text as added.
    const QByteArray& Bytes(int index) const { return m_texts.at(static_cast<size_t>(index)).Bytes; }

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
    // One text of a whole file whose code JudgeWhole took: read in the code it shows of its own
    // (bytes only one code reads, UTF-8 of long signs or of Latin and Greek letters), else in the
    // file's; what neither reads is shown as U+FFFD. For a note (CReadingNote): the code it was read
    // in where that is not the file's, and another likely reading of its bytes; or why it could not
    // be read as it stands ("含有GBK和UTF-8都不能读的字节").
    struct SPiece
    {
        QString Text;
        QString ReadCode; // empty: the file's
        QString OtherCode;
        QString Other;
        QString Problem; // empty: read
    };
    static SPiece ReadPiece(const QByteArray& bytes, const CTextCode& fileCode);
    // What GBK reads the bytes as, where that is everyday Chinese: each sign GBK reads, none that
    // Chinese text rarely has (a character outside GB 2312, one inside a Latin word); none otherwise
    // and for ASCII alone.
    static std::optional<QString> EverydayGbk(const QByteArray& bytes);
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
        bool Latin = false;    // and reads there as letters of one alphabet and signs of units,
                               // while GBK reads it as rare signs or puts a unit's sign in place
        bool GbkShown = false; // valid in both, no text in UTF-8 but text in GBK
        bool Gbk = false;      // valid GBK, unmarked
        SUtf16 Utf16;
        QString Text;
        CTextCode::Kind ReadIn = CTextCode::Kind::Gbk; // the code Text was read in
        QString Problem;
        QString OtherCode; // the code that reads the bytes as Other too
        QString Other;
    };

    // What the bytes show; a whole file leaves out what cannot change its code.
    static SText Judge(const QByteArray& bytes, bool whole);
    // Whether the text shows UTF-8 as its own code, to be read in it whatever the file's; whether
    // it leans to UTF-8 (shows it, or holds a long sign), in the judgement of the file's code.
    static bool ShowsUtf8(const SText& text);
    static bool LeansToUtf8(const SText& text);
    static CTextCode JudgeFile(const std::vector<SText>& texts);
    void Read(SText& text) const;
    // Whether the text was read in another code than the file's.
    bool ReadInOther(const SText& text) const;
    // Another likely reading of a text read in an eight-bit code (see ReadingNote).
    static void NameOtherReading(SText& text, const CTextCode& fileCode);
    static QString ReadLeniently(const SText& text, const CTextCode& code);
    void FindOtherReadings();

    std::vector<SText> m_texts;
    CTextCode m_code;
};
