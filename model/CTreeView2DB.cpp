#include "model/CTreeView2DB.h"

#include "model/CElementManage.h"
#include "model/CNodeTreeView.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CSubTree.h"
#include "model/CTreeEdit.h"
#include "model/CTreeItem.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <vector>

namespace {


// A tbl_tree row whose parent row was not loaded.
struct SDelNodeInfo
{
    QString Caption;
    int NodeId;
    int ImageIndex;
    int ElementId;
};

void DeleteOrphanRows(const std::vector<SDelNodeInfo>& orphans)
{
    CWaitCursor wait;
    CTreeEdit edit;
    TDM_Project& project = TDM_Project::Current();
    for (const SDelNodeInfo& orphan : orphans) {
        project.ExecSQL({QStringLiteral("delete from tbl_tree where f_nodeid = ?"), {orphan.NodeId}});
        const int type = CElementManage::ImageIndexToType(orphan.ImageIndex);
        if (type > 0)
            project.ExecSQL({QStringLiteral("delete from %1 where ID = ?").arg(GetElementTableName(type)),
                             {orphan.ElementId}});
    }
    edit.Commit();
}

// The log goes beside the project it speaks of: the program's current folder may be any folder,
// or one the user cannot write.
void LogOrphanRows(const std::vector<SDelNodeInfo>& orphans, CProjectTreeHostBase* host)
{
    const QString project = TDM_Project::Current().ProjectCon.FileName();
    const QString path = project.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("msg.log"))
                                           : QFileInfo(project).absoluteDir().filePath(QStringLiteral("msg.log"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        CTool::Current().ShowMessage(QStringLiteral("无法写入日志文件%1：%2")
                                         .arg(QDir::toNativeSeparators(path), CFileWriteError::Reason(file)));
        return;
    }
    QString text = QStringLiteral("-----------------%1---------------------\n")
                       .arg(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat));
    for (const SDelNodeInfo& orphan : orphans)
        text += QStringLiteral("节点%1 (ID：%2)找不到父节点\n").arg(orphan.Caption).arg(orphan.NodeId);
    file.write(text.toUtf8());
    file.close();
    if (host)
        host->OpenWithShell(path);
}

// Nodes whose data the calculation would pass over or count twice without a word: a node placed
// under a node of a type it does not belong under, a node whose element row is missing from its
// type's table, and a node naming the element row another node names already (that row would be
// counted twice, and the row meant for it not at all). One text per node, its path first.
QStringList InconsistentNodes(const CNodeData& root)
{
    QList<CNodeData*> nodes;
    root.CollectDescendants(nodes);
    QHash<int, QSet<int>> rowIds; // by type, read on first need
    auto hasRow = [&rowIds](int type, int id) {
        auto found = rowIds.find(type);
        if (found == rowIds.end()) {
            QSet<int> ids;
            CDbQuery& query = TDM_Project::Current().qryTemp;
            OpenQueryGuarded(query, {QStringLiteral("select ID from %1").arg(GetElementTableName(type))});
            for (query.First(); !query.Eof(); query.Next())
                ids.insert(query.Field(0).toInt());
            found = rowIds.insert(type, ids);
        }
        return found->contains(id);
    };
    CElementManage& registry = CElementManage::Current();
    QStringList texts;
    // Below a node already named nothing more is: its subtree shares its fault.
    QSet<const CNodeData*> named;
    QHash<QPair<int, int>, const CNodeData*> rowOwners; // by type and element ID
    auto name = [&](const CNodeData* node, const QString& text) {
        named.insert(node);
        texts << QStringLiteral("%1：%2").arg(node->GetFullPath(QStringLiteral("~")), text);
    };
    for (const CNodeData* node : nodes) {
        if (named.contains(node->Parent())) {
            named.insert(node);
            continue;
        }
        const int type = node->Type();
        if (type == CSubTree::TypeCode)
            continue;
        if (type <= 0 || type >= CElementManage::TypeCount) {
            name(node, QStringLiteral("节点的类型无法识别"));
            continue;
        }
        const CNodeData* parent = node->GetNonFolderParent();
        const int parentType = parent ? parent->Type() : 0;
        if (parentType != registry.GetParentType(type)) {
            name(node, QStringLiteral("%1不能位于%2之下").arg(ElementTypeName(type), ElementTypeName(parentType)));
            continue;
        }
        if (!hasRow(type, node->GetElementId())) {
            name(node, QStringLiteral("%1的数据记录(ID：%2)不存在").arg(ElementTypeName(type)).arg(node->GetElementId()));
            continue;
        }
        const QPair<int, int> row(type, node->GetElementId());
        if (const CNodeData* owner = rowOwners.value(row, nullptr))
            name(node, QStringLiteral("与%1使用同一个%2数据记录(ID：%3)，计算时会重复计入")
                           .arg(owner->GetFullPath(QStringLiteral("~")), ElementTypeName(type))
                           .arg(node->GetElementId()));
        else
            rowOwners.insert(row, node);
    }
    return texts;
}

