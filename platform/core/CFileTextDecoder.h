#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

// The texts of one file whose format stores them in GBK (library exchange files, operating-scheme
// and CAD model files), read together: other programs write such files in UTF-8, as a whole or a
// text at a time, and a UTF-8 text is often also valid GBK ('Café' reads as 'Caf茅').
//
// The file's code is the one its texts show: a text only one code reads, or whose reading in the
// other code is plainly garbled (signs GB 2312 lacks, scripts mixed within a word, letters of
// scripts no name uses). Where the texts show nothing, UTF-8 is taken: GBK bytes are valid UTF-8
// by chance only in short texts. Each text is read in the file's code; a text is refused (Problem
// not empty) when it holds a control byte (a NUL of UTF-16 among them), when neither code reads
// it, when it is of the other code, or, with mustFitGbk, when GBK cannot hold what it reads as
// (the file could not be written back unchanged).
class CFileTextDecoder
{
public:
    // Adds one text's bytes; returns its index.
    int Add(const QByteArray& bytes);
    // Judges the file's code and reads every text added.
    void Decode(bool mustFitGbk = false);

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

private:
    enum class Code
    {
        None, // ASCII, or both readings alike plausible
        Gbk,
        Utf8,
        Unreadable
    };
    struct SText
    {
        QByteArray Bytes;
        Code Shows = Code::None;
        QString Text;
        QString Problem;
    };

    static Code Judge(const QByteArray& bytes);
    void Read(SText& text, bool mustFitGbk) const;

    std::vector<SText> m_texts;
    bool m_utf8File = true;
};
