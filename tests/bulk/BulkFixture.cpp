/*
 * Gives bulk dialog tests a building with one storey to hang rooms on, plus helpers that alter
 * database rows by SQL or through a node's loaded element.
 */
#include "tests/bulk/BulkFixture.h"

#include "tests/app/TestApplication.h"

#include "model/CAdjacentRoomSlab.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindowStateChangeEvent>

BulkFixture::BulkFixture()
{
    // Done in the constructor, so the application exists before SetUp runs and before a derived
    // fixture's members are built.
    EnsureTestApplication();
}

void BulkFixture::SetUp()
{
    ProjectTreeFixture::SetUp();
    m_building = Make(&Root(), 1);
    m_storey = Make(m_building, 2);
}

void BulkFixture::AddTrialUse(const QString& columns)
{
    // The copy goes through a temporary table so its ID can change from 1 to 100 before it returns
    // to RoomOccupation, where ID 1 still stands.
    Exec(QStringLiteral("create temp table t as select * from RoomOccupation where ID = 1"));
    Exec(QStringLiteral("update t set ID = 100, Name = '试验用途', %1").arg(columns));
    Exec(QStringLiteral("insert into RoomOccupation select * from t"));
    Exec(QStringLiteral("drop table t"));
}

QStringList BulkFixture::Captions(const CNodeData* node)
{
    QStringList captions;
    // A null node yields an empty list.
    for (int i = 0; node && i < node->ChildCount(); ++i)
        captions << node->Child(i)->Caption();
    return captions;
}

CNodeData* BulkFixture::Link(CNodeData* element, const CNodeData* room)
{
    CElementBase* row = element->LoadElement();
    row->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(room->GetElementId()));
    row->SetAttribute(QStringLiteral("AdjacentRoomName"), room->Caption());
    if (auto* slab = dynamic_cast<CAdjacentRoomSlab*>(row))
        slab->AdjacentRoomStoreyName = room->GetStoreyNode()->Caption();
    // The attributes must be set before this write; a failed one marks the test failed, yet the
    // element is still returned.
    EXPECT_EQ(row->UpdateRecord(), 1);
    return element;
}

void BulkFixture::Restore(QWidget& window)
{
    // The event carries the old state, so a handler comparing it with the window's present state
    // sees minimisation end.
    QWindowStateChangeEvent restored(Qt::WindowMinimized);
    QCoreApplication::sendEvent(&window, &restored);
}
