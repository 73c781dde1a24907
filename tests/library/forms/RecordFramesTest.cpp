// The record frames of every library kind: each exchanges exactly its columns and gives back what
// it was shown; list values outside the lists; the room-use frame's "应用于工程"; the picture frame
// with bytes that are no picture; the legend button; the construction picker popup.
#include "tests/library/forms/LibraryFormsFixture.h"

#include "library/CHvacData.h"
#include "library/CMaterialNode.h"
#include "library/forms/CRoomUseApplierBase.h"
#include "library/forms/TEditPicture.h"
#include "library/forms/TMaterialSelectForm.h"
#include "library/forms/TPictureReview.h"
#include "library/forms/TTLibManageForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "library/forms/TTMaterial_RoomOccupation.h"
#include "library/forms/TTMaterial_Wall.h"
#include "library/forms/TViewPictureButtonFrame.h"
#include "model/NameTables.h"
#include "platform/core/CDbQuery.h"
#include "tests/app/TestApplication.h"
#include "tests/support/CFileSizeLimit.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// A small picture as a record stores it.
QByteArray RedBitmap()
{
    // The bytes are a real BMP file in memory, so the tests can set a picture that decodes against
    // bytes that do not. The buffer writes into the array it points to and has to be open before
    // the save.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bitmap;
}

class RecordFrames : public LibraryFormsFixture
{
protected:
    QStringList Columns(int kind)
    {
        return ProjectColumn(QStringLiteral("select name from pragma_table_info('%1')").arg(LibraryTableName(kind)));
    }
};

// A value of the key's kind that the frame can show: distinct numbers and texts, the last item of
// a list.
QString ValueFor(const TTMaterial_BaseForm& frame, const QString& key, int index)
{
    using Kind = TTMaterial_BaseForm::ValueKind;
    // Null when the key's control is no combo box; only the two list cases below use it.
    auto* list = qobject_cast<QComboBox*>(frame.ControlOf(key));
    switch (frame.KindOf(key)) {
    case Kind::Number:
        // The index makes each number different, as in 1.25 for the first key and 2.25 for the
        // second, so two keys bound to each other's controls are noticed. The fraction shows that
        // decimals survive.
        return QStringLiteral("%1.25").arg(index + 1);
    case Kind::Text:
        return QStringLiteral("文本%1").arg(index);
    case Kind::ListByText:
        // A list without items can only give back the empty text.
        return list->count() ? list->itemText(list->count() - 1) : QString();
    case Kind::ListByIndex:
        // The last index, because index 0 is also what an absent value shows and would hide a
        // value that was not passed on.
        return QString::number(list->count() - 1);
    }
    return {};
}

// Notes each call and reports success. The tests only create it before the manager and do not hand
// it over, so the frame reaches it through the base class. It therefore has to live as long as the
// form may call it.
class FakeApplier : public CRoomUseApplierBase
{
public:
    bool Run(int useId, const QStringList& fields, const QList<CLIB_RoomOccupation>&) override
    {
        UseIds << useId;
        Fields << fields;
        return true;
    }
    QList<int> UseIds;
    QList<QStringList> Fields;
};

class FakeTarget : public CMaterialSelectTargetBase
{
public:
    void SetValue(int id, const QString& category, const QString& name) override
    {
        // One text holds the whole choice, so an empty Chosen means that nothing was picked.
        // Category and name go into one arg call, which keeps a percent sign in the category from
        // being taken for a placeholder.
        Chosen = QStringLiteral("%1 %2 %3").arg(id).arg(category, name);
    }
    QString Chosen;
};
} // namespace

