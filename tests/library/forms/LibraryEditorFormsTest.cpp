// The library editor forms: add refused for a name its category has, the shown record written back
// when the selection leaves it (a box holding no number keeps it shown), picking, rename, delete and
// copy, the glazing and ground columns, the add dialog and the launcher's choice of window.
#include "tests/library/forms/LibraryFormsFixture.h"

#include "library/forms/OpenLibraryEditor.h"
#include "library/forms/TAddMaterial.h"
#include "library/forms/TEditPicture.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "library/forms/TLIB_GlazingForms.h"
#include "library/forms/TLIB_GroundForms.h"
#include "library/forms/TLIB_LayeredForms.h"
#include "library/forms/TMaterialSelectForm.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TTLibManageForm.h"
#include "library/forms/TTMaterial_BaseForm.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileLock.h"
#include "tests/support/CWaitingElsewhere.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CWaitingValues.h"
#include "model/CRecordNames.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "tests/support/CFullDiskVfs.h"
#include "tests/support/ConnectionState.h"
#include "tests/support/ValueOnDisk.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TChangeNameForm.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace {
// The full sentence the editor shows when the K_S box can't be read as a number. It carries the
// field's own caption, so a message about another box fails the comparison.
// ANumberOutsideItsFieldsRangeIsNamedAndNotStored builds the same sentence around other captions,
// so unreadable text and an out-of-range number are refused in one wording.
const QString kNotNumber = QStringLiteral("“K(w/m^2℃)（夏季）”的值不是有效的数值，请改正后再保存。");

// Stands in for the element that receives a picked construction and keeps the arguments of the
// last SetValue call. The id starts at -1, which no record of these tests has, so a value still at
// -1 after the form has closed shows that the picker handed over nothing.
struct CTarget : CMaterialSelectTargetBase
{
    int id = -1;
    QString category;
    QString name;
    void SetValue(int i, const QString& c, const QString& n) override
    {
        id = i;
        category = c;
        name = n;
    }
};

// Adds three project walls to the base fixture, and helpers that drive a library form either
// through its objects or through real mouse events. Throughout, root 0 of the tree is the system
// library and root 1 the project's, and a record is found by that root together with its ID, since
// the same ID can occur under both.
class LibraryEditorForms : public LibraryFormsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the insert below needs the project it has opened.
        LibraryFormsFixture::SetUp();
        // Later tests count on these rows: A and B share the category 工程, C is alone in 其它, and
        // the K values 0.5, 0.6 and 0.7 differ, so a value written to the wrong wall shows. Old_ID
        // 7 belongs to wall A so that a test can prove that a column without a box survives the
        // write. K_W is not given and reads back as 0.0.
        ExecProject("insert into OutsideWall_Lib (ID, Name, catergory, K_S, Old_ID) values "
                    "(1, 'A', '工程', 0.5, 7), (2, 'B', '工程', 0.6, 0), (3, 'C', '其它', 0.7, 0)");
    }
    // The record item of the ID under the root.
    static QTreeWidgetItem* Item(TLIB_BaseForm& form, int root, int id)
    {
        QTreeWidgetItem* item = form.RecordItem(root, id);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so can't
        // be used in a function that returns one. The message gives the root and the ID, as the
        // failure would otherwise point at this helper and not at the record that was wanted.
        EXPECT_NE(item, nullptr) << "no record " << id << " under root " << root;
        return item;
    }
    static void Select(TLIB_BaseForm& form, int root, int id)
    {
        // Changes the current item directly, which runs the form's leaving and showing of records
        // without a visible window or a mouse event. Tests that depend on focus, window activation
        // or the real click use Click instead.
        form.MetrailTree1->TreeView1->setCurrentItem(Item(form, root, id));
    }
    // The record clicked in the shown form's tree, as a hand does.
    static void Click(TLIB_BaseForm& form, int root, int id)
    {
        // The form is shown and the item scrolled into view before its rectangle is asked for: an
        // item outside the view, or in a tree not yet laid out, has no usable rectangle, and the
        // click would land elsewhere. Click can be repeated on a form that is already visible.
        form.show();
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* item = Item(form, root, id);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    static QLineEdit* Box(TLIB_BaseForm& form, const char* key)
    {
        // Fields finds the control by its column name. The cast gives null when the column has no
        // control or has one of another type, so a column shown as a list has to be fetched with
        // List, and one shown as a text box with Box.
        return qobject_cast<QLineEdit*>(form.Fields->ControlOf(QString::fromLatin1(key)));
    }
    static QComboBox* List(TLIB_BaseForm& form, const char* key)
    {
        return qobject_cast<QComboBox*>(form.Fields->ControlOf(QString::fromLatin1(key)));
    }
    QString SystemValue(const QString& sql)
    {
        // Reads through the connection the program itself uses for the system library, so it also
        // sees what an open editor has stored and not yet confirmed. Tests that must know what the
        // file holds use ValueOnDisk. The first field of the first row is returned, so the query
        // has to yield a row.
        CDbQuery query(m_sysParam.ADOConnection2);
        query.SetSQL(CSQLStatement(sql));
        query.Open();
        return query.Field(0).toString();
    }
    QString ProjectValue(const QString& sql)
    {
        const QStringList rows = ProjectColumn(sql);
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.first();
    }
    // 添加 with the name and category typed into the add dialog.
    static void Add(TLIB_BaseForm& form, const QString& name, const QString& category)
    {
        // The script is set before Button1Click, as that call opens the dialog the script works
        // on. The category goes in with setEditText, so it may be one that the list does not hold
        // yet. Button1Click is called directly, not through the button, so a record can be added
        // with nothing selected, a state in which the button is disabled.
        ScriptNextModal([&](QDialog& dialog) {
            auto& add = static_cast<TAddMaterial&>(dialog);
            add.NameEdit->setText(name);
            add.CatergoryName->setEditText(category);
            add.BMPButton2->click();
        });
        form.Button1Click();
    }
    // 导入 of the form, the file chosen with "..." in the dialog it opens and imported.
    void Import(TLIB_BaseForm& form, const QString& file)
    {
        ScriptNextModal([this, &file](QDialog& dialog) {
            auto& guide = static_cast<TGuideMaterials&>(dialog);
            // The answer for the file dialog is laid down before "..." is pressed, since that
            // press asks for it. FlatButton2 then imports the chosen file. Both presses happen
            // inside the script, while the guide dialog is open, so Import returns with the import
            // finished and its notices collected in Dialogs().
            Dialogs().FileAnswers = {file};
            QTest::mouseClick(guide.BMPButton2, Qt::LeftButton);
            QTest::mouseClick(guide.FlatButton2, Qt::LeftButton);
        });
        QTest::mouseClick(form.ImportButton, Qt::LeftButton);
    }
    // The first record of the system library's table.
    int FirstSystemId(const QString& table) { return SystemValue("select min(ID) from " + table).toInt(); }
};
} // namespace

// A name has to be unique within its category, not in the whole library. The test first hits the
// clash and then adds the same name under another category, checking that the new record is the
// one shown.
TEST_F(LibraryEditorForms, AddRefusesANameItsCategoryHasAndAcceptsItInAnother)
{
    TLIB_OutsideWallForm form;
    // The lower-case "a" clashes with the stored "A", so names are compared without regard to
    // case. After the refusal no record is shown, which means that the failed add left the form as
    // it was.
    Add(form, QStringLiteral("a"), QStringLiteral("工程"));
    EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("该材料已经存在!!!")});
    EXPECT_FALSE(form.RecordShown());

    // The category 新类 does not exist beforehand and comes into being with the record. The count of
    // 2 is the fixture's A plus this one.
    Add(form, QStringLiteral("A"), QStringLiteral("新类"));
    EXPECT_EQ(ProjectColumn("select count(*) from OutsideWall_Lib where Name = 'A'"), QStringList{"2"});
    ASSERT_TRUE(form.RecordShown());
    EXPECT_EQ(form.RecordRoot(), 1);
    EXPECT_EQ(form.RecordCategory(), QStringLiteral("新类"));
    EXPECT_EQ(form.RecordName(), QStringLiteral("A"));
    // Still the one message of the refused add: the accepted one went through without a word.
    EXPECT_EQ(Dialogs().Messages.size(), 1);
}

// Covers the basic write-back: the boxes are stored at the moment another record is selected, with
// no button pressed. A column that has no box in the form must come through untouched.
TEST_F(LibraryEditorForms, LeavingARecordWritesItsBoxesBackAndOnlyThem)
{
    TLIB_OutsideWallForm form;
    Select(form, 1, 1);
    // The stored 0.5 is shown with two decimals. The text in the box therefore differs from the
    // text of the stored value even when nobody has typed.
    EXPECT_EQ(Box(form, "K_S")->text(), QStringLiteral("0.50"));
    Box(form, "K_S")->setText(QStringLiteral("0.45"));
    Box(form, "InsulationMaterials")->setText(QStringLiteral("岩棉"));
    Box(form, "Deta")->clear();
    Select(form, 1, 2);
    // The four columns are joined in SQL, where a single null makes the whole result null, so this
    // also proves that the cleared Deta box is stored as the number 0.0 and not as null. The 7 at
    // the end is Old_ID, which the form has no part in.
    EXPECT_EQ(ProjectValue("select K_S || '|' || InsulationMaterials || '|' || Deta || '|' || Old_ID from "
                           "OutsideWall_Lib where ID = 1"),
              QStringLiteral("0.45|岩棉|0.0|7"));

}

