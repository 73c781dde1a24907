#include "tests/bulk/BulkFixture.h"

#include "tests/app/TestApplication.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindowStateChangeEvent>

BulkFixture::BulkFixture()
{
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
    Exec(QStringLiteral("create temp table t as select * from RoomOccupation where ID = 1"));
    Exec(QStringLiteral("update t set ID = 100, Name = '试验用途', %1").arg(columns));
    Exec(QStringLiteral("insert into RoomOccupation select * from t"));
    Exec(QStringLiteral("drop table t"));
}

QStringList BulkFixture::Captions(const CNodeData* node)
{
    QStringList captions;
    for (int i = 0; node && i < node->ChildCount(); ++i)
        captions << node->Child(i)->Caption();
    return captions;
}

void BulkFixture::Restore(QWidget& window)
{
    QWindowStateChangeEvent restored(Qt::WindowMinimized);
    QCoreApplication::sendEvent(&window, &restored);
}
