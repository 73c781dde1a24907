#include "climate/CStoreyGroups.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CCopiedNeighbours.h"
#include "model/CCopyFollower.h"
#include "model/CGroupRoofPass.h"
#include "model/CNeighbourLinks.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "model/CRoomPlaces.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CTreeEdit.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CDbError.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitCursor.h"
#include "platform/core/Exception.h"
#include "upgrade/CRoomBeyond.h"

#include <QScopeGuard>

#include <exception>
#include <memory>
#include <vector>

namespace {
// Going on overwrites the members still to come: Enter stops.
bool AskToGoOn(const QString& question)
{
    return CTool::Current().AskBeforeLoss(QStringLiteral("警告"), question, 0, QStringLiteral("是"),
                                          QStringLiteral("否")) == 6;
}
} // namespace

QString SStoreyRef::Key() const
{
    return QStringLiteral("%1~%2").arg(BuildingName, StoreyName);
}

CStoreyGroups::CStoreyGroups()
    : CProjectGroupingBase(QStringLiteral("StoreyGroup"), QStringLiteral("StoreyGroupName"),
                           QStringLiteral("Storey"))
{
}

void CStoreyGroups::SplitKey(const QString& key, QString& buildingName, QString& storeyName)
{
    const int tilde = key.indexOf(QLatin1Char('~'));
    buildingName = tilde < 0 ? QString() : key.left(tilde);
    storeyName = key.mid(tilde + 1);
}

QList<SStoreyRef> CStoreyGroups::ReadStoreys()
{
    QList<SStoreyRef> storeys;
    for (m_query.First(); !m_query.Eof(); m_query.Next())
        storeys.append({m_query.Field(0).toInt(), m_query.Field(1).toString(), m_query.Field(2).toString()});
    return storeys;
}

std::vector<CDbTransactions::SConfirmation::SRow> CStoreyGroups::RowsApplyRestsOn()
{
    OpenQueryGuarded(m_query, CSQLStatement("select 'StoreyGroup', rowid from StoreyGroup "
                                            "union all select 'Storey', rowid from Storey"));
    std::vector<CDbTransactions::SConfirmation::SRow> rows;
    for (m_query.First(); !m_query.Eof(); m_query.Next())
        rows.push_back({ConnectionName(), m_query.Field(0).toString(), m_query.Field(1).toLongLong()});
    return rows;
}

QList<SStoreyRef> CStoreyGroups::FreeStoreys(int buildingId)
{
    OpenQueryGuarded(m_query,
                     CSQLStatement("select Storey.ID, Building.Name, Storey.Name from Storey, Building "
                                   "where Building.ID = ? and Storey.parent_id = Building.ID and "
                                   "(coalesce(Storey.StoreyGroupName, '') = '' or not exists (select 1 "
                                   "from StoreyGroup where StoreyGroup.StoreyGroupName = "
                                   "Storey.StoreyGroupName COLLATE NOCASE)) order by Storey.ID",
                                   {buildingId}));
    return ReadStoreys();
}

QList<SStoreyRef> CStoreyGroups::Members(const QString& group)
{
    OpenQueryGuarded(m_query,
                     CSQLStatement("select Storey.ID, Building.Name, Storey.Name from Storey, Building "
                                   "where Storey.StoreyGroupName = ? COLLATE NOCASE and "
                                   "Storey.parent_id = Building.ID order by Building.ID, Storey.ID",
                                   {group}));
    return ReadStoreys();
}

QString CStoreyGroups::BaseStorey(const QString& group)
{
    OpenQueryGuarded(
        m_query, CSQLStatement("select BaseStorey from StoreyGroup where StoreyGroupName = ? COLLATE NOCASE",
                               {group}));
    return m_query.Eof() ? QString() : m_query.Field(0).toString();
}

bool CStoreyGroups::SetBaseStorey(const QString& group, int storeyId)
{
    for (const SStoreyRef& member : Members(group)) {
        if (member.ID != storeyId)
            continue;
        ExecQueryGuarded(
            m_query,
            CSQLStatement("update StoreyGroup set BaseStorey=? where StoreyGroupName=? COLLATE NOCASE",
                          {member.Key(), group}));
        return true;
    }
    return false;
}

bool CStoreyGroups::CheckBaseStorey(const QString& group)
{
    const QString base = BaseStorey(group);
    if (base.isEmpty())
        return false;
    QStringList keys;
    for (const SStoreyRef& member : Members(group))
        keys << member.Key();
    if (Listed(keys, base))
        return false;
    ExecQueryGuarded(
        m_query, CSQLStatement("update StoreyGroup set BaseStorey='' where StoreyGroupName=? COLLATE NOCASE",
                               {group}));
    return true;
}

