/*
 * Builds a small project tree with library records and drives envelope pages through the page
 * cycle: show, edit, commit, release, show again. The shared check compares both the stored row
 * and the visible controls, so a value lost on either way is noticed. A page works on the element
 * held by its node, which is why the page is hidden before that element is released. Setting up
 * makes the fixture's project data the current one, and tearing down withdraws it.
 */
#include "tests/pages/EnvelopeFixture.h"

#include "library/forms/TLIB_BaseForm.h"
#include "library/forms/TMetrailTree.h"
#include "model/CTreeItem.h"
#include "pages/CreateEditForm.h"
#include "pages/EnvelopePages.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TEnvelopeForm.h"
#include "pages/TSelectivityFram.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

// The cycle takes the address of the host widget, which is declared before it and therefore is
// built earlier and destroyed later.
EnvelopeFixture::EnvelopeFixture() : m_cycle(&m_area, CreateEditForm) {}

void EnvelopeFixture::SetUp()
{
    PageFixture::SetUp();
    // Set before a page is shown; the tests count on 3 for which controls are hidden.
    m_data.DesignType = 3;
    CProjectData::SetCurrent(&m_data);
    // Shown as the main window's page area is, so that the pages are laid out.
    m_area.resize(900, 700);
    m_area.show();
    CNodeData* building = Make(&Root(), 1);
    m_storey = Make(building, 2);
    m_room = Make(m_storey, 3);
    m_office1 = Make(m_storey, 3);
    m_office2 = Make(Make(building, 2), 3);
    // A failed assertion leaves SetUp here, so the library records below would not be inserted
    // either.
    ASSERT_TRUE(m_office1->RenameNode(QStringLiteral("办公室1")));
    ASSERT_TRUE(m_office2->RenameNode(QStringLiteral("办公室2")));
    // The library table is the element table's name plus "_Lib", for example OutsideWall_Lib.
    for (const SEnvelopePage& page : EnvelopePages())
        Exec(QStringLiteral("insert into %1_Lib (ID, Name, catergory) values (9001, '构造A', '测试'), "
                            "(9002, '构造B', '测试')")
                 .arg(QString::fromLatin1(page.ElementTable)));
}

void EnvelopeFixture::TearDown()
{
    // The page goes first, while the project data is still the current one.
    m_cycle.HideCurrent();
    CProjectData::SetCurrent(nullptr);
}

CNodeData* EnvelopeFixture::Add(int type, CNodeData* parent)
{
    if (!parent) {
        // Windows and doors sit in a wall of 房间1, skylights in a roof.
        switch (type) {
        case 10:
        case 11:
            parent = Make(m_room, 9);
            break;
        case 14:
        case 15:
            parent = Make(m_room, 13);
            break;
        case 18:
            parent = Make(m_room, 17);
            break;
        default:
            // Any other type is placed straight in the room.
            parent = m_room;
        }
    }
    return Make(parent, type);
}

// Returns null when the cycle yields no page or one of another class. The base class's Show is
// called by its qualified name because this overload hides it.
TEnvelopeForm* EnvelopeFixture::Show(CNodeData* node)
{
    m_cycle.HideCurrent();
    ProjectTreeFixture::Show();
    return dynamic_cast<TEnvelopeForm*>(m_cycle.ShowElementEditor(node->TreeItem()));
}

TEnvelopeForm* EnvelopeFixture::Reload(CNodeData* node)
{
    m_cycle.HideCurrent();
    // Drops the element in memory, so the next Show has to read the row and cannot repeat unsaved
    // values.
    node->ReleaseElements(false, true);
    return Show(node);
}

void EnvelopeFixture::Pick(TEnvelopeForm& page, int id)
{
    // Queued before the click because the click opens a modal form and returns only after it
    // closes; the lambda runs in that form's event loop.
    QTimer::singleShot(0, [id] {
        auto* form = qobject_cast<TLIB_BaseForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        if (QTreeWidgetItem* item = form->RecordItem(1, id))
            form->MetrailTree1->TreeView1->setCurrentItem(item);
        form->FlatButton2Click();
        // A form still open after confirming is rejected, so that the test fails on a comparison
        // instead of hanging.
        if (form->isVisible())
            form->reject();
    });
    page.PickButton->click();
}

