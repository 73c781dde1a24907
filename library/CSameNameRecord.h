#pragma once
#include <QString>
#include <functional>
#include <optional>

// A record brought into a library (copied into the project's, imported or exchanged into the
// system's) that meets a record of its name there holding something else: the user decides, asked
// per record by every road that brings one in. "覆盖已有…" writes over the record there, "新增…"
// adds the record beside it under a free name, "使用原…" keeps the record there and brings nothing;
// the last one is preselected, so that Enter keeps what the library holds.
//
// A command bringing in many records (an import, an exchange of a whole library) asks through one
// object: while more records may follow, the question offers each answer for the rest too, and
// once one of those is chosen the later records take it without a question.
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
    // "系统".
    CSameNameRecord(int kind, const QString& library);

    // Asks about the record, named in the question where given; moreFollow offers the answer for
    // the rest. Answers without asking once the rest was answered.
    EAnswer Ask(const QString& name, bool moreFollow);

    // One record alone.
    static EAnswer Ask(int kind, const QString& library, const QString& name = QString());
    // The first of "<name> [副本1]", "<name> [副本2]", … that taken does not hold.
    static QString FreeName(const QString& name, const std::function<bool(const QString&)>& taken);

private:
    int m_kind;
    QString m_library;
    std::optional<EAnswer> m_forRest;
};
