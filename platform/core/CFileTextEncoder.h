#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes the texts of one file whose format stores them in GBK so that CFileTextDecoder reads each
// back as written, without a word: in GBK while the file of them so written reads back so; a file
// that would not (a sign GBK lacks, as "m²", or texts that all read as UTF-8 too) is written again
// with every text in UTF-8 behind a byte-order mark, which marks the file as UTF-8. A text that
// reads back from neither (a control character) is noted, for the writer to refuse by name.
class CFileTextEncoder
{
public:
    explicit CFileTextEncoder(bool utf8 = false) : m_utf8(utf8) {}

    // The text's bytes in the file's code, without length or terminator.
    QByteArray Bytes(const QString& text);

    bool Utf8() const { return m_utf8; }
    // In GBK: whether the texts so far, as one file, read back as written and without a note;
    // write the file again in UTF-8 when not.
    bool ReadsBack() const;
    // Of texts to be written as one file in GBK, those that would not read back as written (or,
    // silently, not without a note naming them).
    static QStringList NotReadBackFromGbk(const QStringList& texts, bool silently);
    // The texts that read back from no code, each once.
    const QStringList& Unreadable() const { return m_unreadable; }
    // For the user, once the file is written over one whose texts read in two codes
    // (CFileTextDecoder::ReadingNote): "<file>已按GBK编码保存，…".
    QString SavedNote(const QString& file) const;

private:
    bool m_utf8;
    QStringList m_texts;
    QStringList m_unreadable;
};