TEST_F(RecordFrames, EveryKindsFrameExchangesItsColumnsAndGivesBackWhatItShowed)
{
    struct SCase
    {
        int kind;
        const char* frame;
        int keys;
    };
    // The number of keys is fixed for each kind, so a field added to or dropped from a frame shows
    // up here. Several kinds share one frame, and the same keys then have to be columns of each of
    // their tables.
    const SCase cases[] = {
        {0, "TMaterial_Wall", 14},          {1, "TMaterial_Wall", 14},
        {2, "TMaterial_Wall", 14},          {3, "TMaterial_Wall", 14},
        {4, "TMaterial_Wall", 14},          {5, "TMaterial_Wall", 14},
        {6, "TMaterial_OutsideWindow", 11}, {7, "TMaterial_OutsideDoor", 8},
        {8, "TMaterial_GlassCurtainWall", 8}, {9, "TMaterial_GlassRoof_SkyWindow", 6},
        {10, "TMaterial_InsideWindow", 5},  {11, "TMaterial_InsideDoor", 5},
        {12, "TMaterial_GlassRoof_SkyWindow", 6}, {13, "TMaterial_Ground", 5},
        {14, "TMaterial_Wall", 14},         {15, "TMaterial_Wall", 14},
        {16, "TMaterial_RoomOccupation", 49}, {18, "TStoreyOccupation", 26},
        {19, "TMaterial_BasementWall", 5},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.kind);
        auto form = Manager(c.kind);
        TTMaterial_BaseForm& frame = *form->RecordFrame;
        EXPECT_EQ(frame.objectName(), QLatin1String(c.frame));
        const QStringList keys = frame.Keys();
        EXPECT_EQ(keys.size(), c.keys);
        // removeDuplicates works on a copy and returns how many entries it took out. A key listed
        // twice would have two controls writing one column.
        EXPECT_EQ(QStringList(keys).removeDuplicates(), 0);
        const QStringList columns = Columns(c.kind);
        for (const QString& key : keys)
            EXPECT_TRUE(columns.contains(key)) << key.toStdString();

        CHvacData shown;
        for (int i = 0; i < keys.size(); ++i) {
            QString value = ValueFor(frame, keys[i], i);
            // With true the bag takes the value. ExchangeData with true then shows the bag in the
            // controls, and with false reads the controls into a bag.
            shown.ExchangeValue(keys[i], value, true);
        }
        frame.ExchangeData(shown, true);
        CHvacData stored;
        frame.ExchangeData(stored, false);
        // Comparing the whole maps catches a key lost, a key too many and a value whose text was
        // changed by being shown.
        EXPECT_EQ(stored.Values, shown.Values);
    }
}

TEST_F(RecordFrames, ListValuesOutsideTheirListsAndAbsentKeys)
{
    auto window = Manager(6);
    TTMaterial_BaseForm& frame = *window->RecordFrame;
    CHvacData bag;
    // The shipped triple glazing shows as what it is.
    QString pane = QStringLiteral("三层");
    bag.ExchangeValue(QStringLiteral("Pane"), pane, true);
    frame.ExchangeData(bag, true);
    EXPECT_EQ(qobject_cast<QComboBox*>(frame.ControlOf(QStringLiteral("Pane")))->currentText(), pane);
    // No item of the list has this text, so the list shows nothing chosen.
    pane = QStringLiteral("四层");
    bag.ExchangeValue(QStringLiteral("Pane"), pane, true);
    frame.ExchangeData(bag, true);
    EXPECT_EQ(qobject_cast<QComboBox*>(frame.ControlOf(QStringLiteral("Pane")))->currentIndex(), -1);
    // The bag holds only Pane, so K_S is absent and shows as zero.
    EXPECT_EQ(static_cast<TControlEdit*>(frame.ControlOf(QStringLiteral("K_S")))->text(), QStringLiteral("0.00"));
    // Left alone, the list gives back the value it could not show: looking changes nothing.
    CHvacData stored;
    frame.ExchangeData(stored, false);
    EXPECT_EQ(stored.Values.value(QStringLiteral("Pane")), pane);
    // The bag has one key while the frame exchanges 11, so the comparison must not count fields
    // the record never had as changes. Otherwise merely looking at a record would mark it as
    // edited.
    EXPECT_TRUE(stored.IsEqual(bag));
    // An item chosen replaces it.
    qobject_cast<QComboBox*>(frame.ControlOf(QStringLiteral("Pane")))->setCurrentIndex(0);
    CHvacData chosen;
    frame.ExchangeData(chosen, false);
    EXPECT_EQ(chosen.Values.value(QStringLiteral("Pane")), QStringLiteral("单层"));

    auto ground = Manager(13);
    CHvacData none;
    ground->RecordFrame->ExchangeData(none, true);
    auto* type = qobject_cast<QComboBox*>(ground->RecordFrame->ControlOf(QStringLiteral("GroundType")));
    EXPECT_EQ(type->currentIndex(), 0); // absent reads "0"
    // GroundType is stored as an index. A list cleared after it showed a valid item gives back -1,
    // unlike Pane above, which had a value it could not show.
    type->setCurrentIndex(-1);
    CHvacData cleared;
    ground->RecordFrame->ExchangeData(cleared, false);
    EXPECT_EQ(cleared.Values.value(QStringLiteral("GroundType")), QStringLiteral("-1"));
}

