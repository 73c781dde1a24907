#include "model/CPeopleShare.h"

#include "model/CNodeData.h"
#include "model/CPeople.h"
#include "model/CRoom.h"
#include "model/NameTables.h"

#include <algorithm>

namespace {
void CollectCounted(const CNodeData& node, QList<const CNodeData*>& people)
{
    for (int i = 0; i < node.ChildCount(); ++i) {
        const CNodeData* child = node.Child(i);
        if (!child || !child->IsActive())
            continue;
        if (child->Type() == CPeople::TypeCode)
            people << child;
        CollectCounted(*child, people);
    }
}

QString Persons(double persons)
{
    return FormatFloatTrimmed(QStringLiteral("0.00"), persons) + QStringLiteral("人");
}
} // namespace

double CPeopleShare::Fraction(int count)
{
    return count > 1 ? 1.0 / count : 1.0;
}

QList<const CNodeData*> CPeopleShare::Counted(const CNodeData& room)
{
    QList<const CNodeData*> people;
    CollectCounted(room, people);
    return people;
}

QString CPeopleShare::Text(const QStringList& captions, double persons)
{
    const int count = static_cast<int>(captions.size());
    if (count < 2)
        return QString();
    const QString each = persons >= 0 ? QStringLiteral("（%1）由它们均分，各计%2").arg(Persons(persons), Persons(persons / count))
                                      : QStringLiteral("由它们均分，各计1/%1").arg(count);
    return QStringLiteral("房间有%1个人员元素（%2）：房间的人数%3，各按其劳动类型、群集系数和时间表计算")
        .arg(count)
        .arg(captions.join(QStringLiteral("、")), each);
}

QString CPeopleShare::Note(const CNodeData& room)
{
    const QList<const CNodeData*> people = Counted(room);
    if (people.size() < 2)
        return QString();
    QStringList captions;
    for (const CNodeData* node : people)
        captions << node->Caption();
    double persons = -1;
    if (const auto* element = dynamic_cast<const CRoom*>(const_cast<CNodeData&>(room).LoadElement()))
        persons = CRoom::PersonsPerAreaOf(element->InputTypeofPeopleDensity, element->PeopleDensity, element->Area) *
                  element->Area;
    return Text(captions, persons);
}

QString CPeopleShare::AddedNotice(const CNodeData& node)
{
    const CNodeData* room = node.GetRoomNode();
    if (!room || !node.IsActive())
        return QString();
    const QList<const CNodeData*> people = Counted(*room);
    const bool brought = std::any_of(people.cbegin(), people.cend(), [&](const CNodeData* counted) {
        for (; counted; counted = counted->Parent())
            if (counted == &node)
                return true;
        return false;
    });
    const QString note = brought ? Note(*room) : QString();
    if (note.isEmpty())
        return QString();
    return QStringLiteral("%1：%2。\n只计其中一个时，请删除或闲置其余的人员元素。").arg(room->NodePath(), note);
}
