#pragma once
#include "platform/core/CFileTextEncoder.h"

#include <QByteArray>
#include <QString>

struct CCADPoint;

// Builds the bytes of a CAD model file in memory, little-endian, without padding; the caller
// writes them out in one piece so that a failed save never leaves half a file in place.
class CCADFileWriter
{
public:
    // Texts as the encoder writes them (CFileTextEncoder: GBK, or UTF-8).
    explicit CCADFileWriter(const CFileTextEncoder& texts = CFileTextEncoder()) : m_texts(texts) {}

    void WriteBytes(const char* data, qsizetype count) { m_data.append(data, count); }
    void WriteInt(qint32 value);
    void WriteDouble(double value);
    // An int32 byte count and the text's bytes without terminator; the empty text is the count 0.
    void WriteString(const QString& text);
    void WritePoint(const CCADPoint& point);

    const QByteArray& Data() const { return m_data; }
    // Whether the texts read back as written (in GBK: write again in UTF-8 when not).
    const CFileTextEncoder& Texts() const { return m_texts; }

private:
    QByteArray m_data;
    CFileTextEncoder m_texts;
};