// Another copy of the program confirms the wall's K (4.2) after this editor showed the record (K 0.5):
// the editor writes only what was typed in it. Looked at only, or typed elsewhere in the record, the
// file keeps the other copy's K, the latter told which value stays; a K typed here as well is asked
// about first, naming the field and the three values, Enter keeping the file's.
TEST_F(LibraryEditorForms, AnEditorWritesOnlyWhatWasTypedInItAndAsksBeforeWritingOverAnotherCopysValue)
{
    const QString file = m_project.ProjectCon.FileName();
    constexpr int kOverwrite = 6, kKeep = 7;
    const struct
    {
        const char* what;
        const char* otherK;     // confirmed by the other copy meanwhile; none for nothing
        const char* typedK;     // typed here; none for nothing
        const char* insulation; // typed here; none for nothing
        int answer;             // to the question; 0 where none may come
        bool told;              // the notice of what the file kept
        const char* filed;      // K_S|InsulationMaterials
    } cases[] = {
        {"looked at only", "4.2", nullptr, nullptr, 0, false, "4.2|"},
        {"保温材料 typed, the other copy's K", "4.2", nullptr, "岩棉", 0, true, "4.2|岩棉"},
        {"K typed over the other copy's, Enter", "4.2", "3", "岩棉", kKeep, false, "4.2|岩棉"},
        {"K typed over the other copy's, 覆盖", "4.2", "3", "岩棉", kOverwrite, false, "3.0|岩棉"},
        {"K typed as the other copy's", "4.2", "4.2", nullptr, 0, false, "4.2|"},
        {"K typed, nothing written elsewhere", nullptr, "3", nullptr, 0, false, "3.0|"},
    };
    // Traced for the fourth case: the form shows 0.50, the other connection stores 4.2, then 3 is
    // typed here. Leaving the record finds 4.2 where 0.5 was shown, so the question comes; 覆盖
    // stores the 3, read back as "3.0", and 岩棉 with it. With kKeep instead, 4.2 stays while 岩棉 is
    // still written: the answer concerns the disputed field and not the whole record.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the wall back to the same start for each case, and does so before the form exists,
        // so that 0.5 is the value the form takes as shown. Both K columns are given a non-zero
        // value, since a construction whose coefficient is 0 makes the editor put up a notice of
        // its own.
        ExecProject("update OutsideWall_Lib set K_S = 0.5, K_W = 0.5, InsulationMaterials = '' where ID = 1");
        TLIB_OutsideWallForm form;
        Click(form, 1, 1);
        ASSERT_EQ(Box(form, "K_S")->text(), QStringLiteral("0.50"));
        if (c.otherK) {
            // A second connection to the same file plays the other copy of the program. It lives
            // inside this block, so it is closed, with its update in the file, before the editor
            // tries to write.
            CDbConnection other(QStringLiteral("other copy"));
            other.Open(file);
            CDbQuery query(other);
            query.SetSQL(CSQLStatement(QStringLiteral("update OutsideWall_Lib set K_S = %1 where ID = 1").arg(QLatin1String(c.otherK))));
            query.ExecSQL();
        }
        const auto type = [&](const char* key, const char* text) {
            QLineEdit* box = Box(form, key);
            box->setFocus();
            // Ctrl+A first, so that the keys replace the shown "0.50" rather than being inserted
            // into it. Going through focus and key events makes this an edit by hand, as opposed
            // to a text set by code.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromUtf8(text));
        };
        if (c.typedK)
            type("K_S", c.typedK);
        if (c.insulation) {
            QLineEdit* box = Box(form, "InsulationMaterials");
            box->setFocus();
            // Chinese text has no keys of its own for keyClicks to press. It is delivered as the
            // commit string of an input method, which is how such text reaches a box when a person
            // types it.
            QInputMethodEvent typed;
            typed.setCommitString(QString::fromUtf8(c.insulation));
            QApplication::sendEvent(box, &typed);
        }
        Dialogs().MessageBoxes.clear();
        Dialogs().Messages.clear();
        // An answer is laid down even where no question is due. Should one come all the same, it
        // is answered by keeping the file's value, and the check on `asked` below reports it. The
        // entry is taken out again right after the click, so it can't affect later questions.
        Dialogs().AnswersByCaption.insert(QStringLiteral("记录已被修改"), c.answer ? c.answer : kKeep);
        Click(form, 1, 2);
        Dialogs().AnswersByCaption.remove(QStringLiteral("记录已被修改"));
        EXPECT_EQ(ValueOnDisk(file, "select K_S || '|' || InsulationMaterials from OutsideWall_Lib where ID = 1"),
                  QString::fromUtf8(c.filed));
        const auto asked = std::find_if(Dialogs().MessageBoxes.cbegin(), Dialogs().MessageBoxes.cend(),
                                        [](const auto& box) { return box.caption == QStringLiteral("记录已被修改"); });
        // The question must come exactly when the case names an answer. Typing the very value that
        // the other copy stored (4.2 on 4.2) is no conflict, and neither is typing when nobody
        // else wrote.
        EXPECT_EQ(asked != Dialogs().MessageBoxes.cend(), c.answer != 0);
        if (asked != Dialogs().MessageBoxes.cend()) {
            EXPECT_EQ(asked->defaultButton, 2) << "Enter would write over the other copy's value";
            for (const QString& named : {QStringLiteral("外墙“A”"), QStringLiteral("K(w/m^2℃)（夏季）：显示时为0.5，文件中现为4.2，此处输入3")})
                EXPECT_TRUE(asked->message.contains(named)) << asked->message.toStdString();
        }
        // The notice is expected in one case: something else was typed in the record and K was
        // left alone. When K itself was typed, the question has already told the user about the
        // other value, so telling it again is counted as wrong too.
        const QString notice = Dialogs().Messages.join(QLatin1Char('\n'));
        EXPECT_EQ(notice.contains(QStringLiteral("外墙“A”在此窗口显示之后，文件中的值已被修改")) &&
                      notice.contains(QStringLiteral("K(w/m^2℃)（夏季） 0.5 → 4.2")),
                  c.told)
            << notice.toStdString();
        // Going back to the wall must show what the file holds now. For "4.2|岩棉" the part before
        // the bar is 4.2, shown as "4.20", so the box is filled from the file and not from what
        // the form remembered.
        Click(form, 1, 1);
        EXPECT_EQ(Box(form, "K_S")->text(), QString::number(QString::fromUtf8(c.filed).section('|', 0, 0).toDouble(), 'f', 2));
    }
}

// Another running copy keeps its confirmed K of the wall waiting for the file: a value typed here is
// written only once that landed (then compared with it), or not at all, named, the record staying shown.
TEST_F(LibraryEditorForms, AnEditorWritesOnlyOnceWhatAnotherRunningCopyKeepsWaitingLanded)
{
    const QString file = m_project.ProjectCon.FileName();
    const QDir records(CWaitingWritesRecord::FolderIn(CProgramFolder::Path()));
    const QString base = records.filePath(QStringLiteral("999999-elsewhere"));
    constexpr int kRetry = 6, kCancel = 2;
    // The two answers given while the other copy's write is pending. Cancel runs first, and the
    // update at the top of the loop resets the wall for the second round.
    for (const int answer : {kCancel, kRetry}) {
        SCOPED_TRACE(answer == kRetry ? "重试 once the other copy wrote it" : "取消");
        ExecProject("update OutsideWall_Lib set K_S = 0.5, K_W = 0.5, InsulationMaterials = '' where ID = 1");
        TLIB_OutsideWallForm form;
        Click(form, 1, 1);
        // Made after the wall is shown, so the form has 0.5 as its shown value and the wait begins
        // behind its back. It belongs to this round of the loop and is gone before the next form
        // is built.
        CWaitingElsewhere elsewhere(base, file);
        QLineEdit* box = Box(form, "InsulationMaterials");
        box->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("岩棉"));
        QApplication::sendEvent(box, &typed);
        Dialogs().MessageBoxes.clear();
        Dialogs().Messages.clear();
        Dialogs().DefaultAnswer = answer;
        // Runs while a message box is up, which is where the other copy would finish its write.
        // Landing it there means that the retry finds the file free and K changed to 4.2. With 取消
        // it does nothing, so the wait is still on when the box closes.
        Dialogs().WhileShown = [&] {
            if (answer == kRetry)
                elsewhere.Land(QStringLiteral("update OutsideWall_Lib set K_S = 4.2 where ID = 1"));
        };
        Click(form, 1, 2);
        Dialogs().WhileShown = {};
        // 6 is the answer the other tests expect from unscripted boxes, so it is put back as soon
        // as the click is over.
        Dialogs().DefaultAnswer = 6;
        QString told;
        EXPECT_TRUE(CWaitingElsewhere::Named(Dialogs(), file, &told)) << told.toStdString();
        told += QLatin1Char('\n') + Dialogs().Messages.join(QLatin1Char('\n'));
        const QString filed = ValueOnDisk(file, "select K_S || '|' || InsulationMaterials from OutsideWall_Lib where ID = 1");
        // After the retry both changes stand: the other copy's 4.2 and the text typed here, with
        // the new K reported as 0.5 → 4.2. After cancelling, neither is in the file, the selection
        // is back on wall 1 and the typed text is still in its box, so nothing the user entered is
        // lost.
        if (answer == kRetry) {
            EXPECT_EQ(filed, QStringLiteral("4.2|岩棉"));
            EXPECT_EQ(form.RecordId(), 2);
            EXPECT_TRUE(told.contains(QStringLiteral("K(w/m^2℃)（夏季） 0.5 → 4.2"))) << told.toStdString();
        } else {
            EXPECT_EQ(filed, QStringLiteral("0.5|"));
            EXPECT_EQ(form.RecordId(), 1) << "the typed value left unwritten";
            EXPECT_EQ(Box(form, "InsulationMaterials")->text(), QStringLiteral("岩棉"));
            EXPECT_TRUE(told.contains(QStringLiteral("写入外墙“A”中输入的值没有进行"))) << told.toStdString();
        }
    }
}

// A second copy of the program imports a record into the system library while this editor is open:
// the editor shows it in its category at its next look (its window active again), without being
// opened again; the record shown stays shown and selected.
TEST_F(LibraryEditorForms, ARecordAnotherCopyImportedShowsAtTheNextLook)
{
    TLIB_OutsideWallForm form;
    Click(form, 1, 2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // An empty window whose one purpose is to take the activation away from the form, so that
    // activating the form again counts as a new look. The waits are needed because the window
    // system changes the active window asynchronously.
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    int imported = 0;
    {
        // The scope closes the second connection before the form is looked at again. The new ID is
        // read through that same connection, after the insert, so it is the ID of the imported
        // record.
        CDbConnection second(QStringLiteral("second copy"));
        second.Open(m_sysParam.ADOConnection2.FileName());
        CDbQuery query(second);
        query.SetSQL(CSQLStatement("insert into OutsideWall_Lib (Name, catergory, K_S) values ('外保温', '标准材料', 0.4)"));
        query.ExecSQL();
        query.SetSQL(CSQLStatement("select max(ID) from OutsideWall_Lib"));
        query.Open();
        imported = query.Field(0).toInt();
    }
    // The record is in the file, yet the tree does not have it while the form is inactive. This
    // shows that it is the activation below that brings it in.
    ASSERT_EQ(form.RecordItem(0, imported), nullptr);
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTreeWidgetItem* item = form.RecordItem(0, imported);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(0), QStringLiteral("外保温"));
    EXPECT_EQ(item->parent()->text(0), QStringLiteral("标准材料"));
    // The item of wall 2 is looked up afresh and not kept from before, since filling the tree
    // again may replace its items. What has to survive is the selection of the record, not of a
    // particular item object.
    EXPECT_EQ(form.MetrailTree1->TreeView1->currentItem(), form.RecordItem(1, 2));
    EXPECT_EQ(form.RecordId(), 2);
}

