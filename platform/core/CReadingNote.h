#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

// The line that tells the user in which code a file's texts were read, naming the texts read in
// another code than the rest and those another code would read otherwise:
// "<file>的文字按GBK编码读取，其中“Café”按UTF-8编码读取（按GBK编码则读作“Caf茅”），“系统1”按UTF-8编码
// 则读作“ϵͳ1”。" A few are named, then "等n项文字" (every one where the note is to name them all); a
// text named twice is named once.
class CReadingNote
{
public:
    explicit CReadingNote(bool everyText = false) : m_named(everyText ? -1 : kNamed) {}
    // A text read in the code named (empty: the file's code), and where another code would read
    // its bytes otherwise, that code and that reading (both empty: none).
    void Add(const QString& text, const QString& readCode, const QString& otherCode, const QString& other);
    // A text that could not be read as it stands, and why: "“Caf�”含有GBK和UTF-8都不能读的字节".
    void AddProblem(const QString& text, const QString& problem);
    // Empty when nothing was named.
    QString Text(const QString& file, const QString& fileCode) const;

private:
    void AddLine(const QString& line);

    static constexpr int kNamed = 5;
    int m_named; // how many are named; -1 all
    QSet<QString> m_seen; // every text named, each once (a drawing may name thousands)
    QStringList m_first;  // the first kNamed of them, in order
};
