#pragma once
#include "platform/core/CTextCode.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CGuessedTexts;

// Writes the texts of one file whose format stores them in GBK so that CFileTextDecoder reads each
// back as written, without a word: in GBK while the file of them so written reads back so; a file
// that would not (a sign GBK lacks, as "m²", or a text GBK would take for UTF-8, as "Café" would
// be) is written again with every text in UTF-8 behind a byte-order mark, which marks the file as
// UTF-8. A text read by a guess the user has not been shown yet, left as read, is written in the
// bytes it was read from (CGuessedTexts); the file then reads as it did, the note included. A text
// that reads back from no code (a control character) is noted, for the writer to refuse by name.
//
// A writer tries the passes in turn until the file of one reads back (ReadsBack): GBK, UTF-8 and
// UTF-16 (where the guesses kept are texts of a UTF-16 file), each keeping the guessed texts, then
// UTF-8 writing them too, which always reads back.
class CFileTextEncoder
{
public:
    static constexpr int PassCount = 4;
    static CFileTextEncoder ForPass(int pass, const CGuessedTexts* guessed);

    explicit CFileTextEncoder(const CTextCode& code = CTextCode(), const CGuessedTexts* guessed = nullptr)
        : m_code(code), m_guessed(guessed)
    {
    }

    // The text's bytes in the file's code, without length or terminator: in GBK as they are, in
    // UTF-8 and UTF-16 each behind its byte-order mark (the empty text none).
    QByteArray Bytes(const QString& text);

    const CTextCode& Code() const { return m_code; }
    // Whether the texts so far, as one file, read back as written, and in GBK without a note but
    // for the texts kept in their bytes; write the file in the next pass when not.
    bool ReadsBack() const;
    // Of texts to be written as one file in GBK, those that would not read back as written (or,
    // silently, not without a note naming them).
    static QStringList NotReadBackFromGbk(const QStringList& texts, bool silently);
    // The texts that read back from no code, each once.
    const QStringList& Unreadable() const { return m_unreadable; }
    // Whether a guessed text was written in the bytes it was read from: the file keeps the guess.
    bool KeptGuesses() const { return m_kept.contains(true); }
    // For the user, once a file is written in the code, as the user saw them, over one whose texts
    // were named when read (CFileTextDecoder::ReadingNote): "<file>已按GBK编码保存，…".
    static QString SavedNote(const QString& file, const CTextCode& code);

private:
    CTextCode m_code;
    const CGuessedTexts* m_guessed;
    QStringList m_texts;
    QList<QByteArray> m_bytes;
    QList<bool> m_kept;
    QStringList m_unreadable;
};