TEST_F(RecordFrames, ANewWallRecordCannotOpenTheLayerEditorUntilStored)
{
    auto form = Manager(0);
    CMaterialNode* system = form->TMaterialTreeFrame1->GetSystemRoot();
    form->TMaterialTreeFrame1->SelectNode(Record(system, QStringLiteral("240粘土砖墙(内外抹灰)")));
    // The system record is copied into the project but not stored yet, so the node is new, and the
    // layer button stays off with Label12 shown in the meantime.
    form->act_movetoprjExecute();
    auto* wall = static_cast<TTMaterial_Wall*>(form->RecordFrame);
    EXPECT_EQ(form->CurrentNode()->State, CMaterialNode::StateNew);
    EXPECT_FALSE(wall->Button8->isEnabled());
    // isHidden and not isVisible, because a child of a form that is not shown reports itself as
    // not visible whatever its own state.
    EXPECT_FALSE(wall->Label12->isHidden());
    ASSERT_TRUE(form->SaveClick());
    EXPECT_FALSE(form->TMaterialTreeFrame1->HasModified()); // the category made for the copy too
    // The node is shown again after the save, and the frame has to take up its new state without
    // being selected anew.
    form->ShowCurrentNode();
    EXPECT_TRUE(wall->Button8->isEnabled());
    EXPECT_TRUE(wall->Label12->isHidden());
}

TEST_F(RecordFrames, ApplyingARoomUseTicksTheFieldsSavedSinceItWasShown)
{
    FakeApplier applier;
    auto form = Manager(16);
    auto* frame = static_cast<TTMaterial_RoomOccupation*>(form->RecordFrame);
    CMaterialNode* system = form->TMaterialTreeFrame1->GetSystemRoot();
    CMaterialNode* project = form->TMaterialTreeFrame1->GetProjectRoot();
    CMaterialNode* use = project->FindById(CMaterialNode::KindRecord, 1);
    ASSERT_NE(use, nullptr);

    form->TMaterialTreeFrame1->SelectNode(system->FindById(CMaterialNode::KindRecord, 1));
    // A system record cannot be applied to the project, so the button appears only for the
    // project's own use.
    EXPECT_TRUE(frame->BMPButton1->isHidden());
    form->TMaterialTreeFrame1->SelectNode(use);
    EXPECT_FALSE(frame->BMPButton1->isHidden());

    // This click runs the applier with no field ticked: applying without a change is allowed and
    // leaves the choice of fields open.
    frame->BMPButton1Click(); // nothing changed
    auto* unit = qobject_cast<QComboBox*>(frame->ControlOf(QStringLiteral("PeopleDensityUnit")));
    unit->setCurrentIndex(2); // 人
    // An edit not saved would apply values the project file does not hold, so the applier is not
    // called and the message asks for saving first.
    frame->BMPButton1Click(); // not saved yet: refused
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_EQ(Dialogs().MessageBoxes.back().message, QStringLiteral("数据已经被编辑，请保存一下，再应用到工程中"));
    ASSERT_TRUE(form->SaveClick());
    frame->BMPButton1Click();

    // Three clicks, two runs: the refused one left no trace.
    EXPECT_EQ(applier.UseIds, (QList<int>{1, 1}));
    ASSERT_EQ(applier.Fields.size(), 2);
    EXPECT_TRUE(applier.Fields[0].isEmpty());
    // The list changed was PeopleDensityUnit, but the field ticked is PeopleDensity: a unit is
    // applied together with its value and has no field of its own.
    EXPECT_EQ(applier.Fields[1], QStringList{QStringLiteral("PeopleDensity")});
}

