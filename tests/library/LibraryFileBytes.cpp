/*
 * Builds a library file in memory from two pieces, little-endian integers and masked texts that
 * carry their own length and key, joined in a fixed order.
 */
#include "tests/library/LibraryFileBytes.h"

#include "platform/core/CGbkCodec.h"

#include <QtEndian>

QByteArray LibraryFileInt(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray LibraryFileMasked(const QByteArray& bytes, int key)
{
    QByteArray masked = bytes;
    // XOR with the key's low byte keeps the length, and masking again restores the bytes: with key
    // 77, 0x41 becomes 0x0C.
    for (char& b : masked)
        b ^= static_cast<char>(key & 0xff);
    // The length counts encoded bytes, not characters.
    return LibraryFileInt(static_cast<qint32>(masked.size())) + LibraryFileInt(key) + masked;
}

QByteArray LibraryFileText(const QString& text, int key)
{
    return LibraryFileMasked(CGbkCodec::ToGbk(text), key);
}

QByteArray LibraryFileBytes(int index, const QStringList& captions, const QList<QStringList>& records,
                            const QString& magic, int version, QByteArray (*encode)(const QString&))
{
    const auto text = [encode](const QString& value) {
        return LibraryFileMasked(encode ? encode(value) : CGbkCodec::ToGbk(value));
    };
    QByteArray out = text(magic) + LibraryFileInt(version) + LibraryFileInt(index);
    for (const char* header : {"系统数据", "", "100", "2026-01-01 08:00:00", "OutsideWall_Lib"})
        out += text(QString::fromUtf8(header));
    out += LibraryFileInt(static_cast<qint32>(captions.size()));
    for (const QString& caption : captions)
        out += text(caption);
    out += LibraryFileInt(static_cast<qint32>(records.size()));
    // No value count is written per record, so each needs one value per caption for rows to stay
    // aligned.
    for (const QStringList& record : records)
        for (const QString& value : record)
            out += text(value);
    return out;
}