QStringList EnvelopeFixture::Controls(const QWidget& page)
{
    QStringList shown;
    for (const QWidget* w : page.findChildren<QWidget*>()) {
        // Hidden controls keep what they were loaded with; their columns are checked in the rows.
        if (!w->isVisibleTo(&page))
            continue;
        QString value;
        // A combo box reports its index, and the line edit inside it is skipped so that it is not
        // listed twice. Buttons count only if checkable. A length box holding 4 gives
        // "Edit_Length=4".
        if (const auto* list = qobject_cast<const QComboBox*>(w))
            value = QString::number(list->currentIndex());
        else if (const auto* box = qobject_cast<const QLineEdit*>(w);
                 box && !qobject_cast<const QComboBox*>(w->parentWidget()))
            value = box->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
                 button && button->isCheckable())
            value = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else
            continue;
        shown << w->objectName() + QLatin1Char('=') + value;
    }
    return shown;
}

QString EnvelopeFixture::Row(const QString& table, const QString& columns, int id)
{
    QStringList parts = columns.split(QLatin1Char(','));
    // In SQL, joining with null makes the whole text null, so each column falls back to ''. "ID,
    // Area" becomes ifnull(ID, '') || '|' || ifnull(Area, '').
    for (QString& part : parts)
        part = QStringLiteral("ifnull(%1, '')").arg(part.trimmed());
    const QStringList rows = Column(QStringLiteral("select %1 from %2 where ID = %3")
                                        .arg(parts.join(QStringLiteral(" || '|' || ")), table)
                                        .arg(id));
    // Gives an empty string when no row has the id.
    return rows.value(0);
}

void EnvelopeFixture::ExpectStoredAndShownAgain(int type, const std::function<void(TEnvelopeForm&)>& edit,
                                                const QString& columns, const QString& stored)
{
    // The type must be listed in the page table, as the result is dereferenced unchecked.
    const SEnvelopePage& spec = *FindEnvelopePage(type);
    SCOPED_TRACE(spec.PageClass);
    CNodeData* node = Add(type);
    const int id = node->GetElementId();
    const QString table = QString::fromLatin1(spec.ElementTable);
    Exec(QStringLiteral("update %1 set material_id = 9001 where ID = %2").arg(table).arg(id));
    node->ReleaseElements(false, true);

    TEnvelopeForm* page = Show(node);
    // Leaves only this helper; a caller looping over cases goes on with the next one.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->metaObject()->className(), QByteArray(spec.PageClass));
    EXPECT_EQ(page->EleMaterialEdit1->Label1->text(), QStringLiteral("构造A"));
    EXPECT_EQ(page->SelectivityFram1->Label3->text(), spec.SecondCaptionText());

    Pick(*page, 9002);
    EXPECT_EQ(page->EleMaterialEdit1->Label1->text(), QStringLiteral("构造B"));
    page->SelectivityFram1->Edit_Length->setText(QStringLiteral("4"));
    page->SelectivityFram1->Edit_Width->setText(QStringLiteral("2.5"));
    edit(*page);
    // Taken before the commit, as the state the reloaded page has to match.
    const QStringList shown = Controls(*page);

    ASSERT_TRUE(Commit());
    // The area is not typed but follows from the size: 4 × 2.5 = 10.0, with IsLWInputArea at 0.
    EXPECT_EQ(Row(table,
                  QStringLiteral("material_id, %1, IsLWInputArea, Length, %2, Area")
                      .arg(QString::fromLatin1(spec.NameColumn), spec.SecondColumnName()),
                  id),
              QStringLiteral("9002|构造B|0|4.0|2.5|10.0"));
    EXPECT_EQ(Row(table, columns, id), stored);

    page = Reload(node);
    EXPECT_EQ(Controls(*page), shown);
    EXPECT_EQ(page->EleMaterialEdit1->Label1->text(), QStringLiteral("构造B"));
}
