#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// A file the program reads whole beside a project and writes whole from what it holds (the
// operating schemes, the CAD model). It knows what the program held of the file and what the file
// held when the program read or wrote it last, so that a save writes the file only where what the
// program holds changed since, and never writes over what another program (another running copy of
// the program on the project) wrote there meanwhile without asking, Enter keeping the file.
class CWholeFileSave
{
public:
    // what: the file as the user knows it ("运行方案文件").
    explicit CWholeFileSave(QString what) : m_what(std::move(what)) {}

    // The file at path was just read or written, the program holding held of it then (the bytes it
    // would write); a missing file is known as missing. Before the first call nothing is known, and
    // every save writes.
    void Known(const QString& path, const QByteArray& held);
    void Forget();

    enum class EDecision
    {
        // What the program holds is what it read or wrote: the file stays as it is.
        Unchanged,
        Write,
        // Another program wrote the file since, and the user kept what it wrote.
        Kept,
    };
    // Whether a save writes held to path: Unchanged where held is what the program held when it
    // read or wrote the file, and the file then held those bytes or was missing (a file of other
    // bytes, written in another code or by an older program, takes the program's at the first
    // save); a file known under another path is written unasked.
    EDecision Decide(const QString& path, const QByteArray& held) const;
    // Whether another program wrote the file at path since the program read or wrote it, the
    // program holding what it held then (nothing changed here): what the file holds is to be read.
    bool WrittenElsewhere(const QString& path, const QByteArray& held) const;

private:
    // The file's bytes as a digest; none for a missing file.
    static std::optional<QByteArray> Digest(const QString& path);

    QString m_what;
    bool m_known = false;
    QString m_path;
    QByteArray m_held;
    std::optional<QByteArray> m_digest;
};
