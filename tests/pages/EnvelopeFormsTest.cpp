/*
 * Runs the opaque envelope pages, such as walls, roofs and slabs, through the fixture's
 * store-and-show-again check, fed by a table of edits and expected columns. Two further tests
 * compare the page table with the element classes and picker forms, and check that a commit
 * refreshes a stored construction name. To cover another page, add a row whose edit function,
 * column list and expected text agree with each other.
 */
#include "tests/pages/EnvelopeFixture.h"

#include "library/forms/OpenLibraryEditor.h"
#include "model/CElementManage.h"
#include "model/CEnvelopeElement.h"
#include "model/COutsideWall.h"
#include "model/NameTables.h"
#include "pages/EnvelopePages.h"
#include "pages/TAdjacentSlabForm.h"
#include "pages/TBlindStoreyForm.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TEnvelopeForm.h"
#include "pages/TGapWallForm.h"
#include "pages/TInsideWallForm.h"
#include "pages/TNetAreaLine.h"
#include "pages/TOutsideWallForm.h"
#include "pages/TRoofForm.h"
#include "pages/TSelectivityFram.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <functional>
#include <memory>

namespace {

// One page: how its own fields are changed, and the columns they land in with the values typed.
struct SPageCase
{
    // Selects both the element to create and its entry in the page table.
    int type;
    std::function<void(TEnvelopeForm&)> edit;
    // Comma-separated; the order must match the values in stored.
    const char* columns;
    // The column values as the database turns them into text, joined by "|"; a real typed as 3
    // comes back as "3.0".
    const char* stored;
};

// Shared by types 16 and 21. The steps follow the order of kSlabColumns and give
// "4|3.0|-2.0|0.6|3|5.0|1|0".
void EditSlab(TEnvelopeForm& page)
{
    // The cast to a reference throws if the cycle showed a page of another class, so the test
    // fails at once. The other edit functions rely on this too.
    auto& slab = dynamic_cast<TAdjacentSlabForm&>(page);
    slab.RadioGroup1->SetItemIndex(4);
    slab.ControlEdit_Win->setText(QStringLiteral("3"));
    slab.ControlEdit_Sum->setText(QStringLiteral("-2"));
    slab.ControlEdit_Ration->setText(QStringLiteral("0.6"));
    slab.Edit_AdjacentRoomStatus_Heating->SetItemIndex(3);
    slab.Edit_Temperature_Range->setText(QStringLiteral("5"));
    slab.CheckBox_TransHeat_Between->setChecked(true);
    // Unchecked on purpose; it lands in bWinter_Heat_Transfer, the last column, as 0.
    slab.Air_TransHeat->setChecked(false);
}
const char* const kSlabColumns =
    "AdjacentRoomStatus, NearRoomDeltaT_Win, NearRoomDeltaT_Sum, Coefficient_Value, "
    "AdjacentRoomStatus_Heating, Temperature_Range, TransHeat_Between, "
    "bWinter_Heat_Transfer";

// Rows with an empty edit function change no field of their own and pin the value a new element
// stores, such as GroundType 0 or Status 1.
const SPageCase kPages[] = {
    {9,
     [](TEnvelopeForm& page) {
         auto& wall = dynamic_cast<TOutsideWallForm&>(page);
         wall.Edit_Direction->setCurrentIndex(7);
         wall.DirectionAngle->setText(QStringLiteral("12.5"));
     },
     "Direction, Direction_Angle", "7|12.5"},
    {17,
     [](TEnvelopeForm& page) {
         auto& roof = dynamic_cast<TRoofForm&>(page);
         roof.Edit_Direction->setCurrentIndex(3);
         roof.Direction_Angle->setText(QStringLiteral("20"));
         roof.Edit_Color->setCurrentIndex(2);
         roof.Edit_Obliquity->setText(QStringLiteral("30"));
     },
     "Direction, Direction_Angle, Color, Obliquity", "3|20.0|2|30.0"},
    {19,
     [](TEnvelopeForm& page) {
         auto& attic = dynamic_cast<TBlindStoreyForm&>(page);
         attic.Edit_RibHeight->setText(QStringLiteral("0.3"));
         attic.Edit_RibDistance->setText(QStringLiteral("1.2"));
         attic.Edit_Color->setCurrentIndex(1);
     },
     "RibHeight, RibDistance, Color", "0.3|1.2|1"},
    {24, [](TEnvelopeForm& page) { dynamic_cast<TGapWallForm&>(page).Edit_GapWallType->setCurrentIndex(2); },
     "GapWallType", "2"},
    {22, [](TEnvelopeForm&) {}, "GroundType", "0"},
    {29, [](TEnvelopeForm&) {}, "Status", "1"},
    {23, [](TEnvelopeForm&) {}, "Status", "1"},
    // In a cooling design type; the heating choices are hidden but stored as they stand.
    {13,
     [](TEnvelopeForm& page) {
         auto& wall = dynamic_cast<TInsideWallForm&>(page);
         wall.Edit_AdjacentRoomStatus->SetItemIndex(4);
         wall.Edit_Winter_NearRoomDeltaT->setText(QStringLiteral("2.5"));
         wall.Edit_Summer_NearRoomDeltaT->setText(QStringLiteral("-1.5"));
         wall.Edit_Coefficient->setText(QStringLiteral("0.7"));
         wall.CheckBox1->setChecked(false);
         wall.Edit_AdjacentRoomStatus_Heating->SetItemIndex(4);
         wall.Edit_HL_NearRoomDeltaT->setText(QStringLiteral("-5"));
         wall.CheckBox_TransHeat_Between->setChecked(true);
     },
     "AdjacentRoomStatus, Winter_NearRoomDeltaT, Summer_NearRoomDeltaT, Coefficient, Winter_Heat_Transfer, "
     "AdjacentRoomStatus_Heating, Temperature_Range, TransHeat_Between",
     "4|2.5|-1.5|0.7|0|4|-5.0|1"},
    {16, EditSlab, kSlabColumns, "4|3.0|-2.0|0.6|3|5.0|1|0"},
    {21, EditSlab, kSlabColumns, "4|3.0|-2.0|0.6|3|5.0|1|0"},
};

class EnvelopeFormsTest : public EnvelopeFixture
{
};

} // namespace

