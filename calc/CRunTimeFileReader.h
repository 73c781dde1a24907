#pragma once
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CFileTextEncoder.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Little-endian reading of the operating-scheme file from its bytes in memory. Every read checks
// what remains first and fails (false, nothing consumed) instead of reading past the end, so a
// damaged count or length can neither overrun the buffer nor make a large allocation.
class CRunTimeFileReader
{
public:
    explicit CRunTimeFileReader(const QByteArray& bytes) : m_bytes(bytes) {}

    qint64 Remaining() const { return m_bytes.size() - m_offset; }

    bool ReadInt(qint32& value);
    bool ReadFloats(float* values, int count);
    bool ReadBytes(qint64 count, unsigned char* data);
    // An int32 byte count and that many bytes; a count of 0 or less is the empty text. The text
    // is set by DecodeTexts, once every text of the file is known: the file's code (GBK, or UTF-8
    // written by another program) is judged over all of them. It must stay where it is till then.
    bool ReadText(QString& text);
    // Sets every text read in the file's code (CFileTextDecoder); false when a text cannot be
    // read, Texts naming why, in the order of the file (an empty text among them).
    bool DecodeTexts();
    const CFileTextDecoder& Texts() const { return m_texts; }

private:
    const QByteArray& m_bytes;
    qint64 m_offset = 0;
    CFileTextDecoder m_texts;
    std::vector<QString*> m_targets; // by text index
};

// The writing side: appends little-endian values to the bytes of the file.
namespace RunTimeFile {
void WriteInt(QByteArray& out, qint32 value);
void WriteFloats(QByteArray& out, const float* values, int count);
// An int32 byte count and the text's bytes in the file's code without terminator; the empty text
// is the count 0.
void WriteText(QByteArray& out, const QString& text, CFileTextEncoder& texts);
} // namespace RunTimeFile