namespace {
class LibraryEditorFormsOnAFullDisk : public LibraryEditorForms
{
protected:
    // As a member it is constructed before SetUp runs, and SetUp is where the project gets opened.
    // Created inside a test it would come too late for that connection.
    CFullDiskVfs m_disk; // the project is opened through it
};
} // namespace

// A deletion the full disk refuses, kept with "稍后写入", is not done yet: told as waiting for the
// file, named, never as "成功删除"; it reaches the file once there is room.
TEST_F(LibraryEditorFormsOnAFullDisk, ADeletionThatWaitsForTheFileIsNotToldAsDone)
{
    const QString project = m_project.ProjectCon.FileName();
    const QString deleted = QStringLiteral("select count(*) from OutsideWall_Lib where ID = 2");
    TLIB_OutsideWallForm form;
    form.open();
    QApplication::setActiveWindow(&form);
    // The wall is selected by a click while the disk still has room, so the deletion is the first
    // write that meets the full disk.
    Click(form, 1, 2);
    m_disk.Fill(false);
    Dialogs().Messages.clear();
    // Answers are used up in order, one for each box. The check that the list is empty afterwards
    // proves that both questions were asked, and in this order.
    Dialogs().MessageBoxAnswers = {6, 7}; // 确实需要删除…, then 稍后写入
    QTreeWidget* tree = form.MetrailTree1->TreeView1;
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_TRUE(Dialogs().MessageBoxAnswers.isEmpty());
    ASSERT_FALSE(Dialogs().Messages.isEmpty());
    EXPECT_FALSE(Dialogs().Messages.contains(QStringLiteral("成功删除")));
    // The last message has to carry the project's file name as well, so that the user learns which
    // file the deletion is still waiting for.
    EXPECT_TRUE(Dialogs().Messages.last().startsWith(QStringLiteral("已删除，尚未写入文件")) &&
                Dialogs().Messages.last().contains(project))
        << Dialogs().Messages.join('\n').toStdString();
    // Room is made before 确定 is pressed, so the form can close. The row goes by a later attempt,
    // which is why the file is polled for up to 5 seconds and not checked once.
    m_disk.Free();
    QTest::mouseClick(form.FlatButton2, Qt::LeftButton); // 确定
    EXPECT_FALSE(form.isVisible());
    // Tried again each second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnDisk(project, deleted) == QStringLiteral("0"); }, 5000));
}

// While the form is open its edits go into the databases, and how it closes decides whether they
// stay. The test edits one record and leaves it, edits another that is still shown, and then
// closes in each of the ways a user can.
TEST_F(LibraryEditorForms, OnlyOkKeepsTheRecordsEditedInTheFormHoweverItCloses)
{
    // A starting K that differs from the fixture's 0.5, so the restored value is shown to be the
    // one from just before the form was opened.
    ExecProject("update OutsideWall_Lib set K_S = 0.59 where ID = 1");
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    const QString systemK = QStringLiteral("select K_W from OutsideWall_Lib where ID = %1").arg(system);
    const QString before = SystemValue(systemK);
    const QString projectK = QStringLiteral("select K_S from OutsideWall_Lib where ID = 1");
    // 取消, Esc and the close box: the record left for another, the system record and the shown one
    // are all as they were.
    const std::vector<std::function<void(TLIB_BaseForm&)>> closings{
        [](TLIB_BaseForm& form) { QTest::mouseClick(form.FlatButton3, Qt::LeftButton); },
        [](TLIB_BaseForm& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](TLIB_BaseForm& form) { form.close(); }};
    for (const auto& close : closings) {
        TLIB_OutsideWallForm form;
        // open() shows the dialog as modal and returns at once, whereas exec() would hold the test
        // here until the dialog had closed.
        form.open();
        Select(form, 1, 1);
        Box(form, "K_S")->selectAll();
        QTest::keyClicks(Box(form, "K_S"), QStringLiteral("1.5"));
        // Selecting the system record makes the form write 1.5 into the project. The K typed next,
        // in the system record, is still in its box when the form closes, so the two edits cover
        // both libraries and both stages of an edit.
        Select(form, 0, system);
        EXPECT_EQ(ProjectValue(projectK), QStringLiteral("1.5")); // stored while the form is open
        Box(form, "K_W")->selectAll();
        QTest::keyClicks(Box(form, "K_W"), QStringLiteral("1.25"));
        close(form);
        EXPECT_FALSE(form.isVisible());
        // Both libraries are back at their old values: 0.59 in the project, although 1.5 had been
        // stored, and the system's K_W as read before the loop.
        EXPECT_EQ(ProjectValue(projectK), QStringLiteral("0.59"));
        EXPECT_EQ(SystemValue(systemK), before);
    }
    // The same edit closed with 确定. The wall is still the shown record here, so pressing the
    // button also has to write the boxes, as no change of selection has done it.
    TLIB_OutsideWallForm form;
    form.open();
    Select(form, 1, 1);
    Box(form, "K_S")->selectAll();
    QTest::keyClicks(Box(form, "K_S"), QStringLiteral("1.5"));
    QTest::mouseClick(form.FlatButton2, Qt::LeftButton);
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(ProjectValue(projectK), QStringLiteral("1.5"));
}

// A record is written whole or not at all. One unreadable box holds back the valid ones too, and
// the form stays on the record, both when the selection moves and when 确定 is pressed.
TEST_F(LibraryEditorForms, ABoxHoldingNoNumberIsNotStoredAndKeepsTheRecordShown)
{
    TLIB_OutsideWallForm form;
    Select(form, 1, 1);
    // Set by code because keys can't bring this text in: the box refuses typed characters that
    // don't read as a number, while setText skips that check.
    Box(form, "K_S")->setText(QStringLiteral("0,45"));
    Box(form, "K_W")->setText(QStringLiteral("0.9"));
    Select(form, 1, 2);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes.first().message, kNotNumber);
    EXPECT_EQ(form.RecordId(), 1);
    // The tree has already moved to wall 2 when the refusal comes, so the form has to put the
    // selection back. Otherwise the tree would mark one record while the boxes hold another.
    EXPECT_EQ(form.MetrailTree1->GetSelectedRecord().ID, 1);
    EXPECT_EQ(Box(form, "K_S")->text(), QStringLiteral("0,45"));
    // K_W stays at 0.0 although its 0.9 was a proper number.
    EXPECT_EQ(ProjectValue("select K_S || '|' || K_W from OutsideWall_Lib where ID = 1"),
              QStringLiteral("0.5|0.0"));

    // Closing is refused the same way; mended, the record is stored and the form closes.
    form.open();
    form.FlatButton2->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Dialogs().MessageBoxes.size(), 2);
    Box(form, "K_S")->setText(QStringLiteral("0.45"));
    form.FlatButton2->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(ProjectValue("select K_S || '|' || K_W from OutsideWall_Lib where ID = 1"),
              QStringLiteral("0.45|0.9"));
}

// Selects one item of every kind in the tree and compares the state of the buttons. Adding,
// renaming and deleting belong to the project's records and categories, copying to a system
// record; neither root enables any of them, while the layer button stays enabled throughout.
TEST_F(LibraryEditorForms, ButtonsFollowTheSelection)
{
    TLIB_OutsideWallForm form;
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    struct SCase
    {
        const char* what;
        QTreeWidgetItem* item;
        bool addDeleteRename;
        bool copy;
    };
    // The order matters for the first case: nullptr means that no item is set, so it tests the
    // state of a fresh form and has to run before anything is selected. The other cases find a
    // category as the parent of one of its records.
    const SCase cases[] = {
        {"none yet", nullptr, false, false},
        {"system record", Item(form, 0, system), false, true},
        {"project record", Item(form, 1, 1), true, false},
        {"system root", form.MetrailTree1->RootItem(0), false, false},
        {"system category", Item(form, 0, system)->parent(), false, false},
        {"project category", Item(form, 1, 3)->parent(), true, false},
        {"project root", form.MetrailTree1->RootItem(1), false, false},
    };
    for (const SCase& c : cases) {
        if (c.item)
            form.MetrailTree1->TreeView1->setCurrentItem(c.item);
        EXPECT_EQ(form.Button1->isEnabled(), c.addDeleteRename) << c.what;
        EXPECT_EQ(form.Button2->isEnabled(), c.addDeleteRename) << c.what;
        EXPECT_EQ(form.Button5->isEnabled(), c.addDeleteRename) << c.what;
        EXPECT_EQ(form.CopyButton->isEnabled(), c.copy) << c.what;
        EXPECT_TRUE(form.LayerButton->isEnabled()) << c.what;
    }
    // The project root is still selected from the last case. On a root there is no category, and
    // the form answers "0" rather than an empty text.
    EXPECT_EQ(form.SelectedCategory(), QStringLiteral("0"));
    form.MetrailTree1->TreeView1->setCurrentItem(Item(form, 1, 3)->parent());
    EXPECT_EQ(form.SelectedCategory(), QStringLiteral("其它"));
}

// With Picker set, 确定 hands the selected record to TargetFrame. The target needs a record of the
// project, so a system record is copied there first and the ID of the copy is given, not the
// system's.
TEST_F(LibraryEditorForms, PickerHandsTheChosenRecordCopiedIntoTheProject)
{
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    const QString systemName =
        SystemValue(QStringLiteral("select Name from OutsideWall_Lib where ID = %1").arg(system));
    const QString systemCategory =
        SystemValue(QStringLiteral("select catergory from OutsideWall_Lib where ID = %1").arg(system));
    struct SCase
    {
        const char* what;
        int root;
        int id; // 0: a category
    };
    const SCase cases[] = {{"project record", 1, 2}, {"system record", 0, system}, {"category", 1, 0}};
    for (const SCase& c : cases) {
        TLIB_OutsideWallForm form;
        CTarget target;
        form.Picker = 1;
        form.TargetFrame = &target;
        // An ID of 0 selects the category of wall 3. The form then closes with mrOk like the
        // others, but SetValue isn't called and the target keeps its -1.
        form.MetrailTree1->TreeView1->setCurrentItem(c.id ? Item(form, c.root, c.id)
                                                          : Item(form, 1, 3)->parent());
        form.FlatButton2->click();
        EXPECT_EQ(form.result(), mrOk) << c.what;
        if (c.id == 0) {
            EXPECT_EQ(target.id, -1) << c.what;
        } else if (c.root == 1) {
            EXPECT_EQ(target.id, 2);
            EXPECT_EQ(target.name, QStringLiteral("B"));
            EXPECT_EQ(target.category, QStringLiteral("工程"));
        } else {
            EXPECT_EQ(target.name, systemName);
            EXPECT_EQ(target.category, systemCategory);
            // The project must hold exactly one record of that name, and its ID must be the one
            // handed over. A second copy would make the list longer and fail the comparison.
            EXPECT_EQ(ProjectColumn(
                          QStringLiteral("select ID from OutsideWall_Lib where Name = '%1'").arg(systemName)),
                      QStringList{QString::number(target.id)});
        }
    }
}

