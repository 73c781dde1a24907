#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class CElementBase;

// What applying a room use did to the loads below a room, in the words the user reads: each element
// it added, and of each element it reached every value it replaced, old and new ("一层~会议室102~电子
// 设备1：按房间用途[会议室]，时间表 A → B"). The values are those a use sets: the kind of work of
// people, the lamps' powers, an equipment's installed power with its unit and the factors it is
// reckoned with (an electronic equipment's by its method), the diners of a food element, and each
// load's schedules.
class CUseLoadChanges
{
public:
    // A value of an element as a use sets it: its caption and its text with the unit.
    using SFigure = QPair<QString, QString>;
    // The element's values a use sets, in the order its page shows them; none for another kind.
    static QList<SFigure> Figures(const CElementBase& element);

    // The element the use added, with its values.
    void Added(const CElementBase& element, const QString& use);
    // The element the use reached, its values before; said when one of them changed.
    void Reached(const QList<SFigure>& before, const CElementBase& element, const QString& use);

    // The types of the elements added, one entry each.
    const QList<int>& AddedTypes() const { return m_addedTypes; }
    // One line per element added or changed, in the order met.
    const QStringList& Lines() const { return m_lines; }
    // What a notice of the edit adds where the lines are listed in the message panel's "其它信息": a
    // line of its own, empty without lines.
    static QString ListedNote(const QStringList& lines);

private:
    QList<int> m_addedTypes;
    QStringList m_lines;
};
