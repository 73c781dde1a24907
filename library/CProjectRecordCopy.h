#pragma once
#include <QString>
#include <QStringList>

class CDbConnection;
class CLibraryTable;

// A record of another library (the system data, another project file) copied into the open
// project's library where the project already holds a record of that name (and category): every
// road that copies one comes here (the editors' 拷贝, 复制到工程库 and 确定, a pick for an element,
// the drop-down of a construction field). A new project's records carry the system's names, so the
// project's record is most often the user's own edit of the one picked: it is never overwritten
// unasked.
//
// A project record alike with the one copied (Same) is taken as it is, without a question. One
// that differs is the user's to decide (Ask): "覆盖已有工程材料", "新增工程材料" (a copy beside it
// under a free name) or "使用原工程材料", the last one preselected. Before an overwrite changes the
// loads of elements of the project, they are named and the overwrite confirmed. A question closed,
// or the overwrite not confirmed, copies nothing and picks nothing.
class CProjectRecordCopy
{
public:
    enum class EChoice
    {
        Overwrite,
        AddNew,
        KeepProject,
        Cancel
    };

    // The library kind code (0..20) of the table; -1 for none.
    static int KindOf(const CLibraryTable& table);
    // Whether the record of the project and the record copied hold the same: every column both
    // tables have but the IDs, and a construction's layers. A failed statement raises Exception.
    static bool Same(const CLibraryTable& table, const CDbConnection& source, int sourceId,
                     const CDbConnection& project, int projectId);
    // The question where they differ; projectId and name are the project's record.
    static EChoice Ask(int kind, int projectId, const QString& name);
    // The elements of the open project whose construction is the kind's record of the ID, by their
    // path in the project tree (by their name without one); none for a use, whose values a room
    // takes only when the use is applied.
    static QStringList Users(int kind, int id);
};
