#pragma once
#include "climate/CProjectGroupingBase.h"
#include "platform/core/CDbTransactions.h"

#include <functional>
#include <memory>
#include <vector>

class CGroupRoofPass;
class CNodeData;
class CCopiedNeighbours;
class CNodeDeletion;

// A storey as the group lists show it: its ID and the names that make its key.
struct SStoreyRef
{
    int ID = -1;
    QString BuildingName;
    QString StoreyName;
    // "building~storey", the form in which a group stores its base storey.
    QString Key() const;
};

// Storey groups (table StoreyGroup; members by Storey.StoreyGroupName): storeys built alike, tied
// to one base storey whose contents applying the groups copies over every other member. A group
// stores its base storey as a key of building and storey name (StoreyGroup.BaseStorey, "" when
// none); the calculation book reads it in that form.
class CStoreyGroups : public CProjectGroupingBase
{
public:
    CStoreyGroups();

    // Splits a key at its first "~" into building and storey name; without one the building name
    // is empty and the storey name the whole key.
    static void SplitKey(const QString& key, QString& buildingName, QString& storeyName);

    // Storeys of the building that belong to no existing group (a storey naming a group that no
    // longer exists is free), in ID order.
    QList<SStoreyRef> FreeStoreys(int buildingId);
    // The group's storeys across all buildings, by building and storey ID.
    QList<SStoreyRef> Members(const QString& group);
    // The group's base-storey key; "" when it has none or there is no such group.
    QString BaseStorey(const QString& group);
    // Makes the member of that storey ID the base storey; false (nothing written) when the storey
    // is no member of the group.
    bool SetBaseStorey(const QString& group, int storeyId);
    // Clears a base storey that is no longer among the members' keys; whether it did.
    bool CheckBaseStorey(const QString& group);
    // The groups that have members but no base storey among them, in table order: applying would
    // pass them over, so the form refuses to close or apply while there are any.
    QStringList GroupsWithoutBase();
    // Every member leaves the group, the base storey with them.
    void Clear(const QString& group);

    // Copies, for every group in table order, its base storey over each other member: values,
    // rooms and elements (see CNodeData::CopyContentFrom), in the project tree and its rows, the
    // walls and slabs linked where the member stands (CCopiedNeighbours), those left holding a
    // name alone told at the end. A group
    // without base key or members is passed over; one whose base storey is not found among its
    // members asks whether to go on. Then one question names what the members hold that goes, and
    // per member what it holds that its base does not (CNodeDeletion; 否, the default, changes
    // nothing), and the user is told afterwards what went. A member's room whose place a copy takes
    // keeps its name, schemes and air systems in that copy (CNodeDeletion::TakePlaces), its own roofs,
    // slabs and floors on a side where what stands beyond it differs from what stands beyond the
    // base (CMemberSides), and its elements of another kind the base room has none of. A failed copy
    // leaves its member as it was and asks whether to go on; one the file refuses (CDbUserCause: a
    // full disk) stops the run, raised again naming the member and those applied before it. False
    // when the user stopped the run;
    // what was copied before stays. copied: run once the copies are made, before what went is told
    // (the copies confirmed, so that nothing is told as done before it reached the file).
    bool Apply(const std::function<void()>& copied = {});
    // The members the last Apply copied their base over: none when the user said no.
    int CopiedStoreys() const { return m_copied; }
    // The rows an apply rests on: every group and every storey's membership, as the file holds them.
    std::vector<CDbTransactions::SConfirmation::SRow> RowsApplyRestsOn();

protected:
    void MembersLeft(const QString& name) override;

private:
    // A group's base and the members the apply copies it over, in the order it does.
    struct SGroupCopy
    {
        QString Group;
        CNodeData* Base = nullptr;
        std::vector<CNodeData*> Targets;
    };
    QList<SStoreyRef> ReadStoreys();
    // Once the members are applied: the bases' roofs under their groups pass up (CGroupRoofPass), and
    // the storeys around are asked about (CStackMending), told where the file refuses it.
    static void MendStack(CNodeData& root, const std::vector<SGroupCopy>& copies,
                          const std::vector<std::unique_ptr<CGroupRoofPass>>& passes);
    // The member takes the base storey's values and copies of its content in place of its own, in
    // one edit; a copy that takes the place of one of its rooms takes its name, its air systems and
    // its places in the operating schemes, and the walls and slabs elsewhere that named it find it;
    // its rooms' tops and bottoms follow what stands over and under it (CMemberSides).
    static bool CopyOver(CNodeData& base, CNodeData& target, CNodeDeletion& replaced,
                         CCopiedNeighbours& neighbours, CGroupRoofPass& pass);
    // "应用楼层组“标准层”时，楼层“大楼1~四层”未能写入，保持原样；此前已应用的楼层（大楼1~三层）保持应用
    // 后的样子，其后的楼层未应用。\n", before why the file refused the member's copy.
    static QString Stopped(const QString& group, const CNodeData& member, const QStringList& applied);

    int m_copied = 0;
};
