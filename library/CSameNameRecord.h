#pragma once
#include <QString>
#include <functional>

// A record brought into a library (copied into the project's, imported or exchanged into the
// system's) that meets a record of its name there holding something else: the user decides, asked
// per record by every road that brings one in. "覆盖已有…" writes over the record there, "新增…"
// adds the record beside it under a free name, "使用原…" keeps the record there and brings nothing;
// the last one is preselected, so that Enter keeps what the library holds.
class CSameNameRecord
{
public:
    enum class EAnswer
    {
        Overwrite,
        AddNew,
        Keep,
        Closed // the choice closed without an answer: nothing is brought in
    };

    // kind: the library kind code (0..20; -1 for none, asked as a material); library: "工程" or
    // "系统"; name: the record, named in the question where given.
    static EAnswer Ask(int kind, const QString& library, const QString& name = QString());
    // The first of "<name> [副本1]", "<name> [副本2]", … that taken does not hold.
    static QString FreeName(const QString& name, const std::function<bool(const QString&)>& taken);
};