// One form goes through the commands in turn, so each step works on what the one before it left
// behind.
TEST_F(LibraryEditorForms, RenameDeleteAndCopy)
{
    TLIB_OutsideWallForm form;
    Select(form, 1, 1);
    // Typed and not yet stored when the rename begins. The check after it finds both the new name
    // and this text in the same row, so renaming must not discard what is in the boxes.
    Box(form, "InsulationMaterials")->setText(QStringLiteral("岩棉"));
    // The dialog opens with the current name filled in, which the script checks before replacing
    // it.
    ScriptNextModal([](QDialog& dialog) {
        auto& rename = static_cast<TChangeNameForm&>(dialog);
        EXPECT_EQ(rename.NewName->text(), QStringLiteral("A"));
        rename.NewName->setText(QStringLiteral("A2"));
        rename.BMPButton2->click();
    });
    form.Button5Click();
    EXPECT_EQ(ProjectValue("select Name || '|' || InsulationMaterials from OutsideWall_Lib where ID = 1"),
              QStringLiteral("A2|岩棉"));
    EXPECT_EQ(Box(form, "InsulationMaterials")->text(), QStringLiteral("岩棉"));
    EXPECT_EQ(form.RecordName(), QStringLiteral("A2"));

    // The whole category "其它" after the one question.
    form.MetrailTree1->TreeView1->setCurrentItem(Item(form, 1, 3)->parent());
    // With a category selected the command deletes the records in it; wall C is the one record
    // there, so walls 1 and 2 remain.
    form.Button2Click();
    EXPECT_EQ(ProjectColumn("select ID from OutsideWall_Lib order by ID"), QStringList({"1", "2"}));

    // A system record: copied with its stored columns and shown; a second copy takes the copy as it
    // is, and once the copy is edited asks: "使用原工程材料" only selects the project record,
    // "新增工程材料" adds one under a free name.
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    const QString k =
        SystemValue(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(system));
    Select(form, 0, system);
    const QString name = form.RecordName();
    form.CopyClick();
    // The ID the copy got in the project. It is compared as text with the shown record, and serves
    // below to tell whether a later copy made a new record or reused this one.
    const QString copied =
        ProjectValue(QStringLiteral("select ID from OutsideWall_Lib where Name = '%1'").arg(name));
    EXPECT_EQ(form.RecordRoot(), 1);
    EXPECT_EQ(QString::number(form.RecordId()), copied);
    EXPECT_EQ(Box(form, "K_S")->text(), QString::number(k.toDouble(), 'f', 2));
    EXPECT_EQ(ProjectValue(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(copied)), k);

    Select(form, 0, system);
    // The copy still equals its system record, so copying again just selects it. Selects stays
    // empty, which shows that no question was put.
    form.CopyClick();
    EXPECT_EQ(QString::number(form.RecordId()), copied);
    EXPECT_TRUE(Dialogs().Selects.isEmpty());
    Select(form, 0, system);
    // Changing K behind the form makes the copy differ from the system record, and that difference
    // is what brings up the question.
    ExecProject(QStringLiteral("update OutsideWall_Lib set K_S = 0.3 where ID = %1").arg(copied));
    // Used up one by one: the first CopyClick below gets 2, which selects the project's record and
    // leaves the count at 1, and the second gets 1, which adds "[副本1]" with the system's K and not
    // the changed 0.3.
    Dialogs().SelectAnswers = {2, 1};
    form.CopyClick();
    EXPECT_EQ(Dialogs().Selects.size(), 1);
    EXPECT_EQ(QString::number(form.RecordId()), copied);
    EXPECT_EQ(
        ProjectColumn(QStringLiteral("select count(*) from OutsideWall_Lib where Name like '%1%'").arg(name)),
        QStringList{"1"});
    Select(form, 0, system);
    form.CopyClick();
    EXPECT_EQ(form.RecordName(), name + QStringLiteral(" [副本1]"));
    EXPECT_DOUBLE_EQ(
        ProjectValue(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(form.RecordId()))
            .toDouble(),
        k.toDouble());
    EXPECT_EQ(form.MetrailTree1->GetSelectedRecord().ID, form.RecordId());
}

// A construction's layers live in a table of their own, so copying a wall means copying those rows
// as well. The test compares the full layer list after a plain copy, a copy over an existing
// record, a copy beside it and a pick.
TEST_F(LibraryEditorForms, AConstructionCopiedIntoTheProjectTakesItsLayersAlong)
{
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    const QStringList expected = WallLayers(m_sysParam.ADOConnection2, system);
    // Several layers are demanded of the system wall; with none or one, a copy that lost or
    // doubled rows could pass unnoticed.
    ASSERT_GE(expected.size(), 3);
    auto copiedLayers = [&](int id) { return WallLayers(m_project.ProjectCon, id); };

    TLIB_OutsideWallForm form;
    form.show();
    Select(form, 0, system);
    const QString name = form.RecordName();
    QTest::mouseClick(form.CopyButton, Qt::LeftButton);
    ASSERT_EQ(form.RecordRoot(), 1);
    const int copy = form.RecordId();
    EXPECT_EQ(copiedLayers(copy), expected);

    // Copied again over the project record, and as a new record beside it: the layers are the
    // system record's, never twice.
    Dialogs().SelectAnswers = {0, 1};
    for (int answer = 0; answer < 2; ++answer) {
        // Spoils the layer names of the first copy before each round. The copy then no longer
        // equals the system record, so the question comes, and matching layers afterwards prove
        // that the rows were replaced and not left as they were.
        ExecProject(QStringLiteral("update Material_detail set Name = '旧' where StructID = %1 and Type = 0").arg(copy));
        Select(form, 0, system);
        QTest::mouseClick(form.CopyButton, Qt::LeftButton);
        // Answer 0 writes over the record, so the shown ID is still that of the first copy. Answer
        // 1 makes a new one with another ID. The comparison covers both with one line.
        EXPECT_EQ(form.RecordId() == copy, answer == 0) << answer;
        EXPECT_EQ(copiedLayers(form.RecordId()), expected) << answer;
    }

    // Picked for an element, the record goes into the project with its layers as well.
    ExecProject(QStringLiteral("delete from OutsideWall_Lib where Name like '%1%'").arg(name));
    ExecProject(QStringLiteral("delete from Material_detail"));
    TLIB_OutsideWallForm picker;
    CTarget target;
    picker.Picker = 1;
    picker.TargetFrame = &target;
    picker.show();
    Select(picker, 0, system);
    QTest::mouseClick(picker.FlatButton2, Qt::LeftButton);
    ASSERT_EQ(picker.result(), mrOk);
    EXPECT_EQ(copiedLayers(target.id), expected);
}

// Another running copy of the program keeps its confirmed edit of a system wall waiting for a reader
// (its record held while it runs): the wall copied into the project by 拷贝 or picked for an element
// with 确定 is asked about first. 取消 copies nothing, naming what waits and where; 重试 once the
// other copy wrote it copies the wall with that edit.
TEST_F(LibraryEditorForms, ACopyFromTheSystemDataTakesWhatAnotherRunningCopyKeepsWaitingThere)
{
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    const QString name = SystemValue(QStringLiteral("select Name from OutsideWall_Lib where ID = %1").arg(system));
    const QString sysData = m_sysParam.ADOConnection2.FileName();
    const QDir records(CWaitingWritesRecord::FolderIn(CProgramFolder::Path()));
    ASSERT_TRUE(QDir().mkpath(records.path()));
    const QString base = records.filePath(QStringLiteral("999999-elsewhere"));
    constexpr int kRetry = 6, kCancel = 2;
    const QString copied = QStringLiteral("select K_S from OutsideWall_Lib where Name = '%1'").arg(name);
    // The two ways by which a system wall gets into the project, as functions so that both run
    // through the same checks. Each builds its own form, which is gone again before the results
    // are read.
    const struct
    {
        const char* road;
        std::function<void()> take;
    } roads[] = {
        {"拷贝",
         [&] {
             TLIB_OutsideWallForm form;
             Click(form, 0, system);
             QTest::mouseClick(form.CopyButton, Qt::LeftButton);
         }},
        {"确定 of a pick",
         [&] {
             TLIB_OutsideWallForm picker;
             CTarget target;
             picker.Picker = 1;
             picker.TargetFrame = &target;
             Click(picker, 0, system);
             QTest::mouseClick(picker.FlatButton2, Qt::LeftButton);
         }},
    };
    int made = 0;
    for (const auto& road : roads) {
        for (const int answer : {kCancel, kRetry}) {
            SCOPED_TRACE(std::string(road.road) + (answer == kRetry ? " 重试" : " 取消"));
            ExecProject(QStringLiteral("delete from OutsideWall_Lib where Name = '%1'").arg(name));
            // A new K for each round: 1.1 and 1.2 for 拷贝, 1.3 and 1.4 for the pick. The retry
            // rounds expect 1.2 and 1.4, so a value left by an earlier round can't be mistaken for
            // this one's.
            const QString k = QStringLiteral("1.%1").arg(++made);
            CWaitingElsewhere elsewhere(base, sysData);
            // While this lock is held the other copy counts as running, so its waiting record must
            // be respected. The script below releases it once the pretended write is done.
            CFileLock& running = elsewhere.Lock();
            ASSERT_TRUE(running.IsLocked());
            Dialogs().MessageBoxes.clear();
            Dialogs().DefaultAnswer = answer;
            Dialogs().WhileShown = [&] {
                // More than one box can be shown in a round. The released lock marks the write as
                // done, so it isn't made a second time; with 取消 the function leaves at once and
                // the wait goes on.
                if (answer != kRetry || !running.IsLocked())
                    return;
                // The other copy's write lands, and its record goes.
                {
                    // The inner block closes this connection before the record file is removed and
                    // the lock released. The edit is then in the library by the time the wait is
                    // seen to be over.
                    CDbConnection copy(QStringLiteral("other_copy"));
                    copy.Open(sysData);
                    CDbQuery query(copy);
                    query.SetSQL(CSQLStatement(QStringLiteral("update OutsideWall_Lib set K_S = %1 where ID = %2").arg(k).arg(system)));
                    query.ExecSQL();
                }
                QFile::remove(base + QStringLiteral(".txt"));
                running.Unlock(true);
            };
            road.take();
            Dialogs().WhileShown = {};
            Dialogs().DefaultAnswer = 6;
            // After 取消 the record file is still there, as the script did not remove it, and it
            // would make the next round start with an extra wait. After 重试 it is gone already and
            // this does nothing.
            QFile::remove(base + QStringLiteral(".txt"));
            QStringList boxes;
            for (const auto& box : Dialogs().MessageBoxes)
                boxes << box.caption + QStringLiteral("：") + box.message;
            const std::string told = boxes.join(QLatin1Char('\n')).toStdString();
            if (answer == kRetry) {
                EXPECT_EQ(ProjectValue(copied), k) << "copied without the other copy's confirmed edit\n" << told;
                continue;
            }
            EXPECT_EQ(ProjectValue(copied), QStringLiteral("<none>")) << "copied without what waits\n" << told;
            EXPECT_TRUE(std::any_of(Dialogs().MessageBoxes.cbegin(), Dialogs().MessageBoxes.cend(), [&](const auto& box) {
                return box.caption == QStringLiteral("修改尚未写入") && box.message.contains(sysData) &&
                       box.message.contains(QStringLiteral("另一个运行中的本程序"));
            })) << "what waits in the other copy is not named\n" << told;
        }
    }
}

