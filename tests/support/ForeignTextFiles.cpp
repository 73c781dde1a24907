#include "tests/support/ForeignTextFiles.h"

#include <QDataStream>
#include <QIODevice>

namespace {
QDataStream& Text(QDataStream& out, const QByteArray& bytes)
{
    out << qint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
    return out;
}
} // namespace

namespace ForeignTextFiles {
QByteArray SchemeFile(const QList<QByteArray>& names)
{
    constexpr int kHours = 365 * 24;
    constexpr int kStoredSums = 365 * 4;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(names.size());
    for (const QByteArray& name : names) {
        Text(out, name);
        out.writeRawData(QByteArray(kHours, '\0').constData(), kHours);
        out << qint32(0);
        out.writeRawData(QByteArray(kStoredSums * 4, '\0').constData(), kStoredSums * 4);
        Text(out, name);
    }
    return bytes;
}

QByteArray CadFile(const QByteArray& drawing, const QByteArray& room)
{
    QByteArray bytes("QOR-CAD\0\0\0", 10);
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << qint32(101) << qint32(1) << qint32(1);
    Text(out, drawing);
    out << qint32(0) << qint32(0) << 0.0 << 0.0 << qint32(0) << qint32(1);
    Text(out, room);
    out << qint32(-1) << 0.0 << qint32(0) << 3.0 << qint32(0);
    return bytes;
}
} // namespace ForeignTextFiles
