/*
 * Looks for mismatches between the project tree in tbl_tree and the element tables of the open
 * project, and repairs them when the user agrees. Run takes the checks one after another; each
 * opens its query, copies the rows into a list, writes them to the log and only then asks and
 * repairs. The checks that ask through Confirm share one answer: after the first yes, later ones
 * repair without asking, while a no holds only for the check that asked. Checks read the database,
 * but most repairs go through the nodes and elements in memory, so both have to be kept in step.
 * The project must be open and its tree loaded.
 */
#include "project/CProjectDBRepair.h"

#include "model/CElementBase.h"
#include "model/CElementManage.h"
#include "model/CMaterialParamNameList.h"
#include "model/CMissingUseLoads.h"
#include "model/CNodeData.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoom.h"
#include "model/CRoomLineage.h"
#include "model/CTreeEdit.h"
#include "model/CTreeView2DB.h"
#include "model/CUseLoadChanges.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CCutomProgres.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {
// The element types the checks loop over. A tree node of type t has t or t + 30 in f_imageindex,
// so type 9 is matched by 9 and 39; with types 1 to 29 the two ranges cannot overlap.
constexpr int FirstType = 1;
constexpr int LastType = 29;

// The construction kinds: library kind code, kind word (the element table, and with "_Lib" the
// library table, with "Name" the construction-name column and default value) and element type.
struct SConstructionKind
{
    // Kind and Type are separate numberings of the same thing and must not be swapped: a ceiling
    // is kind 2 for the construction names but type 16 in the tree.
    int Kind;
    const char* Word;
    int Type;
};
const SConstructionKind ConstructionKinds[] = {
    {0, "OutsideWall", 9},    {1, "InsideWall", 13},    {2, "Ceiling", 16},
    {3, "Floor", 21},         {4, "Roof", 17},          {5, "BlindStorey", 19},
    {6, "OutsideWindow", 10}, {7, "OutsideDoor", 11},   {8, "GlassCurtainWall", 12},
    {9, "GlassRoof", 20},     {10, "InsideWindow", 14}, {11, "InsideDoor", 15},
    {12, "SkyWindow", 18},    {13, "Ground", 22},       {14, "ProjectionFloor", 23},
    {15, "GapWall", 24},      {19, "BasementWall", 29},
};

// The name is put into the SQL text with arg, because a table name cannot be bound as a parameter.
QString TableOf(int type)
{
    return GetElementTableName(type);
}

QString DisplayName(int type)
{
    return CElementManage::Current().Info(type).Remark;
}

// One query shared by the checks. Opening the next check replaces its rows, so callers copy what
// they need into a list before they repair.
CDbQuery& CheckQuery()
{
    return TDM_Project::Current().Element;
}

CNodeData& Root()
{
    return CTreeView2DB::Current().Root();
}
} // namespace

// The log lies beside the project file, and its path is fixed here, so the project has to be open
// before this object is made.
CProjectDBRepair::CProjectDBRepair()
{
    const QFileInfo project(TDM_Project::Current().ProjectCon.FileName());
    m_logPath = project.absoluteDir().filePath(QStringLiteral("repairlog.txt"));
}

void CProjectDBRepair::Run()
{
    // Both flags and the old log are cleared first, so a second Run on the same object starts
    // afresh and asks again.
    m_allCorrect = true;
    m_confirmed = false;
    QFile::remove(m_logPath);
    Log(QStringLiteral("工程有效性检测：%1").arg(TDM_Project::Current().ProjectCon.FileName()));
    // The order matters: rows copied by CheckSharedElements or rebuilt by CheckMissingRows are in
    // the tables by the time CheckConstructions looks, so a default construction missing from the
    // library is caught in them too.
    CheckSurplusRows();
    CheckSharedElements();
    CheckMissingRows();
    CheckConstructions();
    CheckUseLoads();
    // The flag says that nothing was found, not that everything was repaired: it is false as well
    // after a refusal or a successful repair, and then the log is opened for the user.
    if (m_allCorrect) {
        Log(QStringLiteral("数据正确。"));
        CTool::Current().ShowMessage(QStringLiteral("数据正确。"));
        return;
    }
    Log(QStringLiteral("处理完毕"));
    CTool::Current().ShowMessage(QStringLiteral("处理完毕"));
    if (CProjectTreeHostBase* host = CTreeView2DB::Current().Host())
        host->OpenWithShell(m_logPath);
}

// Returns the number of rows found and leaves CheckQuery open for the caller to read. The wait
// notice is local, so it lasts only while the query opens and is gone before a question is asked.
int CProjectDBRepair::OpenCheck(const QString& waitText, const CSQLStatement& statement)
{
    CCutomProgres wait(waitText);
    OpenQueryGuarded(CheckQuery(), statement);
    return CheckQuery().RecordCount();
}