// The layer editor works on a stored record. Without a selected record the command answers with a
// message, and with one the form stores its boxes first and reads the record again afterwards.
TEST_F(LibraryEditorForms, LayerButtonOpensTheLayerEditorOnTheSelectedRecord)
{
    TLIB_InsideWallForm inside;
    // The button is enabled on a root too, so the command itself has to deal with the missing
    // record.
    inside.MetrailTree1->TreeView1->setCurrentItem(inside.MetrailTree1->RootItem(0));
    inside.Button8Click();
    EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("请选择一个墙体类型")});

    // What was typed is stored before the editor opens; what the editor wrote is shown after it.
    TLIB_OutsideWallForm form;
    Select(form, 1, 2);
    Box(form, "InsulationMaterials")->setText(QStringLiteral("岩棉"));
    QString opened;
    ScriptNextModal([&](QDialog& dialog) {
        opened = QString::fromLatin1(dialog.metaObject()->className()) + ':' + dialog.windowTitle();
        // Checked from inside the dialog, the one moment that shows the order: 岩棉 is already in
        // the table when the layer editor appears.
        EXPECT_EQ(ProjectValue("select InsulationMaterials from OutsideWall_Lib where ID = 2"),
                  QStringLiteral("岩棉"));
        // Stands for the K that the layer editor would have stored. After the dialog has closed,
        // the form must show 0.33; boxes still holding the old K would put it back when the record
        // is left.
        ExecProject("update OutsideWall_Lib set K_S = 0.33 where ID = 2");
        dialog.accept();
    });
    form.LayerButton->click();
    EXPECT_EQ(opened, QStringLiteral("TBaseEdit:材料编辑"));
    EXPECT_EQ(Box(form, "K_S")->text(), QStringLiteral("0.33"));
    EXPECT_EQ(Box(form, "InsulationMaterials")->text(), QStringLiteral("岩棉"));
}

// The picture is stored like a box, when the selection leaves the record. The test first puts one
// into a record that had none and then clears it again.
TEST_F(LibraryEditorForms, PictureImportedIntoARecordWithoutOneIsKept)
{
    TLIB_OutsideWallForm form;
    Select(form, 1, 1);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = m_folder.File(QStringLiteral("wall.bmp"));
    ASSERT_TRUE(image.save(file));
    Dialogs().FileAnswers = {file};
    form.EditPicture1->Button3Click();
    Select(form, 1, 2);
    // A comparison in SQLite gives 1 or 0, so "1" says that the picture has bytes. After clearing,
    // the column must be null and not an empty value, which the second query tests with "is null".
    EXPECT_EQ(ProjectColumn("select length(BMP) > 0 from OutsideWall_Lib where ID = 1"), QStringList{"1"});

    Select(form, 1, 1);
    form.EditPicture1->QINGClick();
    Select(form, 1, 2);
    EXPECT_EQ(ProjectColumn("select BMP is null from OutsideWall_Lib where ID = 1"), QStringList{"1"});
}

// The picture is a value like the others: left as shown, it keeps what another copy stored meanwhile.
TEST_F(LibraryEditorForms, APictureLeftAsShownKeepsWhatAnotherCopyWroteMeanwhile)
{
    struct SCase
    {
        const char* other; // what the other copy stores
        const char* kept;  // quote(BMP) afterwards
    };
    const SCase cases[] = {{"X'0A0B0C'", "X'0A0B0C'"}, {"null", "NULL"}};
    for (const SCase& c : cases) {
        ExecProject("update OutsideWall_Lib set BMP = X'01020304' where ID = 1");
        TLIB_OutsideWallForm form;
        Select(form, 1, 1);
        // Runs after the form has shown the four bytes. A form that wrote its shown picture back
        // on leaving would restore X'01020304' over the new value or over the null.
        ExecProject(QStringLiteral("update OutsideWall_Lib set BMP = %1 where ID = 1").arg(QString::fromLatin1(c.other)));
        Select(form, 1, 2);
        // quote() turns the bytes into hex text and a null into the word NULL, so both cases can
        // be compared as text, and a null differs from an empty picture.
        EXPECT_EQ(ProjectValue("select quote(BMP) from OutsideWall_Lib where ID = 1"), QString::fromLatin1(c.kept))
            << c.other;
    }
}

// The window, roof and inner-window forms share a base but show different columns. What matters is
// that a column without a control keeps its value, and that an empty value does not turn into 0 or
// a default merely by being shown.
TEST_F(LibraryEditorForms, GlazingColumns)
{
    ExecProject("insert into OutsideWindow_Lib (ID, Name, catergory, Inside_Sunshade, Outside_Sunshade, "
                "Glass_Revise) "
                "values (1, 'W', '窗', 0.8, 0.7, 0.9)");
    ExecProject("insert into GlassRoof_Lib (ID, Name, catergory, K_S, K_W, g) values (1, 'R', '顶', null, "
                "null, null), "
                "(2, 'S', '顶', 1, 1, 1)");
    {
        TLIB_OutsideWindowForm form;
        Add(form, QStringLiteral("新窗"), QStringLiteral("窗"));
        // A new window starts with tightness grade II, while its other lists start without a
        // choice.
        EXPECT_EQ(List(form, "ExfiltrationGrade")->currentText(), QStringLiteral("II"));
        EXPECT_EQ(List(form, "Pane")->currentIndex(), -1);
        // The list stores its text, not its position: the second entry reaches the table as 双层.
        // GlassType was left without a choice and stays null.
        List(form, "Pane")->setCurrentIndex(1);
        Select(form, 1, 1);
        EXPECT_EQ(
            ProjectValue("select Pane || '|' || ExfiltrationGrade || '|' || quote(GlassType) from OutsideWindow_Lib "
                         "where Name = '新窗'"),
            QStringLiteral("双层|II|NULL"));
        EXPECT_EQ(form.Fields->ControlOf(QStringLiteral("Inside_Sunshade")), nullptr);
        Box(form, "g")->setText(QStringLiteral("0.6"));
        // Closing with mrOk also writes the record being shown. g is stored, and the two sunshade
        // columns and Glass_Revise keep 0.8, 0.7 and 0.9.
        form.done(mrOk);
        EXPECT_EQ(ProjectValue(
                      "select g || '|' || Inside_Sunshade || '|' || Outside_Sunshade || '|' || Glass_Revise "
                      "from OutsideWindow_Lib where ID = 1"),
                  QStringLiteral("0.6|0.8|0.7|0.9"));
    }
    {
        TLIB_GlassRoofForm form;
        Select(form, 1, 1);
        // A null K is shown as an empty box, not as "0.00". That is how the form can tell an
        // absent value from a real zero when it writes.
        EXPECT_EQ(Box(form, "K_S")->text(), QString());
        // Looked at and left, the record keeps its empty values empty, not 0.
        Select(form, 1, 2);
        EXPECT_EQ(
            ProjectValue(
                "select quote(K_S) || '|' || quote(K_W) || '|' || quote(g) || '|' || quote(Pane) || '|' || "
                "quote(GlassType) || '|' || quote(FrameType) from GlassRoof_Lib where ID = 1"),
            QStringLiteral("NULL|NULL|NULL|NULL|NULL|NULL"));
    }
    // Inner windows have no g and no tightness grade, and there is no layer editor for them:
    // LayerButton is null, so code shared by the forms has to check it before use. The copy button
    // goes by another object name here.
    TLIB_InsideWindowForm inside;
    EXPECT_EQ(inside.Fields->ControlOf(QStringLiteral("g")), nullptr);
    EXPECT_EQ(inside.Fields->ControlOf(QStringLiteral("ExfiltrationGrade")), nullptr);
    EXPECT_EQ(inside.CopyButton->objectName(), QStringLiteral("Button8"));
    EXPECT_EQ(inside.LayerButton, nullptr);
}

