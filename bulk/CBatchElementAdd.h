#pragma once
#include <QList>
#include <QString>

class CElementBase;
class CNodeData;

// One new element of a type, with a template's values, under each of many parents (the add of the
// batch dialogs). Each is named after its type with the first free number ("人员2" beside
// "人员1"); an inside wall, floor slab or floor names the room of the template's room's name where
// it lies (CCopiedNeighbours), those holding a name alone told. The whole add is one tree edit:
// either every parent gets its element or none does.
class CBatchElementAdd
{
public:
    // Creates the children under the parents, stepping the progress "正在添加数据......" (a fixed
    // total of 500); the number created, or 0 with nothing kept when a creation fails (a refused
    // placement or a row that cannot be written) or leaves a room refused by the value rules where
    // it was not (said with the room or element and the cause). An exception passes after the
    // rollback, with the progress closed.
    static int AddUnder(const QList<CNodeData*>& parents, int type, const CElementBase& templateElement);
    // What the batch adds say once they added: "成功添加 [外窗]，共12个"; "已添加 [外窗]，共12个，尚未写入
    // 文件：…" while the project file keeps them waiting.
    static QString AddedNotice(int type, int added);

    // Why elements of the template would have no area, whatever their parents: the sizes, area or
    // quantity typed give none (Sizes), or they take their room's floor area ("同房间面积",
    // SameAsRoom). None when they have an area of their own, and for kinds without sizes.
    enum class EZeroArea
    {
        None,
        Sizes,
        SameAsRoom
    };
    static EZeroArea ZeroAreaOf(const CElementBase& templateElement);

    // When elements of the template would have no area (0 m²) under the parents, asks whether to
    // add them all the same, naming why: the sizes, area or quantity typed give none, or, with
    // "同房间面积", the rooms of the parents named have no floor area. "否" is the default answer.
    // True when every element would have an area, for kinds without sizes, and on "是".
    static bool AcceptZeroArea(const QList<CNodeData*>& parents, int type, const CElementBase& templateElement);
    // The question "面积为0": the reason given, then "是否仍要添加？"; true on "是".
    static bool AskAddingZeroArea(const QString& why);

    // When a load a room holds one of as a rule (people, lighting, the three equipments, food, which
    // a room use adds where it is missing) goes into rooms that hold one already, disabled ones
    // counting, asks whether to add a second one all the same, naming those rooms: both count in
    // the load. "否", which adds nothing, is the default answer. True when no parent holds one, for
    // other kinds, and on "是".
    static bool AcceptSecondOfKind(const QList<CNodeData*>& parents, int type);
};