// Reports whether the check may repair. Calling it also marks the project as not correct, so it
// must be called only when a problem was found.
bool CProjectDBRepair::Confirm(const QString& question)
{
    m_allCorrect = false;
    // Only the answer 6 counts as yes. Once it is given, the question is skipped for the rest of
    // the run.
    if (!m_confirmed)
        m_confirmed = CTool::Current().AskBeforeLoss(QStringLiteral("警告"), question, 3,
                                                     QStringLiteral("是"), QStringLiteral("否")) == 6;
    if (!m_confirmed)
        Log(QStringLiteral("  未修复。"));
    return m_confirmed;
}

// Opens and closes the file for each line, so what was logged before a failure stays on disk. When
// the file cannot be opened the line is dropped and the repair goes on.
void CProjectDBRepair::Log(const QString& line)
{
    QFile file(m_logPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        file.write((line + '\n').toUtf8());
}

void CProjectDBRepair::Notify(const QString& message)
{
    Log(QStringLiteral("  ") + message);
    CTool::Current().ShowMessageBox(QStringLiteral("警告"), message, 6, 0);
}

// Asks the database, not the tree in memory, and accepts both image indexes of the type.
bool CProjectDBRepair::InTree(int type, int elementId)
{
    return TDM_Project::Current().QueryInt({"select count(*) from tbl_tree where f_elementid = ? and "
                                            "(f_imageindex = ? or f_imageindex = ?)",
                                            {elementId, type, type + 30}}) > 0;
}

// Lists the rows below a row, at any depth, as pairs of type and ID. The first call builds
// m_children, from parent table to child tables, out of the foreign keys on parent_id; later calls
// reuse it.
QList<std::pair<int, int>> CProjectDBRepair::Descendants(const QString& table, int id)
{
    if (m_children.isEmpty()) {
        for (int type = FirstType; type <= LastType; ++type) {
            OpenQueryGuarded(TDM_Project::Current().qryTemp,
                             {"select \"table\" from pragma_foreign_key_list(?) where \"from\" = 'parent_id'",
                              {TableOf(type)}});
            // The parent's name is the key in lower case, because SQLite ignores case in table
            // names and a foreign key may spell the table differently from TableOf.
            if (!TDM_Project::Current().qryTemp.Eof())
                m_children[TDM_Project::Current().qryTemp.Field(0).toString().toLower()].append(
                    {TableOf(type), type});
        }
    }
    QList<std::pair<int, int>> found;
    for (const SChildTable& child : m_children.value(table.toLower())) {
        // Each level needs a query of its own: the recursive call below runs while this one is
        // still being read.
        CDbQuery rows(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(rows,
                         {QStringLiteral("select ID from %1 where parent_id = ?").arg(child.Table), {id}});
        for (; !rows.Eof(); rows.Next()) {
            const int childId = rows.Field(0).toInt();
            found.append({child.Type, childId});
            found << Descendants(child.Table, childId);
        }
    }
    return found;
}

// Finds element rows that no tree node of their type points at, and deletes those with nothing
// below them that is still in the tree.
void CProjectDBRepair::CheckSurplusRows()
{
    for (int type = FirstType; type <= LastType; ++type) {
        const QString table = TableOf(type);
        // The "is not null" in the inner select is needed: with a single null in the list, SQL's
        // "not in" is true for no row, and the check would find nothing.
        const int count = OpenCheck(
            QStringLiteral("正在检测%1类型是否有冗余数据").arg(DisplayName(type)),
            {QStringLiteral("select Name,ID from %1 where ID not in (select f_elementid from tbl_tree where "
                            "(f_imageindex = ? or f_imageindex = ?) and f_elementid is not null) order by ID")
                 .arg(table),
             {type, type + 30}});
        if (count == 0)
            continue;
        QList<std::pair<QString, int>> rows;
        for (CheckQuery().First(); !CheckQuery().Eof(); CheckQuery().Next())
            rows.append({CheckQuery().Field(0).toString(), CheckQuery().Field(1).toInt()});
        Log(QStringLiteral("%1：%2个元素不在目录树中").arg(DisplayName(type)).arg(count));
        for (const auto& [name, id] : rows)
            Log(QStringLiteral("  %1 (ID %2)").arg(name).arg(id));
        if (!Confirm(QStringLiteral("检测数据库中有冗余数据：%1有%"
                                    "2个元素不在目录树中，修复将删除它们（其下还有目录树中元素的除外）。\n"
                                    "是否让软件自动修复这些问题?")
                         .arg(DisplayName(type))
                         .arg(count)))
            continue;
        CCutomProgres wait(QStringLiteral("正在修复%1类型冗余数据问题").arg(DisplayName(type)));
        for (const auto& [name, id] : rows) {
            // Deleting a row takes every row below it along through the parent links.
            const QList<std::pair<int, int>> below = Descendants(table, id);
            // One descendant in the tree is enough to keep the row. If row 5 is surplus but row 8
            // below it has a node, deleting 5 would take 8 along and leave that node without data.
            const bool keep = std::any_of(below.begin(), below.end(), [this](const std::pair<int, int>& row) {
                return InTree(row.first, row.second);
            });
            if (keep) {
                Log(QStringLiteral("  保留 %1 (ID %2)：其下还有目录树中的元素").arg(name).arg(id));
                continue;
            }
            // Later types are queried after this delete, so rows that went with their parent are
            // not reported again there.
            TDM_Project::Current().ExecSQL({QStringLiteral("delete from %1 where ID = ?").arg(table), {id}});
            Log(below.isEmpty() ? QStringLiteral("  已删除 %1 (ID %2)").arg(name).arg(id)
                                : QStringLiteral("  已删除 %1 (ID %2) 及其下%3个不在目录树中的元素")
                                      .arg(name)
                                      .arg(id)
                                      .arg(below.size()));
        }
    }
}

// Gives each node an element of its own where several nodes of the same image index point at one
// element row.
void CProjectDBRepair::CheckSharedElements()
{
    // Counts nodes, not elements: three nodes on element 7 and two on element 12 give 5. Nodes
    // with a null f_elementid drop out, since null equals nothing in the join.
    const int count =
        OpenCheck(QStringLiteral("正在检测是否有重复指向"),
                  {"select a.f_nodeid,a.f_elementid,a.f_imageindex from tbl_tree a,(select "
                   "f_elementid,f_imageindex from "
                   "tbl_tree group by f_elementid,f_imageindex having count(*) > 1) as b where a.f_elementid "
                   "= b.f_elementid "
                   "and a.f_imageindex = b.f_imageindex order by a.f_imageindex,a.f_elementid,a.f_nodeid"});
    if (count == 0)
        return;
    struct SRow
    {
        int NodeId;
        int ElementId;
        int ImageIndex;
    };
    QList<SRow> rows;
    for (CheckQuery().First(); !CheckQuery().Eof(); CheckQuery().Next())
        rows.append(
            {CheckQuery().Field(0).toInt(), CheckQuery().Field(1).toInt(), CheckQuery().Field(2).toInt()});
    Log(QStringLiteral("目录树中有%1个节点与其它节点指向同一个元素").arg(count));
    for (const SRow& row : rows)
        Log(QStringLiteral("  节点 %1：元素 %2，图标 %3")
                .arg(row.NodeId)
                .arg(row.ElementId)
                .arg(row.ImageIndex));
    if (!Confirm(QStringLiteral("目录树中有多个节点指向同一个元素的情况,是否让软件自动修复这些错误?")))
        return;
    // A pair that no listed row should match, so that the first row always starts a group.
    std::pair<int, int> last{-1, -1};
    for (int i = 0; i < rows.size(); ++i) {
        const SRow& row = rows[i];
        CCutomProgres wait(QStringLiteral("正在修复重复指向问题[%1/%2]").arg(i + 1).arg(rows.size()));
        // The query sorts by image index, element and node, so the nodes of one element are
        // adjacent. The first, with the lowest node ID, keeps the element; with nodes 4, 9 and 15
        // on element 7, node 4 keeps it and 9 and 15 each get a copy.
        if (std::pair<int, int>{row.ImageIndex, row.ElementId} != last) {
            last = {row.ImageIndex, row.ElementId};
            continue;
        }
        CNodeData* node = Root().FindNodeById(row.NodeId);
        CElementBase* element = node ? node->LoadElement() : nullptr;
        if (!element)
            continue;
        const int oldId = element->ID;
        const int newId = CElementManage::Current().Info(node->Type()).NewElementId();
        // The edit covers the new row, the node's link in tbl_tree and the objects in memory.
        // Commit comes only after all of them, and leaving by "continue" earlier ends the edit
        // uncommitted.
        CTreeEdit edit;
        // The loaded element keeps its attributes and only changes its ID, so inserting it writes
        // a copy of the shared row.
        element->ID = newId;
        // The node that pointed at another's element holds a copy of that room now.
        const CRoomLineage lineage = CRoomLineage::Of(*node);
        CRoomLineage::Begin(*element, lineage.Key);
        // The values are captured by copy: lineage is declared after edit and is destroyed before
        // it, so a reference would dangle if the step runs when the edit ends.
        CTreeEdit::OnUndo([element, oldId, lineage] {
            element->ID = oldId;
            if (auto* room = dynamic_cast<CRoom*>(element)) {
                room->RoomKey = lineage.Key;
                room->MadeFromKey = lineage.MadeFrom;
            }
        });
        if (element->InsertRecord() != 1)
            continue;
        // Selected by node, not by element, since the node that keeps the old element must not be
        // moved as well.
        TDM_Project::Current().ExecSQL(
            {"update tbl_tree set f_elementid=? where f_nodeid=?", {newId, row.NodeId}});
        node->SetElementId(newId);
        CTreeEdit::OnUndo([node, oldId] { node->SetElementId(oldId); });
        edit.Commit();
        Log(QStringLiteral("  节点 %1 改为指向元素 %2 (元素 %3 的副本)")
                .arg(row.NodeId)
                .arg(newId)
                .arg(oldId));
    }
}

// The reverse of CheckSurplusRows: finds nodes whose element row is gone and writes a row of
// default values under the ID the node already has.
void CProjectDBRepair::CheckMissingRows()
{
    for (int type = FirstType; type <= LastType; ++type) {
        const QString table = TableOf(type);
        const int count = OpenCheck(
            QStringLiteral("正在检测%1类型是否有丢失的数据的问题").arg(DisplayName(type)),
            {QStringLiteral("select f_elementid,f_nodeid,f_caption from tbl_tree where (f_imageindex = ? or "
                            "f_imageindex = ?) and f_elementid not in (select ID from %1)")
                 .arg(table),
             {type, type + 30}});
        if (count == 0)
            continue;
        QList<std::tuple<int, int, QString>> rows;
        for (CheckQuery().First(); !CheckQuery().Eof(); CheckQuery().Next())
            rows.append({CheckQuery().Field(0).toInt(), CheckQuery().Field(1).toInt(),
                         CheckQuery().Field(2).toString()});
        Log(QStringLiteral("%1：%2个节点的元素数据丢失").arg(DisplayName(type)).arg(count));
        for (const auto& [elementId, nodeId, caption] : rows)
            Log(QStringLiteral("  节点 %1 %2：元素 %3").arg(nodeId).arg(caption).arg(elementId));
        if (!Confirm(
                QStringLiteral("检测数据库中存在丢失的数据[%1个],是否让软件自动修复这些问题?").arg(count)))
            continue;
        CCutomProgres wait(QStringLiteral("正在修复%1类型丢失的数据的问题").arg(DisplayName(type)));
        for (const auto& [elementId, nodeId, caption] : rows) {
            CNodeData* node = Root().FindNodeById(nodeId);
            if (!node)
                continue;
            // Made only to write the row and destroyed at the end of the turn; the node does not
            // own it.
            std::unique_ptr<CElementBase> element = CElementManage::CreateElement(type);
            element->m_Query = &TDM_Project::Current().qryTemp;
            element->Node = node;
            if (!element->SetDefaults())
                continue;
            // Set after SetDefaults, so that they stand whatever it fills in. Keeping the old ID
            // means the link in tbl_tree stays valid without an update.
            element->ID = elementId;
            element->Name = caption;
            // A room written again is a room of its own from now on, that copies can record.
            CRoomLineage::Begin(*element);
            if (element->InsertRecord() == 1) {
                node->ReleaseElements(false, true);
                Log(QStringLiteral("  已按缺省值重建 %1 (元素 %2)").arg(caption).arg(elementId));
            }
        }
    }
}

// Finds elements whose construction is missing from the project library and switches them to the
// default one. The default itself is checked first, and a bad one leaves the whole kind as it was,
// with a notice.
void CProjectDBRepair::CheckConstructions()
{
    for (const SConstructionKind& kind : ConstructionKinds) {
        const QString word = QString::fromUtf8(kind.Word);
        const QString library = word + QStringLiteral("_Lib");
        // The user reads the kind in words, not as its table.
        const QString shown = ElementTypeName(kind.Type);
        // Null is tested separately because "null not in (...)" is not true in SQL, and an element
        // without any construction would be passed over.
        const int count =
            OpenCheck(QStringLiteral("正在检测%1类型材料使用问题").arg(shown),
                      QStringLiteral("select ID from %1 a where material_id is null or material_id "
                                     "not in (select ID from %2) order by ID")
                          .arg(word, library));
        if (count == 0)
            continue;
        QList<int> ids;
        for (CheckQuery().First(); !CheckQuery().Eof(); CheckQuery().Next())
            ids << CheckQuery().Field(0).toInt();
        Log(QStringLiteral("%1：%2个元素的构造在工程材料库中不存在").arg(shown).arg(count));
        for (int id : ids)
            Log(QStringLiteral("  元素 %1").arg(id));
        if (!Confirm(QStringLiteral("检测数据库中存在材料使用问题：%1个%2的构造在工程材料库中不存在，"
                                    "修复将改用缺省构造。\n是否让软件自动修复这些问题?")
                         .arg(count)
                         .arg(shown)))
            continue;
        const QString defaultName = word + QStringLiteral("Name");
        const TInitalizationManage& defaults = TInitalizationManage::Current();
        const QString value = defaults.GetInitValue(defaultName);
        // The default named as the default-value editor lists it, not by its key.
        const QString caption = defaults.Caption(defaultName);
        bool whole = false;
        // Blanks around the number are accepted, but an empty value or one like "12.5" leaves
        // whole false.
        const int defaultId = value.trimmed().toInt(&whole);
        if (!whole) {
            Notify(QStringLiteral("%1的缺省构造（%2）的值“%3”不是整数，%1的材料问题未修复。")
                       .arg(shown, caption, value));
            continue;
        }
        const QString constructionName = CMaterialParamNameList::Current().GetNameById(kind.Kind, defaultId);
        if (TDM_Project::Current().QueryInt(
                {QStringLiteral("select count(*) from %1 where ID = ?").arg(library), {defaultId}}) == 0) {
            Notify(QStringLiteral("%1的缺省构造（%2，ID %3）在工程材料库中不存在，%1的材料问题未修复。")
                       .arg(shown, caption)
                       .arg(defaultId));
            continue;
        }
        for (int i = 0; i < ids.size(); ++i) {
            CCutomProgres wait(QStringLiteral("正在修复材料的使用问题[%1/%2]").arg(i + 1).arg(ids.size()));
            // A row without a node, such as a surplus one the user chose not to delete, is counted
            // and logged above but cannot be changed here.
            CNodeData* node = Root().FindNode(kind.Type, ids[i]);
            CElementBase* element = node ? node->LoadElement() : nullptr;
            if (!element)
                continue;
            // The ID and the name column are set together so that they agree: for an outside wall
            // with default 3, material_id becomes 3 and OutsideWallName the name of construction
            // 3.
            element->SetAttribute(QStringLiteral("material_id"), QString::number(defaultId));
            element->SetAttribute(defaultName, constructionName);
            if (element->UpdateRecord() == 1)
                Log(QStringLiteral("  元素 %1 改用缺省构造 %2 (ID %3)")
                        .arg(ids[i])
                        .arg(constructionName)
                        .arg(defaultId));
        }
    }
}

// Runs last and does not go through Confirm, so an earlier yes does not add loads.
void CProjectDBRepair::CheckUseLoads()
{
    // Held by pointer so that it can be filled inside the block below, whose end removes the wait
    // notice, and still be used afterwards.
    std::unique_ptr<CMissingUseLoads> missing;
    {
        CCutomProgres wait(QStringLiteral("正在检测房间是否缺少其用途所给的负荷"));
        missing = std::make_unique<CMissingUseLoads>(Root());
    }
    if (missing->IsEmpty())
        return;
    // Set here by hand, since Confirm, which does it for the other checks, is not called.
    m_allCorrect = false;
    Log(QStringLiteral("房间：%1个房间缺少其用途所给的负荷").arg(missing->Count()));
    for (const QString& line : missing->Lines())
        Log(QStringLiteral("  ") + line);
    // Its own question, whatever was answered before: adding loads changes what the rooms need, not
    // how the file holds together.
    CUseLoadChanges added;
    switch (missing->Offer(QStringLiteral("以下%1个房间缺少其用途所给的负荷，计算中不计这些负荷：").arg(missing->Count()),
                           added)) {
    case CMissingUseLoads::EOutcome::Kept:
        Log(QStringLiteral("  未添加。"));
        return;
    case CMissingUseLoads::EOutcome::NotWritten:
        Notify(QStringLiteral("房间数据未能写入，没有添加任何负荷。"));
        return;
    case CMissingUseLoads::EOutcome::Added:
        for (const QString& line : added.Lines())
            Log(QStringLiteral("  ") + line);
        return;
    }
}

// Uses a new object for each call, so neither the user's yes nor the table links gathered from one
// project carry over to the next.
void CheckAndRepairProjectDB()
{
    CProjectDBRepair repair;
    repair.Run();
}