// The ground class is stored as a number, the position in the list. That differs from the window
// lists, which store text, so a number beyond the list's end needs care of its own.
TEST_F(LibraryEditorForms, GroundClassAndBasementWallInertia)
{
    ExecProject("insert into Ground_Lib (ID, Name, catergory, GroundType) values (1, 'G', '地', 5), (2, 'H', "
                "'地', 2)");
    {
        TLIB_GroundForm form;
        Add(form, QStringLiteral("新地面"), QStringLiteral("地"));
        // A new ground floor starts with the first class, 0. The stored 5 of record 1 has no entry
        // in the list, so the list shows no choice, and index -1 must not find its way into the
        // table.
        EXPECT_EQ(List(form, "GroundType")->currentIndex(), 0);
        Select(form, 1, 1);
        EXPECT_EQ(List(form, "GroundType")->currentIndex(), -1);
        Box(form, "Deta")->setText(QStringLiteral("60"));
        Select(form, 1, 2);
        // A stored class the list does not have is kept, not replaced by -1.
        EXPECT_EQ(ProjectColumn("select GroundType || '|' || Deta from Ground_Lib order by ID"),
                  QStringList({"5|60.0", "2|0.0", "0|0.0"}));
    }
    ExecProject("insert into BasementWall_Lib (ID, Name, catergory) values (1, 'B', '墙'), (2, 'C', '墙')");
    TLIB_BasementWallForm form;
    Select(form, 1, 1);
    Box(form, "D")->setText(QStringLiteral("3.2"));
    // D is typed into the shown record and stored by the closing itself. No other record is
    // selected in between.
    form.done(mrOk);
    EXPECT_EQ(ProjectColumn("select D from BasementWall_Lib where ID = 1"), QStringList{"3.2"});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("地下室外墙"));
}

// Tests the add dialog by itself, without a library form. It stays open until both fields are
// filled, and it takes a category that is not in its list.
TEST_F(LibraryEditorForms, AddDialogWantsANameAndACategory)
{
    TAddMaterial dialog;
    dialog.CatergoryName->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    // A filled combo box may already have an entry chosen. Setting -1 makes sure that the category
    // is the field that is missing.
    dialog.CatergoryName->setCurrentIndex(-1);
    dialog.open();
    dialog.NameEdit->setText(QStringLiteral("墙"));
    dialog.BMPButton2->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("信息栏不能为空!")});
    dialog.CatergoryName->setEditText(QStringLiteral("丙"));
    dialog.BMPButton2->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.CatergoryName->currentText(), QStringLiteral("丙"));
    // The dialog is opened a second time to see that a rejection gives mrCancel and that the mrOk
    // of the first run does not stick.
    dialog.open();
    dialog.reject();
    EXPECT_EQ(dialog.result(), mrCancel);
}

// OpenLibraryEditor reads the mode from the configuration at each call, opens the matching window
// and returns the name of the chosen record, or an empty text when nothing was chosen.
TEST_F(LibraryEditorForms, LauncherChoosesTheWindowByTheConfiguration)
{
    // Writes the whole file anew. The two spellings used below lead to different windows: "new"
    // opens the manager and "New" the wall editor, so the value is told apart by case.
    auto setMode = [this](const char* mode) {
        QFile file(m_folder.File(QStringLiteral("lib/config.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[lib]\nmode=") + mode + "\n");
    };
    QString opened;
    // One script for whichever window appears: it notes the class name, selects the record where
    // there is a tree, and presses the buttons it finds. With `ok` false FlatButton2 is left
    // alone, and the launcher must then return an empty name.
    auto select = [&opened](int id, bool ok) {
        ScriptNextModal([&opened, id, ok](QDialog& dialog) {
            opened = QString::fromLatin1(dialog.metaObject()->className());
            if (auto* tree = dialog.findChild<TMetrailTree*>(QStringLiteral("MetrailTree1")))
                tree->SelectRecordById(id);
            if (auto* ok2 = dialog.findChild<TBMPButton*>(QStringLiteral("FlatButton2")); ok2 && ok)
                ok2->click();
            if (auto* manager = qobject_cast<TTLibManageForm*>(&dialog))
                manager->BMPButton1->click();
        });
    };
    setMode("new");
    select(1, true);
    EXPECT_EQ(OpenLibraryEditor(0), QString());
    EXPECT_EQ(opened, QStringLiteral("TTLibManageForm"));

    setMode("New");
    select(1, true);
    EXPECT_EQ(OpenLibraryEditor(0), QStringLiteral("A"));
    EXPECT_EQ(opened, QStringLiteral("TLIB_OutsideWallForm"));
    select(1, false);
    EXPECT_EQ(OpenLibraryEditor(0), QString());
    // A category selected: nothing chosen.
    ScriptNextModal([](QDialog& dialog) {
        auto& form = static_cast<TLIB_BaseForm&>(dialog);
        // The first child of the project root is a category. 确定 closes the window as usual, but
        // there is no record whose name could be returned.
        form.MetrailTree1->TreeView1->setCurrentItem(form.MetrailTree1->RootItem(1)->child(0));
        form.FlatButton2->click();
    });
    EXPECT_EQ(OpenLibraryEditor(0), QString());
    // The preselected record is shown; kinds without a form open nothing.
    ScriptNextModal([&opened](QDialog& dialog) { opened = static_cast<TLIB_BaseForm&>(dialog).RecordName(); });
    OpenLibraryEditor(0, 2);
    EXPECT_EQ(opened, QStringLiteral("B"));
    opened.clear();
    // The script waits for a window that must not come. The events are processed after the two
    // calls so that one opened late would still run it and set `opened`.
    select(1, true);
    EXPECT_EQ(OpenLibraryEditor(17), QString());
    EXPECT_EQ(OpenLibraryEditor(20), QString());
    QApplication::processEvents();
    EXPECT_EQ(opened, QString());
}

// An import changes records while the form has one of them in its boxes. Those boxes are out of
// date from then on, and writing them back at the next change of selection would undo the import.
TEST_F(LibraryEditorForms, ImportedValuesAreNotOverwrittenByTheBoxesShownBefore)
{
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    const QString update = QStringLiteral("update OutsideWall_Lib set K_S = %1 where ID = %2");
    CDbQuery query(m_sysParam.ADOConnection2);
    // K is 0.3 while the export is made and is then set to 0.8, so the exported file and the
    // library disagree about this one wall and the import has something to overwrite.
    query.SetSQL(CSQLStatement(update.arg(0.3).arg(system)));
    query.ExecSQL();
    {
        TExportMaterials exporter;
        exporter.SetLibraryKind(0);
        exporter.Export(m_folder.File(QStringLiteral("User/walls.wq")));
    }
    query.SetSQL(CSQLStatement(update.arg(0.8).arg(system)));
    query.ExecSQL();

    TLIB_OutsideWallForm form;
    form.show();
    Select(form, 0, system);
    // Typed and still in the box when the import starts, so three values compete for this wall:
    // 0.8 in the library, 5 in the box and 0.3 in the file. Overwriting has to end with 0.3.
    Box(form, "K_S")->setText(QStringLiteral("5"));
    Dialogs().SelectAnswers = {0}; // 覆盖已有系统材料: the record the file changes
    Import(form, m_folder.File(QStringLiteral("User/walls.wq")));
    // The record shown before is selected again and shows what the import wrote into it (it kept
    // the old record's boxes with nothing selected).
    ASSERT_NE(form.MetrailTree1->TreeView1->currentItem(), nullptr);
    EXPECT_EQ(form.RecordId(), system);
    EXPECT_EQ(Box(form, "K_S")->text(), QStringLiteral("0.30"));
    // Leaves the wall and confirms. These are the two moments at which an old box value could
    // still be written over the imported one.
    Select(form, 1, 1);
    form.done(mrOk);
    EXPECT_EQ(SystemValue(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(system)),
              QStringLiteral("0.3"));
}

// An import compares its records with the library as the file holds it, not with an edit the editor
// wrote as the selection left the record and nobody confirmed: the system wall's K (0.9 in the file)
// typed as the import file gives it (0.58) or otherwise (2.5), then 导入 of a file giving 0.58 or
// 0.9 (with the library's five other walls as they are), the question answered where it comes, then
// 取消 or 确定. The import says what it did, and the file then holds that and what was confirmed,
// nothing else; a record kept is said to hold the value typed, which 确定 keeps and 取消 gives up.
TEST_F(LibraryEditorForms, AnImportComparesWithTheFileNotWithTheEditorsUnconfirmedEdit)
{
    // With the names installed, the notices can call the record 外墙 and its field 夏季传热系数K. They are
    // set for the whole process, so the last line of this test clears them again.
    CRecordNames::Install();
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    const QString name =
        SystemValue(QStringLiteral("select Name from OutsideWall_Lib where ID = %1").arg(system));
    const QString file = m_folder.File(QStringLiteral("User/walls.wq"));
    const QString systemFile = m_sysParam.ADOConnection2.FileName();
    const auto setK = [&](const QString& k) {
        CDbQuery query(m_sysParam.ADOConnection2);
        query.SetSQL(CSQLStatement(
            QStringLiteral("update OutsideWall_Lib set K_S = %1 where ID = %2").arg(k).arg(system)));
        query.ExecSQL();
        // The copies that an earlier case made by adding are removed too. Otherwise the next one
        // would find "[副本1]" taken, and the counts in the notices would change.
        query.SetSQL(CSQLStatement("delete from OutsideWall_Lib where Name like '% [副本%]'"));
        query.ExecSQL();
    };
    // The wall's K in the file, then its copy's ("none" for no copy).
    const auto inFile = [&] {
        return ValueOnDisk(systemFile,
                           QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(system)) +
               QLatin1Char(' ') +
               ValueOnDisk(systemFile,
                           QStringLiteral(
                               "select coalesce((select K_S from OutsideWall_Lib where Name = '%1 [副本1]'), "
                               "'none')")
                               .arg(name));
    };
    constexpr int kOverwrite = 0, kAdd = 1, kKeep = 2, kNotAsked = -1;
    // Traced for typed 2.5, imported 0.58, answer kAdd: the wall holds 0.9 in the file and 2.5 in
    // the editor, and the import adds a copy with 0.58. 取消 gives up the 2.5 and leaves "0.9 0.58",
    // while 确定 keeps it and leaves "2.5 0.58". The added copy is there either way.
    const struct
    {
        const char* typed;
        const char* imported;
        int answer;
        bool ok;
        const char* told;
        const char* filed;
    } cases[] = {
        // Typed as the import file gives it, the library's file otherwise: asked.
        {"0.58", "0.58", kKeep, false, "覆盖0条，保留原有6条", "0.9 none"},
        {"0.58", "0.58", kKeep, true, "覆盖0条，保留原有6条", "0.58 none"},
        {"0.58", "0.58", kOverwrite, false, "覆盖1条，保留原有5条", "0.58 none"},
        {"0.58", "0.58", kOverwrite, true, "覆盖1条，保留原有5条", "0.58 none"},
        {"0.58", "0.58", kAdd, false, "新增1条，覆盖0条", "0.9 0.58"},
        {"0.58", "0.58", kAdd, true, "新增1条，覆盖0条", "0.58 0.58"},
        // Typed otherwise, the import file as the library's file: nothing to ask, nothing imported.
        {"2.5", "0.9", kNotAsked, false, "覆盖0条，保留原有6条", "0.9 none"},
        {"2.5", "0.9", kNotAsked, true, "覆盖0条，保留原有6条", "2.5 none"},
        // Typed otherwise, the import file otherwise too: asked.
        {"2.5", "0.58", kKeep, false, "覆盖0条，保留原有6条", "0.9 none"},
        {"2.5", "0.58", kKeep, true, "覆盖0条，保留原有6条", "2.5 none"},
        {"2.5", "0.58", kOverwrite, false, "覆盖1条，保留原有5条", "0.58 none"},
        {"2.5", "0.58", kOverwrite, true, "覆盖1条，保留原有5条", "0.58 none"},
        {"2.5", "0.58", kAdd, false, "新增1条，覆盖0条", "0.9 0.58"},
        {"2.5", "0.58", kAdd, true, "新增1条，覆盖0条", "2.5 0.58"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("typed %1, imported %2, answer %3, %4")
                         .arg(QLatin1String(c.typed), QLatin1String(c.imported))
                         .arg(c.answer)
                         .arg(c.ok ? QStringLiteral("确定") : QStringLiteral("取消"))
                         .toStdString());
        // The library is given the K meant for the import file just long enough to export it, and
        // then gets its own 0.9. That leaves the file differing from the library in this one wall,
        // or in nothing when the case imports 0.9.
        setK(QLatin1String(c.imported));
        {
            TExportMaterials exporter;
            exporter.SetLibraryKind(0);
            exporter.Export(file);
        }
        setK(QStringLiteral("0.9"));
        TLIB_OutsideWallForm form;
        form.open();
        QApplication::setActiveWindow(&form);
        Click(form, 0, system);
        Box(form, "K_S")->selectAll();
        QTest::keyClicks(Box(form, "K_S"), QLatin1String(c.typed));
        // Leaving the wall makes the form store the typed K, which the editor's own connection
        // then sees. That is the state in which an import comparing with the wrong value would go
        // astray.
        Click(form, 1, 1);
        ASSERT_EQ(SystemValue(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(system)),
                  QLatin1String(c.typed))
            << "stored while the form is open";
        Dialogs().Selects.clear();
        Dialogs().MessageBoxes.clear();
        Dialogs().SelectAnswers.clear();
        // No answer is laid down where no question should come. The number of questions is then
        // checked, so one too many and one too few are both caught.
        if (c.answer != kNotAsked)
            Dialogs().SelectAnswers = {c.answer};
        Import(form, file);
        EXPECT_EQ(Dialogs().Selects.size(), c.answer == kNotAsked ? 0 : 1);
        const QStringList told = Dialogs().MessagesOf(QStringLiteral("导入"));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.told))) << told[0].toStdString();
        // A record kept holds the value typed till 确定 or 取消, and the notice says so.
        const bool kept = c.answer == kKeep || c.answer == kNotAsked;
        EXPECT_EQ(told[0].contains(QStringLiteral("下列记录保留的是在“外墙”中修改、尚未确认的值")) &&
                      told[0].contains(QStringLiteral("外墙“%1”：夏季传热系数K 0.9 → %2").arg(name, QLatin1String(c.typed))),
                  kept)
            << told[0].toStdString();
        // Written over only by 覆盖.
        Click(form, 0, system);
        EXPECT_EQ(Box(form, "K_S")->text(),
                  QString::number(QByteArray(c.answer == kOverwrite ? c.imported : c.typed).toDouble(), 'f', 2));
        QTest::mouseClick(c.ok ? form.FlatButton2 : form.FlatButton3, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(inFile().toStdString(), std::string(c.filed));
    }
    CWaitingValues::SetNames({});
}