QStringList CStoreyGroups::GroupsWithoutBase()
{
    QStringList groups;
    for (const QString& group : Names()) {
        const QList<SStoreyRef> members = Members(group);
        if (members.isEmpty())
            continue;
        QStringList keys;
        for (const SStoreyRef& member : members)
            keys << member.Key();
        const QString base = BaseStorey(group);
        if (base.trimmed().isEmpty() || !Listed(keys, base))
            groups << group;
    }
    return groups;
}

void CStoreyGroups::MembersLeft(const QString& name)
{
    CheckBaseStorey(name);
}

void CStoreyGroups::Clear(const QString& group)
{
    CSavepoint savepoint(ConnectionName());
    ExecQueryGuarded(
        m_query,
        CSQLStatement("update Storey set StoreyGroupName='' where StoreyGroupName = ? COLLATE NOCASE",
                      {group}));
    ExecQueryGuarded(
        m_query, CSQLStatement("update StoreyGroup set BaseStorey='' where StoreyGroupName=? COLLATE NOCASE",
                               {group}));
    savepoint.Commit();
    ReleaseLoadedElements();
}

bool CStoreyGroups::Apply(const std::function<void()>& copied)
{
    m_copied = 0;
    CNodeData& root = CTreeView2DB::Current().Root();
    std::vector<SGroupCopy> copies;
    QList<CNodeData*> members;
    // What was copied stays when the user stops, and its links are told then too; not while a
    // failure passes. Members linked together: each lies over or under the copies in the others.
    CCopiedNeighbours neighbours;
    const auto tell = qScopeGuard([&neighbours] {
        if (!neighbours.LeftByName().isEmpty() && std::uncaught_exceptions() == 0)
            CTool::Current().ShowMessage(CCopiedNeighbours::Notice(neighbours.LeftByName()));
    });
    for (const QString& group : Names()) {
        const QString baseKey = BaseStorey(group);
        if (baseKey.trimmed().isEmpty())
            continue;
        OpenQueryGuarded(
            m_query,
            CSQLStatement("select ID from Storey where StoreyGroupName = ? COLLATE NOCASE order by ID",
                          {group}));
        QList<int> memberIds;
        for (m_query.First(); !m_query.Eof(); m_query.Next())
            memberIds << m_query.Field(0).toInt();
        if (memberIds.isEmpty())
            continue;
        QString buildingName;
        QString storeyName;
        SplitKey(baseKey, buildingName, storeyName);

        // The base storey is the member that the key names; several such: the last one, and the
        // others are left alone.
        SGroupCopy copy{group, nullptr, {}};
        for (int id : memberIds) {
            CNodeData* node = root.FindNode(CStorey::TypeCode, id);
            if (!node)
                continue;
            const CNodeData* building = node->GetBuildingNode();
            if (node->Caption() == storeyName && building && building->Caption() == buildingName)
                copy.Base = node;
            else
                copy.Targets.push_back(node);
        }
        if (!copy.Base) {
            if (!AskToGoOn(QStringLiteral("找不到基础楼层，请检查!\n 是否继续？")))
                return false;
            continue;
        }
        for (CNodeData* target : copy.Targets)
            members << target;
        copies.push_back(std::move(copy));
    }
    // Roofs a storey of the group now covers pass up to the copies in the group's top that nothing
    // covers all of: the tops are copied first.
    std::vector<std::unique_ptr<CGroupRoofPass>> passes;
    {
        const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
        for (SGroupCopy& copy : copies) {
            passes.push_back(std::make_unique<CGroupRoofPass>(
                *copy.Base, QList<CNodeData*>(copy.Targets.cbegin(), copy.Targets.cend()), rooms));
            const QList<CNodeData*> order = passes.back()->Order();
            copy.Targets.assign(order.cbegin(), order.cend());
        }
    }
    // Every member's own rooms go: asked once, before any is copied over, naming what a member holds
    // that its base does not. A base's room takes the place of the member's room of its name (or of
    // the one it lies under or over, or in line with), and that room's name.
    CNodeDeletion replaced = CNodeDeletion::Overwriting(members);
    QStringList lead{QStringLiteral("是否应用楼层组，以各组的基础楼层替换组内其它楼层?")};
    for (size_t i = 0; i < copies.size(); ++i) {
        replaced.PassingUp(*passes[i]);
        for (CNodeData* target : copies[i].Targets)
            replaced.Incoming(*target, *copies[i].Base, CNodeDeletion::EKeep::Member);
        lead << passes[i]->Question(*copies[i].Base);
    }
    lead.removeAll(QString());
    if (!replaced.AskToReplace(lead.join(QLatin1Char('\n'))))
        return false;
    bool goOn = true;
    QStringList applied;
    {
        CWaitCursor wait;
        for (size_t i = 0; i < copies.size(); ++i) {
            const SGroupCopy& copy = copies[i];
            CProgressScope progress(static_cast<int>(copy.Targets.size()),
                                    QStringLiteral("正在处理组:%1... ").arg(copy.Group));
            for (CNodeData* target : copy.Targets) {
                bool copied = false;
                try {
                    copied = CopyOver(*copy.Base, *target, replaced, neighbours, *passes[i]);
                } catch (const CDbUserCause& refusal) {
                    // The file refused the write (a full disk, a read-only folder): the user learns
                    // which member stays as it was, and which were applied before it.
                    throw CDbUserCause(Stopped(copy.Group, *target, applied) + refusal.Message());
                }
                if (copied)
                    applied << CRoomPlaces::RoomPath(*target);
                m_copied += copied ? 1 : 0;
                goOn = copied ||
                       AskToGoOn(replaced.TakeFailure().isEmpty()
                                     ? QStringLiteral("楼层复制失败，是否继续")
                                     : QStringLiteral("楼层复制失败：%1，是否继续").arg(replaced.TakeFailure()));
                if (!goOn)
                    break;
                progress.Step(1);
            }
            if (!goOn)
                break;
        }
    }
    // The bases and the storeys the members now stand over and under keep no roof under a room that
    // covers them, nor a 地面 upstairs, as the user says.
    if (!applied.isEmpty())
        MendStack(root, copies, passes);
    for (const auto& pass : passes)
        replaced.TellAlso(pass->Notice());
    if (copied)
        copied();
    replaced.TellReplaced();
    return goOn;
}

