#include "tests/pages/EnvelopeFixture.h"

#include "app/controls/TControlEdit.h"
#include "library/forms/OpenLibraryEditor.h"
#include "model/CElementManage.h"
#include "model/CEnvelopeElement.h"
#include "model/COutsideWall.h"
#include "model/NameTables.h"
#include "pages/EnvelopePages.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TEnvelopeForm.h"
#include "pages/TNetAreaLine.h"
#include "pages/TOutsideWallForm.h"
#include "pages/TSelectivityFram.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <functional>
#include <memory>

namespace {

template <typename TPage> TPage& As(TEnvelopeForm* page)
{
    auto* typed = dynamic_cast<TPage*>(page);
    EXPECT_NE(typed, nullptr);
    return *typed;
}

// One page: how its own fields are changed, and the columns they land in with the values typed.
struct SPageCase
{
    int type;
    std::function<void(TEnvelopeForm&)> edit;
    const char* columns;
    const char* stored;
};

const SPageCase kPages[] = {
    {9,
     [](TEnvelopeForm& page) {
         auto& wall = dynamic_cast<TOutsideWallForm&>(page);
         wall.Edit_Direction->setCurrentIndex(7);
         wall.DirectionAngle->setText(QStringLiteral("12.5"));
     },
     "Direction, Direction_Angle", "7|12.5"},
};

class EnvelopeFormsTest : public EnvelopeFixture
{
};

} // namespace

TEST_F(EnvelopeFormsTest, TheTableOfPagesAgreesWithTheElementsAndLibraryForms)
{
    ASSERT_EQ(EnvelopePages().size(), 17u);
    for (const SEnvelopePage& page : EnvelopePages()) {
        SCOPED_TRACE(page.PageClass);
        EXPECT_EQ(ElementTableName(page.TypeCode), QString::fromLatin1(page.ElementTable));
        const std::unique_ptr<CElementBase> element = CElementManage::CreateElement(page.TypeCode);
        auto* envelope = dynamic_cast<CEnvelopeElement*>(element.get());
        ASSERT_NE(envelope, nullptr);
        EXPECT_EQ(envelope->NameColumn(), QString::fromLatin1(page.NameColumn));
        EXPECT_EQ(envelope->LibraryKind(), page.KindCode);
        EXPECT_FALSE(envelope->GetAttribute(page.SecondColumnName()).isEmpty());
        const std::unique_ptr<QDialog> picker(CreateLibraryEditorForm(page.KindCode, nullptr));
        ASSERT_NE(picker, nullptr);
        EXPECT_STREQ(picker->metaObject()->className(), page.PickerForm);
    }
}

TEST_F(EnvelopeFormsTest, EachPageStoresWhatIsChangedAndShowsItAgain)
{
    for (const SPageCase& c : kPages)
        ExpectStoredAndShownAgain(c.type, c.edit, QString::fromLatin1(c.columns),
                                  QString::fromLatin1(c.stored));
}

TEST_F(EnvelopeFormsTest, TheStoredNameFollowsTheRecordsPresentName)
{
    CNodeData* wall = Add(COutsideWall::TypeCode);
    Exec(QStringLiteral("update OutsideWall set material_id = 9001, OutsideWallName = '旧名' where ID = %1")
             .arg(wall->GetElementId()));
    wall->ReleaseElements(false, true);
    Show(wall);
    ASSERT_TRUE(Commit());
    EXPECT_EQ(Row(QStringLiteral("OutsideWall"), QStringLiteral("OutsideWallName"), wall->GetElementId()),
              QStringLiteral("构造A"));
}
