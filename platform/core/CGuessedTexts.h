#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

class CFileTextDecoder;

// What the program read from a file whose texts it writes back (the operating schemes, the CAD
// model), as far as the user has to be told: the line naming the code taken and the texts read in
// another code or by a guess (CFileTextDecoder::ReadingNote), and the bytes of each guessed text.
// Until the user has been shown the line, a writer writes a guessed text left as read in the bytes
// it was read from (CFileTextEncoder), so that no save turns a guess into the file's content; once
// shown (Shown), the texts left as read are written as the user saw them.
class CGuessedTexts
{
public:
    // Takes the note and the guessed texts of a decoded file; the note concerns the file named.
    void Take(const CFileTextDecoder& texts, const QString& file, const QString& note);
    void Clear();

    const QString& Note() const { return m_note; }
    const QString& File() const { return m_file; }
    // The user has seen the note: the texts may be written as read.
    void Shown() { m_bytes.clear(); }
    // The bytes a text left as read is to be written back in; null while none are kept for it.
    const QByteArray* KeptBytes(const QString& text) const;

private:
    QString m_note;
    QString m_file;
    QHash<QString, QByteArray> m_bytes;
};
