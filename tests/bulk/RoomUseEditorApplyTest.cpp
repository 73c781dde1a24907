// The room-use editor's "应用于工程" on a copy of the blank project: the edited use reaches the rooms
// through the dialog that applies a use, read afresh although the use was cached before the edit.
#include "tests/bulk/BulkFixture.h"

#include "bulk/CRoomUseApplier.h"
#include "bulk/TTChangeUseForm.h"
#include "library/forms/CRoomUseApplierBase.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TMetrailTree.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CRoomOccupationCache.h"
#include "platform/ui/CCancelUndo.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
// The program's applier without its modal loop: the dialog starts on the use and applies the
// whole record to the rooms it ticks.
class DirectApplier : public CRoomUseApplierBase
{
public:
    bool Run(int useId, const QStringList&) override
    {
        TTChangeUseForm form;
        form.PresetUseId = useId;
        form.FormShow();
        form.RadioButton1->setChecked(true);
        form.FlatButton2Click();
        return form.result() == mrOk;
    }
};

using RoomUseEditorApply = BulkFixture;
} // namespace

TEST_F(RoomUseEditorApply, AnEditedUseReachesTheRoomsThatReferToIt)
{
    CNodeData* room = Make(m_storey, 3);
    Make(room, 4);
    EXPECT_EQ(GetRoomOccupation(1).TemperatureVariation, 0.5);
    DirectApplier applier;

    TLIB_RoomOccupationForm form;
    QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
    for (int c = 0; c < project->childCount(); ++c)
        if (project->child(c)->data(0, TMetrailTree::IdRole).toInt() == 1)
            form.MetrailTree1->TreeView1->setCurrentItem(project->child(c));
    ASSERT_EQ(form.RecordId(), 1);
    form.findChild<TControlEdit*>(QStringLiteral("Edit_TemperatureVariation"))->setText(QStringLiteral("1.5"));
    form.BMPButton1Click();

    EXPECT_EQ(Column(QStringLiteral("select TemperatureVariation from RoomOccupation where ID = 1")).value(0), "1.5");
    EXPECT_EQ(Column(QStringLiteral("select TemperatureVariation from Room where ID = %1").arg(room->GetElementId()))
                  .value(0),
              "1.5");
    EXPECT_EQ(dynamic_cast<CRoom*>(room->LoadElement())->TemperatureVariation, 1.5);
}

// 应用于工程 whose own dialog was given up applied nothing, so it keeps nothing: the editor's 取消
// gives up the use's edit too. One that applied keeps the use as the rooms took it.
TEST_F(RoomUseEditorApply, OnlyAnApplyThatRanKeepsTheUsesEditWhenTheEditorIsCancelled)
{
    CCancelUndo::Install();
    CNodeData* room = Make(m_storey, 3);
    CRoomUseApplier applier; // the program's: the dialog runs modally
    const QString use = QStringLiteral("select TemperatureVariation from RoomOccupation where ID = 1");
    const QString inRoom =
        QStringLiteral("select TemperatureVariation from Room where ID = %1").arg(room->GetElementId());
    const QStringList before = Column(use);
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        TLIB_RoomOccupationForm form;
        form.open();
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
        for (int c = 0; c < project->childCount(); ++c)
            if (project->child(c)->data(0, TMetrailTree::IdRole).toInt() == 1) {
                tree->scrollToItem(project->child(c));
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(project->child(c)).center());
            }
        ASSERT_EQ(form.RecordId(), 1);
        auto* box = form.findChild<TControlEdit*>(QStringLiteral("Edit_TemperatureVariation"));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("1.5"));
        bool ran = false;
        QTimer::singleShot(0, [apply, &ran] {
            auto* dialog = qobject_cast<TTChangeUseForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ran = true;
            // The rooms of the use are ticked; the whole record goes, after the question (是).
            QTest::mouseClick(apply ? dialog->FlatButton2 : dialog->BMPButton1, Qt::LeftButton);
        });
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton); // 应用于工程
        EXPECT_TRUE(ran);
        QTest::mouseClick(form.FlatButton3, Qt::LeftButton); // 取消
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Column(use), apply ? QStringList{QStringLiteral("1.5")} : before);
        EXPECT_EQ(Column(inRoom).value(0), apply ? QStringLiteral("1.5") : before.value(0));
    }
}
