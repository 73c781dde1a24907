#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes the texts of one file whose format stores them in GBK so that CFileTextDecoder reads each
// back as written: in GBK while every text reads back from GBK; a file holding one that does not
// (a sign GBK lacks, as "m²") is written again with every text in UTF-8 behind a byte-order mark,
// which marks the file as UTF-8. A text that reads back from neither (a control character) is
// noted, for the writer to refuse by name.
class CFileTextEncoder
{
public:
    explicit CFileTextEncoder(bool utf8 = false) : m_utf8(utf8) {}

    // The text's bytes in the file's code, without length or terminator.
    QByteArray Bytes(const QString& text);

    bool Utf8() const { return m_utf8; }
    // In GBK: whether every text so far reads back from GBK; write the file again in UTF-8 when not.
    bool ReadsBack() const { return m_readsBack; }
    // The texts that read back from no code, each once.
    const QStringList& Unreadable() const { return m_unreadable; }
    // For the user, once the file is written over one whose texts read in two codes
    // (CFileTextDecoder::ReadingNote): "<file>已按GBK编码保存，…".
    QString SavedNote(const QString& file) const;

private:
    bool m_utf8;
    bool m_readsBack = true;
    QStringList m_unreadable;
};
