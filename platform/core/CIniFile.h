#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// Reads and writes values of a Windows-style INI file: sections and keys match case-insensitively,
// the file is read by CFileTextDecoder (UTF-8, GBK or UTF-16), ';' starts a comment line. The file
// is read at each call, so edits made while the program runs are seen.
class CIniFile
{
public:
    explicit CIniFile(const QString& path) : m_path(path) {}
    const QString& Path() const { return m_path; }
    // The value, trimmed; the default when the file, the section or the key is missing. A key
    // written with nothing after '=' gives "".
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // The section names in file order, each once (as first written); empty when the file is missing.
    QStringList SectionNames() const;
    // Every key of every section from one read of the file, section and key names in lower case
    // (the first value of a key that is written twice), for readers of many keys. A file that is
    // there but cannot be read (not a regular file, too large) reads as empty, with the cause in
    // *problem.
    QHash<QString, QHash<QString, QString>> ReadAll(QString* problem = nullptr) const;
    // Sets the key of the section, adding the key or the section when missing (the file too). Every
    // other line stays as it was, and so do the file's code (its byte-order mark too) and line
    // ends, unless that code would not give the text back. The file is replaced only once wholly
    // written: false, with the old file intact and the cause in *reason, when it cannot be.
    bool WriteString(const QString& section, const QString& key, const QString& value,
                     QString* reason = nullptr) const;

    // The same rules over a file's bytes, for a text that is not in a file (yet): no scratch file
    // is needed to read or change it.
    static QString ReadStringIn(const QByteArray& bytes, const QString& section, const QString& key,
                                const QString& defaultValue = {});
    static QStringList SectionNamesIn(const QByteArray& bytes);
    // The bytes with the key set as WriteString sets it in a file.
    static QByteArray WithString(const QByteArray& bytes, const QString& section, const QString& key,
                                 const QString& value);

private:
    QString m_path;
};
