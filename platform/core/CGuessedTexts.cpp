#include "platform/core/CGuessedTexts.h"

#include "platform/core/CFileTextDecoder.h"

void CGuessedTexts::Take(const CFileTextDecoder& texts, const QString& file, const QString& note)
{
    Clear();
    if (note.isEmpty())
        return;
    m_note = note;
    m_file = file;
    for (int i = 0; i < texts.Count(); ++i)
        if (texts.Guessed(i))
            m_bytes.insert(texts.Text(i), texts.Bytes(i));
}

void CGuessedTexts::Clear()
{
    m_note.clear();
    m_file.clear();
    m_bytes.clear();
}

const QByteArray* CGuessedTexts::KeptBytes(const QString& text) const
{
    const auto found = m_bytes.constFind(text);
    return found == m_bytes.constEnd() ? nullptr : &found.value();
}