// A construction made with 添加 has no heat-transfer coefficient yet: left, it is kept as it is and
// the editor says so, since a room using it cannot be calculated.
TEST_F(LibraryEditorForms, AConstructionLeftWithoutCoefficientIsNamed)
{
    TLIB_OutsideWallForm form;
    Select(form, 1, 2);
    // Wall B has no winter K from the fixture. It gets one here, so that B itself gives no cause
    // for the notice that is expected for the new wall.
    Box(form, "K_W")->setText(QStringLiteral("0.6"));
    Add(form, QStringLiteral("新墙"), QStringLiteral("工程"));
    ASSERT_TRUE(form.RecordShown());
    EXPECT_EQ(Box(form, "K_S")->text(), QStringLiteral("0.00"));
    // Clears what came up while adding, so the comparison below covers just the notices given on
    // leaving the new wall.
    Dialogs().Messages.clear();
    Select(form, 1, 2);
    // The missing coefficient is a notice and not a refusal: the selection moves on to wall 2 and
    // the zeros stay stored as they are.
    EXPECT_EQ(form.RecordId(), 2);
    EXPECT_EQ(Dialogs().Messages,
              QStringList{QStringLiteral("以下构造还没有传热系数K（为0），使用它们的房间无法计算，请输入传热系数：“新墙”")});
    EXPECT_EQ(ProjectValue("select K_S || '|' || K_W from OutsideWall_Lib where Name = '新墙'"), QStringLiteral("0.0|0.0"));
}

// A number can be well formed and still be impossible for its field. It is refused when the record
// is left, in the same way as unreadable text: named by its caption, not stored, and with the
// record still shown.
TEST_F(LibraryEditorForms, ANumberOutsideItsFieldsRangeIsNamedAndNotStored)
{
    TLIB_OutsideWallForm form;
    form.show();
    QTreeWidget* tree = form.MetrailTree1->TreeView1;
    const auto click = [tree](QTreeWidgetItem* item) {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    click(Item(form, 1, 1));
    ASSERT_EQ(form.RecordId(), 1);
    // Typed as a hand types: the box takes only what reads as a number, so a number out of range
    // is what can reach it.
    const struct
    {
        const char* key;
        const char* typed;
        const char* caption;
    } cases[] = {
        {"K_S", "-5", "K(w/m^2℃)（夏季）"},
        {"K_W", "99999", "K(w/m^2℃)（冬季）"},
        {"Deta", "-240", "δ(mm):"},
        {"D", "1000000", "D:"},
    };
    for (const auto& c : cases) {
        Dialogs().MessageBoxes.clear();
        const QString stored =
            QStringLiteral("select %1 from OutsideWall_Lib where ID = 1").arg(QString::fromLatin1(c.key));
        const QString before = ProjectValue(stored);
        QLineEdit* box = Box(form, c.key);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // The box must have taken the text as typed. Otherwise the refusal below would prove
        // nothing about the range, since the text might have been stopped or cut at the keyboard.
        ASSERT_EQ(box->text(), QString::fromLatin1(c.typed));
        click(Item(form, 1, 2));
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1) << c.key;
        EXPECT_EQ(Dialogs().MessageBoxes.first().message,
                  QStringLiteral("“%1”的值不是有效的数值，请改正后再保存。").arg(QString::fromUtf8(c.caption)));
        // The click on wall 2 was undone, and the table holds what it held before the typing.
        EXPECT_EQ(form.RecordId(), 1) << c.key;
        EXPECT_EQ(ProjectValue(stored), before) << c.key;
        // Put back, the record is left.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // 1 lies inside the range of all four fields, so the record can be left now. Each case
        // puts its own field to 1, which is why the last check of the test reads 1.0 four times.
        QTest::keyClicks(box, QStringLiteral("1"));
        click(Item(form, 1, 2));
        EXPECT_EQ(form.RecordId(), 2) << c.key;
        click(Item(form, 1, 1));
    }
    EXPECT_EQ(ProjectValue("select K_S || '|' || K_W || '|' || Deta || '|' || D from OutsideWall_Lib where ID = 1"),
              QStringLiteral("1.0|1.0|1.0|1.0"));
}

// "导出" starts on the library of the selected record, and the export names the file and the number
// of records written.
TEST_F(LibraryEditorForms, ExportStartsWhereTheSelectionIsAndNamesTheFileAndTheRecords)
{
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    // The project holds the fixture's three walls, so their number is fixed. For the system
    // library -1 means that the number isn't checked against a constant, just against the notice.
    const struct
    {
        int root;
        int id;
        const char* source;
        int records;
    } cases[] = {{1, 2, "工程数据", 3}, {0, system, "系统数据", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        TLIB_OutsideWallForm form;
        form.show();
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* item = Item(form, c.root, c.id);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        ASSERT_EQ(form.RecordId(), c.id);

        const QString path = m_folder.File(QStringLiteral("User/%1.wq").arg(c.root));
        QString source;
        int records = 0;
        ScriptNextModal([&](QDialog& dialog) {
            auto& exporter = static_cast<TExportMaterials&>(dialog);
            // Read inside the script, as the export dialog exists just while it is open. The count
            // of checked records is taken before the export runs and must come back in the notice.
            source = exporter.ComboBox1->currentText();
            records = exporter.CheckedCount();
            Dialogs().FileAnswers = {path};
            QTest::mouseClick(exporter.FlatButton2, Qt::LeftButton);
        });
        Dialogs().MessageBoxes.clear();
        QTest::mouseClick(form.ExportButton, Qt::LeftButton);
        EXPECT_EQ(source, QString::fromUtf8(c.source));
        if (c.records > 0) {
            EXPECT_EQ(records, c.records);
        }
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("导出成功"));
        // Number and path are put into the expected text from this very run, so a notice with a
        // wrong count or another file name fails.
        EXPECT_EQ(Dialogs().MessageBoxes[0].message,
                  QStringLiteral("已导出%1条记录到文件%2").arg(records).arg(path));
        form.done(mrCancel);
    }
}