// 应用于工程 of the library manager, the use shown with 照明标准 9 and another copy having confirmed 12
// since: the frame names the value and shows it; Enter applies nothing, 继续 applies the use as the
// file holds it, 照明标准 ticked.
TEST_F(RecordFrames, ApplyingARoomUseAnotherCopyChangedSinceNamesTheValues)
{
    for (const int answer : {2, 6}) {
        SCOPED_TRACE(answer == 2 ? "取消 (Enter)" : "继续");
        // Written before the manager opens, so the form loads 9. It also undoes the 12 that the
        // first round leaves in the row.
        ExecProject(QStringLiteral("update RoomOccupation set LightingPower = 9 where ID = 1"));
        FakeApplier applier;
        auto form = Manager(16);
        auto* frame = static_cast<TTMaterial_RoomOccupation*>(form->RecordFrame);
        CMaterialNode* use = form->TMaterialTreeFrame1->GetProjectRoot()->FindById(CMaterialNode::KindRecord, 1);
        ASSERT_NE(use, nullptr);
        form->TMaterialTreeFrame1->SelectNode(use);
        auto* standard = qobject_cast<QLineEdit*>(frame->ControlOf(QStringLiteral("LightingPower")));
        ASSERT_NE(standard, nullptr);
        ASSERT_EQ(standard->text().toDouble(), 9.0);
        // Changes the row behind the open form, whose control still shows 9 until the button is
        // clicked.
        ExecProject(QStringLiteral("update RoomOccupation set LightingPower = 12 where ID = 1"));
        Dialogs().MessageBoxes.clear();
        // The answer is tied to the caption of the question, so another message box could not use
        // it up.
        Dialogs().AnswersByCaption[QStringLiteral("应用于工程")] = answer;
        frame->BMPButton1Click();

        const QStringList asked = Dialogs().MessagesOf(QStringLiteral("应用于工程"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().contains(QStringLiteral("办公室 › 照明标准：9 → 12"))) << asked.first().toStdString();
        // Both answers end with the file's value shown. Cancelling stops the applying, not the
        // refresh.
        EXPECT_EQ(standard->text().toDouble(), 12.0);
        // The refresh also has to replace the state that edits are measured against; otherwise 12
        // against the loaded 9 would count as a change to be saved.
        EXPECT_FALSE(form->HasChanges()) << "the manager took the file's record for an edit";
        EXPECT_EQ(applier.UseIds, answer == 6 ? QList<int>{1} : QList<int>());
        // value(0) gives an empty list when nothing was recorded, so a missing run fails the
        // comparison and does not read past the end.
        if (answer == 6)
            EXPECT_EQ(applier.Fields.value(0), QStringList{QStringLiteral("LightingPower")});
    }
}

TEST_F(RecordFrames, PictureBytesThatAreNoPictureShowNothingAndAreKept)
{
    TEditPicture picture;
    // The bytes begin with BM like a real bitmap, so looking at the signature is not enough and
    // the decoding itself has to fail.
    const QByteArray garbage("BM this is not a bitmap");
    picture.LoadPicture(garbage, QStringLiteral("无图片的记录"));
    EXPECT_FALSE(picture.ShowsPicture());
    EXPECT_FALSE(picture.Label1->isHidden());
    // Bytes that cannot be shown are given back unchanged, so saving a record after viewing it
    // does not wipe its picture.
    EXPECT_EQ(picture.SavePicture(), garbage);

    picture.LoadPicture(RedBitmap(), QString());
    EXPECT_TRUE(picture.ShowsPicture());
    EXPECT_TRUE(picture.Label1->isHidden());
    // Clearing is a deliberate change: now the picture is saved as empty, in contrast to the bytes
    // kept above.
    picture.QINGClick();
    EXPECT_FALSE(picture.ShowsPicture());
    EXPECT_TRUE(picture.SavePicture().isEmpty());
    picture.Button4Click(); // nothing to export: no dialog
    EXPECT_TRUE(Dialogs().FileDialogs.isEmpty());
}

// A picture of a few hundred bytes stays in the write buffer until the commit: when the disk then
// takes no more, the file chosen keeps what it held and the message says why.
TEST_F(RecordFrames, AFailedWriteOfAnExportedPictureKeepsTheOldFile)
{
    TEditPicture picture;
    picture.LoadPicture(RedBitmap(), QString());
    const QString target = m_folder.File(QStringLiteral("User/old.bmp"));
    // The old content is written before the limit exists, because the limit would stop this write
    // too.
    CFileSizeLimit::Write(target, "older picture");
    Dialogs().FileAnswers = {target};
    {
        // The limit lasts only as long as this block, so the reads below and the clean-up of the
        // folder run without it.
        CFileSizeLimit full;
        picture.Button4Click();
    }
    EXPECT_EQ(CFileSizeLimit::Read(target), "older picture");
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_EQ(Dialogs().Messages[0],
              QStringLiteral("无法写入文件：%1\n文件超过了系统允许的大小").arg(target));
}

// "导出" of a picture replaced a file of the name chosen unasked: the question names the file the
// name gives (the picture's extension appended), and "否" keeps it.
TEST_F(RecordFrames, ExportingAPictureOntoAFileThereAsksNamingIt)
{
    TEditPicture picture;
    picture.LoadPicture(RedBitmap(), QString());
    const QString target = m_folder.File(QStringLiteral("User/old.bmp"));
    CFileSizeLimit::Write(target, "older picture");
    // The name answered has no extension and no such file exists. The picture is a BMP, so the
    // export goes to old.bmp, which does exist; a check made before the extension is added would
    // miss it.
    Dialogs().FileAnswers = {m_folder.File(QStringLiteral("User/old"))};
    // 7 answers no, so the file must keep its content.
    Dialogs().MessageBoxAnswers = {7};
    picture.Button4Click();
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("文件已经存在，是否覆盖?\n") + target);
    EXPECT_EQ(Dialogs().MessageBoxes[0].defaultButton, 2);
    EXPECT_EQ(CFileSizeLimit::Read(target), "older picture");
}

