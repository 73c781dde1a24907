#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

// Damaged and hostile variants of the files the readers take, made by the tests in their own
// folders: what a reader is handed must be read correctly or refused with a message, never crash,
// hang or grow without end.
namespace FileVariants
{
struct SMaker
{
    const char* what;
    // Makes the file at the path (which does not exist yet); false when the system refused.
    std::function<bool(const QString& path)> make;
};

// Things a file name may be that are no regular files: a FIFO (an open for reading would block),
// a link to /dev/zero (endless bytes), a link to /dev/null (a device that reads as empty).
std::vector<SMaker> NonRegularFiles();
// A sparse file of that many bytes (no disk space used), for the size limits.
bool MakeSparseFile(const QString& path, qint64 size);
// Offsets to cut a file of that size at: the start, inside the first bytes, the quarters, one
// byte short; each once, in order.
QList<qsizetype> CutOffsets(qsizetype size);
// The bytes with one bit flipped at each of count positions spread over them (fixed, so that a
// failure repeats).
QList<QByteArray> BitFlips(const QByteArray& bytes, int count);
// An XML document of elements of that tag nested depth deep.
QByteArray NestedXml(const char* tag, int depth);
} // namespace FileVariants