void ReportInconsistentNodes(const QStringList& texts)
{
    constexpr int kShown = 20;
    QString text = QStringLiteral("以下节点的数据与工程树不一致，计算时会被漏掉或重复计入，请检查并改正：\n");
    text += texts.mid(0, kShown).join(QLatin1Char('\n'));
    if (texts.size() > kShown)
        text += QStringLiteral("\n……共%1个节点").arg(texts.size());
    CTool::Current().ShowMessageBox(QStringLiteral("工程异常"), text, 6, 1);
}

} // namespace

void CTreeView2DB::LoadTree()
{
    m_root.ClearChildren();
    m_root.ReleaseElements(false, true);
    m_lastNodeId = 0;

    CDbQuery& query = TDM_Project::Current().qryTemp;
    OpenQueryGuarded(query,
                     {QStringLiteral("select f_level,f_parentid,f_index,f_nodeid,f_caption,f_imageindex,"
                                     "f_elementid from tbl_tree order by f_level,f_parentid,f_index")});
    QHash<int, CNodeData*> nodes;
    std::vector<SDelNodeInfo> orphans;
    bool projectRow = false;
    for (query.First(); !query.Eof(); query.Next()) {
        const int parentId = query.AsInt(QStringLiteral("f_parentid"));
        const int nodeId = query.AsInt(QStringLiteral("f_nodeid"));
        const QString caption = query.AsString(QStringLiteral("f_caption"));
        const int imageIndex = query.AsInt(QStringLiteral("f_imageindex"));
        const int elementId = query.AsInt(QStringLiteral("f_elementid"));
        if (nodeId > m_lastNodeId)
            m_lastNodeId = nodeId;
        CNodeData* parent = parentId == -1 ? nullptr : nodes.value(parentId, nullptr);
        if (parentId != -1 && !parent) {
            // Rows below an orphan are orphans too: their parent never enters the map.
            orphans.push_back({caption, nodeId, imageIndex, elementId});
            continue;
        }
        CNodeData* node = &m_root;
        if (parent)
            node = parent->AddChild(std::make_unique<CNodeData>());
        else
            projectRow = true;
        node->SetRow(nodeId, elementId, imageIndex, caption);
        nodes.insert(nodeId, node);
    }
    CElementManage::Current().ResetElementIds();

    if (!orphans.empty()) {
        const int answer = CTool::Current().AskBeforeLoss(
            QStringLiteral("工程异常"),
            QStringLiteral("很遗憾，你的工程数据不完整，是否需要系统自动清理？\n 是-自动清理  \n "
                           "否-不清理，但输出到日志(msg.log)中"),
            3, QStringLiteral("是"), QStringLiteral("否"));
        if (answer == 6)
            DeleteOrphanRows(orphans);
        else
            LogOrphanRows(orphans, m_host);
    }

    if (CElementManage::Exists())
        if (const QStringList texts = InconsistentNodes(m_root); !texts.isEmpty())
            ReportInconsistentNodes(texts);

    if (!projectRow) {
        // Without the project row a new building's row would name parent -1 and load as the
        // project at the next open.
        m_root.SetRow(GetNextNodeId(), 0, 0, ElementTypeName(0));
        CTreeEdit edit;
        if (m_root.InsertNodeRow())
            edit.Commit();
    }
}

int CTreeView2DB::GetNextNodeId()
{
    if (TDM_Project::Exists() && TDM_Project::Current().ProjectCon.IsOpen()) {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(query, {QStringLiteral("select max(f_nodeid) from tbl_tree")});
        if (!query.Eof())
            m_lastNodeId = std::max(m_lastNodeId, query.Field(0).toInt());
    }
    return ++m_lastNodeId;
}

void CTreeView2DB::FillTreeView(CNodeTreeView& view, const CNodeFilter* filter, bool bind)
{
    view.BeginUpdate();
    view.Clear();
    CTreeItem* top = view.AddItem(nullptr);
    m_root.BuildTreeItems(top, filter, bind);
    view.EndUpdate();
}

void CTreeView2DB::ExpandTreeToLevel(CTreeItem* item, int type)
{
    if (!item)
        return;
    const int itemType = item->Node() ? item->Node()->Type() : item->Type();
    if (itemType != CSubTree::TypeCode && itemType >= type)
        return;
    item->View()->Expand(item);
    for (int i = 0; i < item->Count(); ++i)
        ExpandTreeToLevel(item->Item(i), type);
}

bool CTreeView2DB::IsElementTypeUsed(int type) const
{
    if (type == 0)
        return true;
    if (type < 0 || type >= CElementManage::TypeCount)
        return false;
    return m_host ? m_host->IsElementTypeUsed(type) : true;
}
