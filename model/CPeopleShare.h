#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CNodeData;

// The persons of a room are the room's (its people density over its floor), not its people
// elements': where several people elements stand enabled under one room, each takes an equal share
// of the room's persons with its own kind of work, cluster coefficient and schedule. So the room
// counts its persons once, whatever the order of its elements in the tree.
class CPeopleShare
{
public:
    // The share each of count people elements takes: 1/count, 1 for none or one.
    static double Fraction(int count);
    // The enabled people elements below the room's node in tree order, as a run takes them: one
    // under an idle folder or element is left out with it.
    static QList<const CNodeData*> Counted(const CNodeData& room);
    // "房间有2个人员元素（人员1、人员2）：房间的人数（3.6人）由它们均分，各计1.8人，各按其劳动类型、
    // 群集系数和时间表计算" for the captions of two or more people elements; the persons left out
    // where below 0 (not known). Empty for fewer than two.
    static QString Text(const QStringList& captions, double persons = -1);
    // Text of the room node's counted people with the room's persons as its element holds them;
    // empty where the room has fewer than two.
    static QString Note(const CNodeData& room);
    // What a user is told at once when a node was added, pasted or made active below a room: where
    // the node is or holds an enabled people element and the room's people now share its persons,
    // "<room path>：<Note>。" with how to count one alone; empty otherwise (a room or anything above
    // one brings its people with it).
    static QString AddedNotice(const CNodeData& node);
};