// 导出 writes what the library's file holds: a K typed in the editor (0.45 over the file's 0.52), the
// record left, and not confirmed is left out and named; the file imported into the system library brings 0.52 there, and
// after 取消 both libraries hold 0.52.
TEST_F(LibraryEditorForms, AnExportWritesWhatIsConfirmedAndNamesWhatIsNot)
{
    CRecordNames::Install();
    ExecProject("update OutsideWall_Lib set K_S = 0.52 where ID = 1");
    const QString path = m_folder.File(QStringLiteral("User/walls.wq"));
    TLIB_OutsideWallForm form;
    form.open();
    QApplication::setActiveWindow(&form);
    Click(form, 1, 1);
    QLineEdit* k = Box(form, "K_S");
    k->setFocus();
    QTest::keyClick(k, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(k, QStringLiteral("0.45"));
    // Leaving the wall stores 0.45 in the project through the editor, still unconfirmed. An export
    // that read the table through the same connection would pick it up.
    Click(form, 1, 2);
    ScriptNextModal([&](QDialog& dialog) {
        auto& exporter = static_cast<TExportMaterials&>(dialog);
        Dialogs().FileAnswers = {path};
        QTest::mouseClick(exporter.FlatButton2, Qt::LeftButton);
    });
    Dialogs().MessageBoxes.clear();
    QTest::mouseClick(form.ExportButton, Qt::LeftButton);
    const QStringList told = Dialogs().MessagesOf(QStringLiteral("导出成功"));
    ASSERT_EQ(told.size(), 1);
    // The notice has to do three things: count the three records, say that something in the 外墙
    // window is unconfirmed, and give the file's value and the typed one as 0.52 → 0.45.
    EXPECT_TRUE(told[0].contains(QStringLiteral("已导出3条记录")) && told[0].contains(QStringLiteral("在“外墙”中尚未确认")) &&
                told[0].contains(QStringLiteral("外墙“A”：夏季传热系数K 0.52 → 0.45")))
        << told[0].toStdString();
    EXPECT_EQ(ProjectValue("select K_S from OutsideWall_Lib where ID = 1"), QStringLiteral("0.45")) << "the edit is still the editor's";

    Dialogs().SelectAnswers = {0};
    // Importing the exported file is how its content gets checked: the K that arrives in the
    // system library is the K the export wrote. 取消 then drops the 0.45 but not the import, so both
    // libraries read 0.52.
    Import(form, path);
    QTest::mouseClick(form.FlatButton3, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    CWaitingValues::SetNames({});
    EXPECT_EQ(ProjectValue("select K_S from OutsideWall_Lib where ID = 1"), QStringLiteral("0.52"));
    EXPECT_EQ(SystemValue(QStringLiteral("select K_S from OutsideWall_Lib where Name = 'A'")), QStringLiteral("0.52"));
}

// The import goes into the system library also from the project's library editor: the title and a
// line of the dialog say so and point to "拷贝", and so does the notice of what was imported.
TEST_F(LibraryEditorForms, ImportWithAProjectOpenSaysWhereTheRecordsGoAndHowToBringThemIn)
{
    {
        TExportMaterials exporter;
        exporter.SetLibraryKind(0);
        // Chooses the project's walls as the source. The system library has none of the three, and
        // so the notice at the end counts three new records and none overwritten or kept.
        exporter.SelectSource(0);
        exporter.Export(m_folder.File(QStringLiteral("User/walls.wq")));
    }
    TLIB_OutsideWallForm form;
    form.show();
    QString title;
    bool noteShown = false;
    bool whole = false;
    QString note;
    ScriptNextModal([&](QDialog& dialog) {
        auto& guide = static_cast<TGuideMaterials&>(dialog);
        // Everything wanted from the dialog is copied into local variables here and compared after
        // the import, when the dialog is gone.
        title = guide.windowTitle();
        noteShown = guide.TargetNote->isVisible();
        note = guide.TargetNote->text();
        // At the dialog's fixed size the line and the buttons stay whole.
        whole = guide.TargetNote->sizeHint().width() <= guide.TargetNote->width();
        for (QWidget* button : {static_cast<QWidget*>(guide.FlatButton2), static_cast<QWidget*>(guide.BMPButton1)})
            whole = whole && button->height() >= button->sizeHint().height() &&
                    guide.rect().contains(QRect(button->mapTo(&guide, QPoint()), button->size()));
        Dialogs().FileAnswers = {m_folder.File(QStringLiteral("User/walls.wq"))};
        QTest::mouseClick(guide.BMPButton2, Qt::LeftButton);
        QTest::mouseClick(guide.FlatButton2, Qt::LeftButton);
    });
    Dialogs().MessageBoxes.clear();
    QTest::mouseClick(form.ImportButton, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("导入到系统库（系统数据）"));
    EXPECT_TRUE(noteShown);
    EXPECT_TRUE(whole);
    EXPECT_TRUE(note.contains(QStringLiteral("不进入当前工程")) && note.contains(QStringLiteral("“拷贝”")))
        << note.toStdString();
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("已导入3条记录到系统数据：新增3条，覆盖0条，保留原有0条。\n要在工程中使用，请在"
                             "库中选中它们，按“拷贝”复制到“工程数据”。"));
    form.done(mrCancel);

    // Without a project the system library is the only one: the dialog keeps its own title.
    m_project.ProjectCon.Close();
    TGuideMaterials guide;
    EXPECT_EQ(guide.windowTitle(), QStringLiteral("导入到系统库"));
    EXPECT_TRUE(guide.TargetNote->isHidden());
}

// What the editor told as done stands however it then closes: an import ("已导入…") and a deletion
// with the tree's Delete key or the editor's 删除 ("成功删除", as their question says). It keeps nothing
// else: an edit stored before it (written as the selection left the record) or after it is what 取消
// gives up.
TEST_F(LibraryEditorForms, AnImportOrADeletionToldAsDoneStandsHoweverTheEditorCloses)
{
    const int system = FirstSystemId(QStringLiteral("OutsideWall_Lib"));
    const QString systemK = QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(system);
    const QString setSystemK = QStringLiteral("update OutsideWall_Lib set K_S = %1 where ID = %2");
    CDbQuery query(m_sysParam.ADOConnection2);
    // 0.3 goes into the export file. Each round then sets the library to 0.8, so that importing
    // has a difference to overwrite and its lasting effect can be read as 0.3.
    query.SetSQL(CSQLStatement(setSystemK.arg(0.3).arg(system)));
    query.ExecSQL();
    const QString file = m_folder.File(QStringLiteral("User/walls.wq"));
    {
        TExportMaterials exporter;
        exporter.SetLibraryKind(0);
        exporter.Export(file);
    }
    // Each command comes with the way to run it, a piece of the text that tells it as done, and a
    // check that its effect is in the database after the form has closed.
    const struct
    {
        const char* command;
        std::function<void(TLIB_BaseForm&)> run;
        QString told;
        std::function<bool()> done;
    } commands[] = {
        {"导入",
         [this, &file](TLIB_BaseForm& form) {
             Dialogs().SelectAnswers = {0}; // 覆盖已有系统材料
             Import(form, file);
         },
         QStringLiteral("覆盖1条"),
         [this, &systemK] { return SystemValue(systemK) == QStringLiteral("0.3"); }},
        {"Delete",
         [](TLIB_BaseForm& form) {
             Select(form, 1, 2);
             QTreeWidget* tree = form.MetrailTree1->TreeView1;
             tree->setFocus();
             QTest::keyClick(tree, Qt::Key_Delete); // asked, and answered 是
         },
         QStringLiteral("成功删除"),
         [this] {
             return ProjectValue("select count(*) from OutsideWall_Lib where ID = 2") == QStringLiteral("0");
         }},
        {"删除",
         [](TLIB_BaseForm& form) {
             Click(form, 1, 2);
             QTest::mouseClick(form.Button2, Qt::LeftButton); // asked, and answered 是
         },
         QStringLiteral("成功删除"),
         [this] {
             return ProjectValue("select count(*) from OutsideWall_Lib where ID = 2") == QStringLiteral("0");
         }},
    };
    // Three ways to close without confirming. Each is combined with each command, which makes nine
    // rounds.
    const std::function<void(TLIB_BaseForm&)> closings[] = {
        [](TLIB_BaseForm& form) { QTest::mouseClick(form.FlatButton3, Qt::LeftButton); },
        [](TLIB_BaseForm& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](TLIB_BaseForm& form) { form.close(); }};
    const QString projectK = QStringLiteral("select K_S from OutsideWall_Lib where ID = 1");
    const QString editedBeforeK = QStringLiteral("select K_S from OutsideWall_Lib where ID = 3");
    for (const auto& command : commands)
        for (int closing = 0; closing < 3; ++closing) {
            SCOPED_TRACE(QStringLiteral("%1, closing %2").arg(QString::fromUtf8(command.command)).arg(closing).toStdString());
            // A round leaves its command's effect behind on purpose, so the start is set up anew:
            // the system wall's K goes back to 0.8, and wall 2, which may have been deleted, is
            // inserted again.
            query.SetSQL(CSQLStatement(setSystemK.arg(0.8).arg(system)));
            query.ExecSQL();
            ExecProject("insert or replace into OutsideWall_Lib (ID, Name, catergory, K_S, Old_ID) values "
                        "(2, 'B', '工程', 0.6, 0)");
            Dialogs().Messages.clear();
            Dialogs().MessageBoxes.clear();
            TLIB_OutsideWallForm form;
            form.open();
            QApplication::setActiveWindow(&form);
            // The first edit, 0.7 to 1.7 on wall 3, is stored before the command runs. If the
            // command confirmed everything pending along with its own work, this edit would
            // outlive the closing.
            Click(form, 1, 3);
            Box(form, "K_S")->selectAll();
            QTest::keyClicks(Box(form, "K_S"), QStringLiteral("1.7"));
            Click(form, 1, 1);
            ASSERT_EQ(ProjectValue(editedBeforeK), QStringLiteral("1.7")) << "stored while the form is open";
            command.run(form);
            // The commands tell their result in different kinds of boxes, so plain messages and
            // message boxes are gathered into one list before the text is looked for.
            QStringList told = Dialogs().Messages;
            for (const auto& box : Dialogs().MessageBoxes)
                told << box.message;
            EXPECT_TRUE(told.join('\n').contains(command.told)) << told.join('\n').toStdString();
            // The second edit, 0.5 to 1.5 on wall 1, comes after the command and is stored by
            // moving to wall 3. It shows that edits can still be given up once something has been
            // made final.
            Select(form, 1, 1);
            Box(form, "K_S")->selectAll();
            QTest::keyClicks(Box(form, "K_S"), QStringLiteral("1.5"));
            Select(form, 1, 3);
            ASSERT_EQ(ProjectValue(projectK), QStringLiteral("1.5")) << "stored while the form is open";
            closings[closing](form);
            EXPECT_FALSE(form.isVisible());
            // The three outcomes together: the command's effect stands, and both walls are back at
            // the fixture's 0.5 and 0.7.
            EXPECT_TRUE(command.done());
            EXPECT_EQ(ProjectValue(projectK), QStringLiteral("0.5")) << "the edit after it is given up";
            EXPECT_EQ(ProjectValue(editedBeforeK), QStringLiteral("0.7")) << "the edit before it is given up";
        }
}