// The picture dialogs listed "Bitmaps (*.bmp)" in English, while the import reads other formats
// too: a PNG is imported and exported as PNG, under Chinese filters.
TEST_F(RecordFrames, ThePictureDialogsOfferTheFormatsTheyReadInChinese)
{
    TEditPicture picture;
    picture.resize(300, 200);
    // The buttons are clicked with the mouse here, so the widget is given a size and shown.
    picture.show();
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString png = m_folder.File(QStringLiteral("User/wall.png"));
    ASSERT_TRUE(image.save(png, "PNG"));
    Dialogs().FileAnswers = {png};
    QTest::mouseClick(picture.Button3, Qt::LeftButton);
    ASSERT_EQ(Dialogs().FileDialogs.size(), 1);
    const QString filter = Dialogs().FileDialogs[0].filter;
    // Only the beginning is compared, which leaves room for further formats after these.
    EXPECT_TRUE(filter.startsWith(QStringLiteral("图片文件(*.bmp *.png *.jpg"))) << filter.toStdString();
    EXPECT_TRUE(picture.ShowsPicture());

    const QString exported = m_folder.File(QStringLiteral("User/exported"));
    Dialogs().FileAnswers = {exported};
    QTest::mouseClick(picture.Button4, Qt::LeftButton);
    ASSERT_EQ(Dialogs().FileDialogs.size(), 2);
    EXPECT_EQ(Dialogs().FileDialogs[1].filter, QStringLiteral("PNG图片(*.png)"));
    // The same bytes as the file imported: the picture is kept as it was read and not encoded
    // again. The extension follows from its format, as the name chosen has none.
    EXPECT_EQ(CFileSizeLimit::Read(exported + QStringLiteral(".png")), CFileSizeLimit::Read(png));
}

TEST_F(RecordFrames, TheViewModeButtonsShowAPictureEachAndNameTheModeInTheirTips)
{
    TEditPicture picture;
    QList<QImage> shown;
    const std::pair<QToolButton*, const char*> modes[] = {
        {picture.SpeedButton3, "适当位置"}, {picture.SpeedButton2, "充满拉伸"}, {picture.SpeedButton1, "实际大小"}};
    for (const auto& [button, mode] : modes) {
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(mode));
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << mode;
        // Icons are compared as drawn at 16 by 16 pixels. Each is checked against those before it
        // and then added, so any two that look alike fail.
        const QImage image = button->icon().pixmap(16, 16).toImage();
        EXPECT_FALSE(image.isNull()) << mode;
        EXPECT_FALSE(shown.contains(image)) << mode;
        shown << image;
    }
}

