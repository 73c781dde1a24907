#pragma once
#include "tests/model/ProjectTreeFixture.h"

#include <QStringList>

class QWidget;

// A copy of the blank project with its tree store, the application object the dialogs need, and a
// building 大楼1 holding the storey 楼层1.
class BulkFixture : public ProjectTreeFixture
{
protected:
    BulkFixture();
    void SetUp() override;

    void Exec(const QString& sql) { m_project.ExecSQL(CSQLStatement(sql)); }
    // A copy of the office use (ID 1) as the use "试验用途" of ID 100, with the columns set ("a = 1, b = 2").
    void AddTrialUse(const QString& columns);
    // Captions of the node's children, in order.
    static QStringList Captions(const CNodeData* node);
    // The inside wall, floor slab or floor names the room beyond it by number and name, and a slab
    // by its storey too; the element.
    static CNodeData* Link(CNodeData* element, const CNodeData* room);
    // What the window system does when the minimised program is brought back: the window gets a
    // spontaneous show event.
    static void Restore(QWidget& window);

    CNodeData* m_building = nullptr;
    CNodeData* m_storey = nullptr;
};
