#include "calc/CRunTimeFileReader.h"


#include <QtEndian>

#include <cstring>

bool CRunTimeFileReader::ReadBytes(qint64 count, unsigned char* data)
{
    if (count < 0 || count > Remaining())
        return false;
    std::memcpy(data, m_bytes.constData() + m_offset, static_cast<size_t>(count));
    m_offset += count;
    return true;
}

bool CRunTimeFileReader::ReadInt(qint32& value)
{
    unsigned char raw[4];
    if (!ReadBytes(sizeof raw, raw))
        return false;
    value = qFromLittleEndian<qint32>(raw);
    return true;
}

bool CRunTimeFileReader::ReadFloats(float* values, int count)
{
    if (count < 0 || qint64(count) * 4 > Remaining())
        return false;
    for (int i = 0; i < count; ++i) {
        unsigned char raw[4];
        ReadBytes(sizeof raw, raw);
        values[i] = qFromLittleEndian<float>(raw);
    }
    return true;
}

bool CRunTimeFileReader::ReadText(QString& text)
{
    qint32 length = 0;
    if (!ReadInt(length))
        return false;
    text.clear();
    if (length > Remaining())
        return false;
    // An empty text too, so that the texts keep the order of the file.
    m_texts.Add(length > 0 ? m_bytes.mid(m_offset, length) : QByteArray());
    m_targets.push_back(&text);
    m_offset += qMax(length, 0);
    return true;
}

bool CRunTimeFileReader::DecodeTexts()
{
    m_texts.Decode();
    for (int i = 0; i < m_texts.Count(); ++i)
        *m_targets[static_cast<size_t>(i)] = m_texts.Text(i);
    return !m_texts.HasProblems();
}

namespace RunTimeFile {
void WriteInt(QByteArray& out, qint32 value)
{
    unsigned char raw[4];
    qToLittleEndian(value, raw);
    out.append(reinterpret_cast<const char*>(raw), sizeof raw);
}

void WriteFloats(QByteArray& out, const float* values, int count)
{
    for (int i = 0; i < count; ++i) {
        unsigned char raw[4];
        qToLittleEndian(values[i], raw);
        out.append(reinterpret_cast<const char*>(raw), sizeof raw);
    }
}

void WriteText(QByteArray& out, const QString& text, CFileTextEncoder& texts)
{
    const QByteArray bytes = texts.Bytes(text);
    WriteInt(out, static_cast<qint32>(bytes.size()));
    out.append(bytes);
}
} // namespace RunTimeFile