void CStoreyGroups::MendStack(CNodeData& root, const std::vector<SGroupCopy>& copies,
                              const std::vector<std::unique_ptr<CGroupRoofPass>>& passes)
{
    QList<const CNodeData*> touched;
    for (const SGroupCopy& copy : copies) {
        touched << copy.Base;
        for (const CNodeData* target : copy.Targets)
            touched << target;
    }
    // The members applied stay so: a mending the file refuses leaves the bases' roofs and what stands
    // around as the apply left them, and says so.
    const QString refused = QStringLiteral(
        "楼层组已应用，但楼层上下的修正未能写入工程：基础楼层和其上下楼层的屋顶、地面保持原样，"
        "计算时在警告信息中列出与其上下不符的房间。");
    try {
        CTreeEdit edit;
        for (size_t i = 0; i < copies.size(); ++i)
            if (!passes[i]->PassUp(*copies[i].Base)) {
                CTool::Current().ShowMessage(refused);
                return;
            }
        CStackMending mending(root, touched);
        if (!mending.AskAndMend()) {
            CTool::Current().ShowMessage(refused);
            return;
        }
        edit.Commit();
    } catch (const Exception& refusal) {
        CTool::Current().ShowMessage(refused + QLatin1Char('\n') + refusal.Message());
    }
}

QString CStoreyGroups::Stopped(const QString& group, const CNodeData& member, const QStringList& applied)
{
    const QString before = applied.isEmpty()
                               ? QStringLiteral("其余楼层都未应用")
                               : QStringLiteral("此前已应用的楼层（%1）保持应用后的样子，其后的楼层未应用")
                                     .arg(applied.join(QStringLiteral("、")));
    return QStringLiteral("应用楼层组“%1”时，楼层“%2”未能写入，保持原样；%3。\n")
        .arg(group, CRoomPlaces::RoomPath(member), before);
}

bool CStoreyGroups::CopyOver(CNodeData& base, CNodeData& target, CNodeDeletion& replaced,
                             CCopiedNeighbours& neighbours, CGroupRoofPass& pass)
{
    CNodeData& root = CTreeView2DB::Current().Root();
    // A failed copy leaves the member as it was, and the members copied before as they were linked;
    // its walls and slabs are linked where it stands, theirs again beside it.
    CTreeEdit edit;
    CCopiedNeighbours linked = neighbours;
    // The copies take their places first: a copy's slab then finds the room beyond it that lay over
    // (under) the room it replaced (住宅201's copy in place of 住宅301 lies under 住宅401).
    // The member's roofs under a storey of the group pass up to the group's top first.
    if (!pass.PassUp(target) || !replaced.RunBelow(target) || !target.CopyContentFrom(&base, true))
        return false;
    linked.Add(base, target);
    if (!CNeighbourLinks::FindPlaced(root, target) || !replaced.TakePlaces(target, true))
        return false;
    // A member's top and bottom are those of what stands over and under it: the base rooms' roofs,
    // slabs and floors that do not fit there go before the copies are linked.
    for (CNodeData* element : replaced.SidesNotBrought(target)) {
        linked.Forget(*element);
        if (!element->DeleteNodeRows(true))
            return false;
    }
    if (!linked.Link())
        return false;
    // The member stands on its base's plan: the base's traced drawing follows it.
    CCopyFollower::Copied(base, target);
    edit.Commit();
    neighbours = std::move(linked);
    return true;
}