TEST_F(RecordFrames, TheLegendButtonShowsAndHidesTheLegend)
{
    QWidget page;
    // The page owns both buttons and deletes them with itself, so the test frees neither.
    auto* button = new TViewPictureButtonFrame(&page);
    button->FlatButton1Click();
    ASSERT_NE(TViewPictureButtonFrame::Legend(), nullptr);
    EXPECT_TRUE(TViewPictureButtonFrame::Legend()->isVisible());
    button->FlatButton1Click();
    EXPECT_FALSE(TViewPictureButtonFrame::Legend()->isVisible());
    button->FlatButton1Click();
    EXPECT_TRUE(TViewPictureButtonFrame::Legend()->isVisible());
    TPictureReview* first = TViewPictureButtonFrame::Legend();
    auto* second = new TViewPictureButtonFrame(&page);
    // The legend is shared by all the buttons, and creating another button drops it. The next
    // click therefore has to build a new one.
    EXPECT_EQ(TViewPictureButtonFrame::Legend(), nullptr);
    second->FlatButton1Click();
    EXPECT_NE(TViewPictureButtonFrame::Legend(), first);
    second->FlatButton1Click(); // leave the toggle showing next
}

// Driven as a hand does: a press on a root or a category, and the arrow keys, only move through the
// list; a press on a record, or Return on the highlighted one, chooses it.
TEST_F(RecordFrames, ThePickerPopupCopiesASystemRecordAndIgnoresCategories)
{
    FakeTarget target;
    TMaterialSelectForm popup;
    // Kind 0 with -1 opens the list without a record to start from. Opening sets a selection in
    // the tree, which must not reach the target.
    popup.Open(&target, 0, -1, QPoint(10, 10));
    EXPECT_TRUE(target.Chosen.isEmpty()); // selections made while opening count for nothing
    TTMaterialTreeFrame* frame = popup.TMaterialTreeFrame1;
    QTreeWidget* tree = frame->TreeView1;
    const auto click = [tree](CMaterialNode* node) {
        auto* item = dynamic_cast<QTreeWidgetItem*>(node->TreeItem);
        ASSERT_NE(item, nullptr);
        // The click goes to the viewport at the item's rectangle, so the item has to be scrolled
        // into view first; otherwise the point could lie outside the visible part.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    CMaterialNode* system = frame->GetSystemRoot();
    CMaterialNode* category = system->FindByCaption(CMaterialNode::KindCategory, QStringLiteral("标准材料"));
    // The order matters: Right expands the item just clicked, and only then does the category
    // below the root have a rectangle to click on. The same holds for the record under the
    // category.
    for (CMaterialNode* opened : {system, category}) {
        click(opened);
        QTest::keyClick(tree, Qt::Key_Right);
        EXPECT_TRUE(target.Chosen.isEmpty());
        EXPECT_TRUE(popup.isVisible());
    }
    // The category is open, so the next row down is its first record. Moving onto it only
    // highlights it.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_TRUE(target.Chosen.isEmpty()) << "the highlight moved to a record";
    EXPECT_TRUE(popup.isVisible());

    click(Record(system, QStringLiteral("240粘土砖墙(内外抹灰)")));
    // The project's table has exactly one row now, so the press copied the system record, and the
    // target receives the ID of that copy and not the system's.
    const QStringList ids = ProjectColumn(QStringLiteral("select ID from OutsideWall_Lib"));
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(target.Chosen, ids[0] + QStringLiteral(" 标准材料 240粘土砖墙(内外抹灰)"));
    EXPECT_FALSE(popup.isVisible());

    // Opened on the project's copy, Return takes the record highlighted.
    target.Chosen.clear();
    // The popup is used a second time. Given the copy's ID it opens with that record highlighted,
    // so Return needs no movement first.
    popup.Open(&target, 0, ids[0].toInt(), QPoint(10, 10));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(target.Chosen, ids[0] + QStringLiteral(" 标准材料 240粘土砖墙(内外抹灰)"));
    EXPECT_FALSE(popup.isVisible());
}