// The page table repeats facts that the element classes and the library forms also hold. This test
// goes through every entry and fails where the copies differ.
TEST_F(EnvelopeFormsTest, TheTableOfPagesAgreesWithTheElementsAndLibraryForms)
{
    // Has to be raised when a page is added to the table.
    ASSERT_EQ(EnvelopePages().size(), 17u);
    for (const SEnvelopePage& page : EnvelopePages()) {
        SCOPED_TRACE(page.PageClass);
        EXPECT_EQ(ElementTableName(page.TypeCode), QString::fromLatin1(page.ElementTable));
        const std::unique_ptr<CElementBase> element = CElementManage::CreateElement(page.TypeCode);
        auto* envelope = dynamic_cast<CEnvelopeElement*>(element.get());
        ASSERT_NE(envelope, nullptr);
        EXPECT_EQ(envelope->NameColumn(), QString::fromLatin1(page.NameColumn));
        EXPECT_EQ(envelope->LibraryKind(), page.KindCode);
        // An empty text would mean that the element has no value under the second size column's
        // name.
        EXPECT_FALSE(envelope->GetAttribute(page.SecondColumnName()).isEmpty());
        // Created without a parent, so the unique_ptr is the sole owner of the dialog.
        const std::unique_ptr<QDialog> picker(CreateLibraryEditorForm(page.KindCode, nullptr));
        ASSERT_NE(picker, nullptr);
        EXPECT_STREQ(picker->metaObject()->className(), page.PickerForm);
    }
}

TEST_F(EnvelopeFormsTest, EachPageStoresWhatIsChangedAndShowsItAgain)
{
    // A failed case does not stop the loop; the trace set in the helper names the page class
    // concerned.
    for (const SPageCase& c : kPages)
        ExpectStoredAndShownAgain(c.type, c.edit, QString::fromLatin1(c.columns),
                                  QString::fromLatin1(c.stored));
}

TEST_F(EnvelopeFormsTest, TheStoredNameFollowsTheRecordsPresentName)
{
    // The row gets a name that differs from library record 9001. The page is then committed
    // without any edit, so the new name can only come from the record.
    CNodeData* wall = Add(COutsideWall::TypeCode);
    Exec(QStringLiteral("update OutsideWall set material_id = 9001, OutsideWallName = '旧名' where ID = %1")
             .arg(wall->GetElementId()));
    // Without this the page could work on the element created before the update and miss the old
    // name.
    wall->ReleaseElements(false, true);
    Show(wall);
    ASSERT_TRUE(Commit());
    EXPECT_EQ(Row(QStringLiteral("OutsideWall"), QStringLiteral("OutsideWallName"), wall->GetElementId()),
              QStringLiteral("构造A"));
}
