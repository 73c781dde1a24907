// The room-use and storey-use editor forms on the system library and a copy of the blank project:
// the name dialog, new records, edits written when the selection leaves and when the form closes,
// a box holding no number, apply to rooms, rename, delete, copy and import, and the commands offered.
#include "tests/library/forms/LibraryFormsFixture.h"

#include "library/LibrarySchema.h"
#include "library/forms/CRoomUseApplierBase.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "library/forms/TLIB_LayeredForms.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TLIB_SotoreyOccupationForm.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TNewNameForm.h"
#include "library/forms/TRoomOccupationFields.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "tests/support/ConnectionState.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TChangeNameForm.h"
#include "widgets/TControlEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace {
// Records are found by name, not by ID, so both names must stay exactly as the shipped libraries
// spell them. The same name stands under both roots of the tree: root 0 holds the system library
// and root 1 the project.
const QString kOffice = QStringLiteral("办公室");   // room use 1 in both libraries
const QString kMeeting = QStringLiteral("会议室");  // room use 3
// The whole text is compared, so the box's label with its unit and the closing request both count
// as part of what the form promises.
const QString kNoiseNotNumber = QStringLiteral("“噪音标准，dB(A)”的值不是有效的数值，请改正后再保存。");

// Stands in for whatever applies a use to rooms. The tests declare one before the form and never
// hand it over, so the form has to find it through the base class; it must outlive the click on
// the apply button.
class FakeUseApplier : public CRoomUseApplierBase
{
public:
    // Called from inside Run, so a test can read the database at the very moment the rooms would
    // take the use and tell a write made before the apply from one made after it.
    std::function<void(int)> OnRun;
    bool Run(int useId, const QStringList& fields, const QList<CLIB_RoomOccupation>&) override
    {
        UseIds << useId;
        Fields << fields;
        // An empty std::function throws when called, and some tests set no callback.
        if (OnRun)
            OnRun(useId);
        // The answer is true for each call, so these tests cover the form's path after a
        // successful apply and not the one after a refusal.
        return true;
    }
    // One entry per call in call order: an empty list shows that nothing was applied, and a list
    // holding just 3 shows that the meeting room was applied exactly once.
    QList<int> UseIds;
    QList<QStringList> Fields;
};

// The static helpers drive a form through its tree and its boxes, while Value and SystemValue read
// the two databases behind the form's back. Most tests pair the two: act on the form, then compare
// what it shows with what the table holds.
class UseEditorForms : public LibraryFormsFixture
{
protected:
    // Looks through the direct children of one root and returns the first whose text is exactly
    // the name. An unknown name is recorded as a test failure and gives null, as does a root that
    // isn't there.
    static QTreeWidgetItem* Item(TLIB_OccupationFormBase& form, int root, const QString& name)
    {
        QTreeWidgetItem* top = form.MetrailTree1->RootItem(root);
        for (int c = 0; top && c < top->childCount(); ++c)
            if (top->child(c)->text(0) == name)
                return top->child(c);
        ADD_FAILURE() << "no " << name.toStdString() << " under root " << root;
        return nullptr;
    }
    // Changes the current item in code, which works on a form that was never shown. The form
    // reacts as it does to any change of current item: it writes the record being left and may put
    // the selection back when it refuses that write.
    static void Select(TLIB_OccupationFormBase& form, int root, const QString& name)
    {
        form.MetrailTree1->TreeView1->setCurrentItem(Item(form, root, name));
    }
    // The record clicked in the shown form's tree, as a hand does.
    static void Click(TLIB_OccupationFormBase& form, int root, const QString& name)
    {
        form.show();
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* item = Item(form, root, name);
        // visualItemRect gives viewport coordinates, so an item scrolled out of sight would put
        // the click outside the viewport and select nothing.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    // Finds an edit box by its object name. EXPECT is used because a gtest ASSERT returns without
    // a value and can't stand in a function that returns a pointer.
    static TControlEdit* Box(TLIB_OccupationFormBase& form, const QString& name)
    {
        auto* box = form.findChild<TControlEdit*>(name);
        EXPECT_NE(box, nullptr) << name.toStdString();
        return box;
    }
    // Reads over the project's own connection, so it sees what a form has written before the form
    // is confirmed. The column may be any SQL expression, such as two columns joined with ||. The
    // name goes between quotes as it is, so it must hold no apostrophe, and a name with no row
    // gives an empty string.
    QString Value(const QString& table, const QString& column, const QString& name)
    {
        return ProjectColumn(QStringLiteral("select %1 from %2 where Name = '%3'").arg(column, table, name)).value(0);
    }
    // The counterpart of Value for the system library, fixed to the room-use table.
    QString SystemValue(const QString& column, const QString& name)
    {
        CDbQuery query(m_sysParam.ADOConnection2);
        query.SetSQL(CSQLStatement(QStringLiteral("select %1 from RoomOccupation where Name = ?").arg(column), {name}));
        query.Open();
        return query.Field(0).toString();
    }
    // The form's add command with the name typed into the name dialog.
    static void Add(const std::function<void()>& command, const QString& name)
    {
        // The script has to be in place before the command runs, because the command doesn't
        // return until its modal dialog closes. The cast is unchecked, so the next modal dialog
        // must be the name dialog. The name is captured by value for the later call.
        ScriptNextModal([name](QDialog& dialog) {
            auto& names = static_cast<TNewNameForm&>(dialog);
            names.NameEdit->setText(name);
            names.BMPButton2->click();
        });
        command();
    }
};
} // namespace

TEST_F(UseEditorForms, TheNameDialogRefusesOnlyAnEmptyName)
{
    struct SCase
    {
        const char* name;
        bool closes;
    };
    // A single space is accepted: the dialog tests for an empty text and doesn't trim it first.
    const SCase cases[] = {{"", false}, {" ", true}, {"新用途", true}};
    for (const SCase& c : cases) {
        Dialogs().Messages.clear();
        // A new dialog for each case, so that a result or a visible state left by one case can't
        // pass for that of the next.
        TNewNameForm dialog;
        dialog.show();
        dialog.NameEdit->setText(QString::fromUtf8(c.name));
        dialog.BMPButton2->click();
        EXPECT_EQ(dialog.isVisible(), !c.closes) << c.name;
        // Zero is the result a QDialog has before it is finished, so a refused name leaves the
        // dialog both open and undecided.
        EXPECT_EQ(dialog.result(), c.closes ? mrOk : 0) << c.name;
        EXPECT_EQ(Dialogs().Messages, c.closes ? QStringList() : QStringList({"信息栏不能为空!!!"})) << c.name;
    }
    TNewNameForm closed;
    closed.show();
    // Dismissed without a name, the dialog must answer mrCancel, as its callers compare with the
    // mr constants and not with QDialog's own codes.
    closed.reject();
    EXPECT_EQ(closed.result(), mrCancel);
}

TEST_F(UseEditorForms, ANewUseStartsAtZeroWithTheDefaultCoefficientsAndIsNotSelected)
{
    TLIB_RoomOccupationForm rooms;
    // Gives the form a current record before the add, so the checks below can show that the new
    // use doesn't take its place.
    Select(rooms, 1, kOffice);
    Add([&] { rooms.Action_newExecute(); }, QStringLiteral("新用途"));
    QTreeWidgetItem* project = rooms.MetrailTree1->RootItem(1);
    // The new use is appended as the last child of the project root, not sorted in among the
    // others.
    EXPECT_EQ(project->child(project->childCount() - 1)->text(0), QStringLiteral("新用途"));
    // The form's record and the tree's record are kept separately, so both are checked to have
    // stayed on the office.
    EXPECT_EQ(rooms.RecordName(), kOffice);
    EXPECT_EQ(rooms.MetrailTree1->GetSelectedRecord().Name, kOffice);
    // The 39 columns and the units of people, outdoor air and the equipment powers; equipment per
    // m² of floor, as the shipped uses give it.
    const QStringList keys = rooms.Fields->Keys();
    // 39 columns and 5 units: one for people, one for outdoor air and three for the equipment
    // powers.
    EXPECT_EQ(keys.size(), 44);
    for (const QString& key : keys) {
        const bool schedule = key.endsWith(QLatin1String("ScheduleName"));
        // The defaulted keys come from the form's own class, so a coefficient added there is
        // expected to start at 1 here without a change to this test.
        const bool coefficient = TRoomOccupationFields::DefaultedKeys().contains(key);
        const bool perArea = key == "ElecUnit" || key == "ElecPowerUnit" || key == "ElecHeatUnit";
        // Decided in order: a schedule name is empty, a coefficient or one of the three equipment
        // units is 1, and whatever is left is 0. ElecHeatUnit is thus 1, and PeopleDensityUnit,
        // not being in the list, is 0.
        EXPECT_EQ(Value("RoomOccupation", key, "新用途"), schedule ? "" : coefficient || perArea ? "1" : "0")
            << key.toStdString();
    }
    // A name the project library has adds nothing and says nothing.
    Add([&] { rooms.Action_newExecute(); }, kMeeting);
    // A second row under the same name would give 2 here. The name dialog itself accepts the name;
    // it is the command after it that adds nothing.
    EXPECT_EQ(ProjectColumn("select count(*) from RoomOccupation where Name = '会议室'"), QStringList({"1"}));
    EXPECT_EQ(Dialogs().Messages, QStringList());

    TLIB_SotoreyOccupationForm storeys;
    // The storey names are read from the project in ID order instead of being written out, so the
    // test doesn't depend on which storeys the blank project ships with.
    Select(storeys, 1, ProjectColumn("select Name from StoreyOccupation order by ID").value(0));
    Add([&] { storeys.Button1Click(); }, QStringLiteral("新楼层"));
    EXPECT_EQ(storeys.Fields->Keys().size(), 26);
    for (const QString& key : storeys.Fields->Keys())
        EXPECT_EQ(Value("StoreyOccupation", key, "新楼层"), "0") << key.toStdString();
}

TEST_F(UseEditorForms, EditsAreWrittenWhenTheSelectionLeavesAndOnlyOkKeepsThem)
{
    // Both values are read before any form opens, as they are what the cancelled round has to
    // bring back.
    const QString density = Value("RoomOccupation", "PeopleDensity", kOffice);
    const QString noise = Value("RoomOccupation", "Noise", kMeeting);
    // The cancelled round must come first. Were OK first, the project would already hold 0.35 and
    // 45, and the cancelled round would be compared with values no longer there.
    for (const bool ok : {false, true}) {
        TLIB_RoomOccupationForm form;
        form.open();
        Select(form, 1, kOffice);
        Box(form, "Edit_PeopleDensity")->selectAll();
        QTest::keyClicks(Box(form, "Edit_PeopleDensity"), "0.35");
        Select(form, 1, kMeeting);
        // The density is in the table as soon as the selection leaves, with the form still open.
        // That is why cancelling has to undo a write and not merely skip one.
        EXPECT_EQ(Value("RoomOccupation", "PeopleDensity", kOffice), "0.35");
        // The root keeps the meeting room remembered: 确定 writes the boxes into it.
        form.MetrailTree1->TreeView1->setCurrentItem(form.MetrailTree1->RootItem(1));
        Box(form, "Edit_Noise")->selectAll();
        QTest::keyClicks(Box(form, "Edit_Noise"), "45");
        // FlatButton2 is the room form's OK and FlatButton3 its cancel.
        QTest::mouseClick(ok ? form.FlatButton2 : form.FlatButton3, Qt::LeftButton);
        EXPECT_EQ(form.result(), ok ? mrOk : mrCancel);
        // This value was written by the change of selection and the noise below by the closing
        // button; both must share the same fate, or a cancelled form would leave half of its edits
        // behind.
        EXPECT_EQ(Value("RoomOccupation", "PeopleDensity", kOffice), ok ? "0.35" : density);
        EXPECT_EQ(Value("RoomOccupation", "Noise", kMeeting), ok ? "45" : noise);
    }
    {
        // The storey form forgets the record when the root is selected; the close box keeps nothing.
        TLIB_SotoreyOccupationForm form;
        const QString first = ProjectColumn("select Name from StoreyOccupation order by ID").value(0);
        const QString stored = Value("StoreyOccupation", "Noise", first);
        form.open();
        Select(form, 1, first);
        // The record is still selected when the form closes, so this checks that closing doesn't
        // write the boxes as OK would.
        Box(form, "Edit_Noise")->setText("55");
        form.close();
        EXPECT_EQ(Value("StoreyOccupation", "Noise", first), stored);
    }
}

TEST_F(UseEditorForms, ABoxHoldingNoNumberIsNotWrittenAndTheFormSaysWhichAndKeepsIt)
{
    const QString noise = Value("RoomOccupation", "Noise", kOffice);
    TLIB_RoomOccupationForm form;
    form.show();
    Select(form, 1, kOffice);
    // One box that can't be read beside one that can, to see that the refusal holds the record
    // back and that the good value is still there once the bad one is put right.
    Box(form, "Edit_Noise")->setText("4x");
    Box(form, "Edit_PeopleDensity")->setText("0.2");
    Select(form, 1, kMeeting);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, kNoiseNotNumber);
    EXPECT_EQ(Value("RoomOccupation", "Noise", kOffice), noise);
    // The tree had already moved to the meeting room, so the form has to put the selection back;
    // otherwise the boxes would show one use under the name of another.
    EXPECT_EQ(form.MetrailTree1->GetSelectedRecord().Name, kOffice);
    EXPECT_EQ(form.RecordName(), kOffice);
    // The text stays as typed so that it can be corrected in place.
    EXPECT_EQ(Box(form, "Edit_Noise")->text(), "4x");

    // OK goes through the same check as a change of selection: it reports once more, which makes
    // two message boxes in all, and it leaves the form open.
    form.FlatButton2->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Dialogs().MessageBoxes.size(), 2);
    Box(form, "Edit_Noise")->setText("42");
    form.FlatButton2->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(Value("RoomOccupation", "Noise", kOffice), "42");
    // The density typed before the first refusal was neither lost nor dropped; it goes in together
    // with the corrected noise.
    EXPECT_EQ(Value("RoomOccupation", "PeopleDensity", kOffice), "0.2");
}

// Another copy of the program changed the use after this editor showed it: a use only looked at
// keeps what it wrote.
TEST_F(UseEditorForms, AUseOnlyLookedAtKeepsWhatAnotherCopyWroteMeanwhile)
{
    TLIB_RoomOccupationForm rooms;
    Click(rooms, 1, kOffice);
    // Changed behind the form while its boxes still hold the old noise. Leaving the use must not
    // write those boxes, which is what would happen if the form saved without looking for edits.
    ExecProject(QStringLiteral("update RoomOccupation set Noise = 47 where Name = '%1'").arg(kOffice));
    Click(rooms, 1, kMeeting);
    EXPECT_EQ(Value("RoomOccupation", "Noise", kOffice), "47");
}

TEST_F(UseEditorForms, AFailedWriteIsReportedAndTheFormKeepsTheEditsOnShow)
{
    // The trigger makes each UPDATE of the table fail while reading goes on working, so the form
    // loads its records as usual and fails only when it writes.
    ExecProject("create trigger NoUpdate before update on RoomOccupation begin select raise(abort, '只读'); end");
    ExecProject("create trigger NoStoreyUpdate before update on StoreyOccupation begin select raise(abort, '只读'); end");
    TLIB_RoomOccupationForm rooms;
    Select(rooms, 1, kOffice);
    Box(rooms, "Edit_Noise")->setText("41");
    Select(rooms, 1, kMeeting);
    // For this cause the room form gives its fixed sentence. The storey form further down passes
    // on the database's own text instead, which is why the two are checked differently.
    EXPECT_EQ(Dialogs().Messages, QStringList({"保存发生异常，可能是格式不匹配！！！"}));
    EXPECT_EQ(rooms.RecordName(), kOffice);
    EXPECT_EQ(rooms.MetrailTree1->GetSelectedRecord().Name, kOffice);
    EXPECT_EQ(Box(rooms, "Edit_Noise")->text(), "41");

    // Cleared so that the count below covers the storey form alone.
    Dialogs().Messages.clear();
    TLIB_SotoreyOccupationForm storeys;
    const QStringList names = ProjectColumn("select Name from StoreyOccupation order by ID");
    Select(storeys, 1, names.value(0));
    Box(storeys, "Edit_Noise")->setText("41");
    Select(storeys, 1, names.value(1));
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_TRUE(Dialogs().Messages[0].contains(QStringLiteral("只读")));
    EXPECT_EQ(Box(storeys, "Edit_Noise")->text(), "41");
}

// Another program writing the project refuses the write: told with that cause, the edit kept on
// show and written once the other program is done.
TEST_F(UseEditorForms, AWriteAnotherProgramRefusesIsToldByItsCauseAndLandsLater)
{
    // With no waiting time on the project's connection, a locked file refuses the write at once
    // instead of holding the test up for the driver's timeout.
    ExecProject("PRAGMA busy_timeout = 0");
    const QString other = QStringLiteral("use_editor_other_writer");
    {
        // A second connection with its own name, since SQLite locks work between connections: a
        // transaction on the project's own connection would not stand in its way.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        db.setDatabaseName(m_project.ProjectCon.Database().databaseName());
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        // BEGIN IMMEDIATE takes the write lock at once without changing a row. Others can still
        // read, so the form can show its records and is stopped at its write.
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    TLIB_RoomOccupationForm rooms;
    Click(rooms, 1, kOffice);
    Box(rooms, "Edit_Noise")->setText("41");
    Click(rooms, 1, kMeeting);
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    // The same form that gave a fixed sentence for the trigger must name the cause when the file
    // is busy, because then trying again later does help.
    EXPECT_TRUE(Dialogs().Messages[0].contains(QStringLiteral("占用"))) << Dialogs().Messages[0].toStdString();
    EXPECT_EQ(rooms.RecordName(), kOffice);
    EXPECT_EQ(Box(rooms, "Edit_Noise")->text(), "41");

    {
        QSqlDatabase db = QSqlDatabase::database(other);
        // Frees the lock. The transaction had written nothing, so the data is the same as before
        // it.
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("ROLLBACK")));
        db.close();
    }
    // Called after the block, because Qt wants no QSqlDatabase object of that name alive when the
    // connection is removed.
    QSqlDatabase::removeDatabase(other);
    // The same click as before now succeeds, with no retyping: the edit kept in the box is what
    // gets written.
    Click(rooms, 1, kMeeting);
    EXPECT_EQ(rooms.RecordName(), kMeeting);
    EXPECT_EQ(Value("RoomOccupation", "Noise", kOffice), "41");
}

TEST_F(UseEditorForms, ApplyWritesTheShownProjectUseAndOpensTheDialogOnIt)
{
    FakeUseApplier applier;
    QString seen;
    // Reads the density inside the apply itself. Read after the click, it would not show whether
    // the edit was written before or after the rooms took the use.
    applier.OnRun = [&](int) { seen = Value("RoomOccupation", "PeopleDensity", kMeeting); };
    TLIB_RoomOccupationForm form;
    Select(form, 0, kMeeting);
    // A system use can't be applied, although the project has a use of the same name.
    EXPECT_FALSE(form.BMPButton1->isEnabled());
    // Chosen by ID, as the library command preselects a project record.
    form.MetrailTree1->SelectRecordById(3);
    EXPECT_EQ(form.RecordName(), kMeeting);
    EXPECT_TRUE(form.BMPButton1->isEnabled());
    Box(form, "Edit_PeopleDensity")->setText("0.6");
    form.BMPButton1->click();
    // The rooms are given the project record's ID, and once only.
    EXPECT_EQ(applier.UseIds, QList<int>({3}));
    EXPECT_EQ(seen, "0.6");
}

// 应用于工程 applies the use the user sees: a value another copy wrote meanwhile is not written back
// over with the one shown before; the form shows it before the rooms take it, with what was typed.
TEST_F(UseEditorForms, ApplyGivesTheRoomsTheValuesShownNotOnesAnotherCopyWroteUnseen)
{
    FakeUseApplier applier;
    QString seen, noise;
    applier.OnRun = [&](int) {
        seen = Value("RoomOccupation", "LightingPower", kMeeting);
        noise = Value("RoomOccupation", "Noise", kMeeting);
    };
    TLIB_RoomOccupationForm form;
    Click(form, 1, kMeeting);
    // The form has already loaded the meeting room, so its lighting box still shows the older
    // value when the apply starts.
    ExecProject(QStringLiteral("update RoomOccupation set LightingPower = 20 where Name = '%1'").arg(kMeeting));
    // Something typed is what sets this test apart from the next one, where nothing was typed and
    // the form asks before applying.
    Box(form, "Edit_Noise")->setText("47");
    QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    ASSERT_EQ(applier.UseIds, QList<int>({3}));
    EXPECT_EQ(seen, "20");
    EXPECT_EQ(noise, "47");
    // It isn't enough that the rooms take 20: the box has to be refreshed as well, so that the
    // form shows the use that was applied.
    EXPECT_EQ(Box(form, "Edit_LightingPower")->text(), seen) << "the rooms took a lighting standard the form does not show";
}

// 应用于工程 where nothing was typed, another copy having confirmed 照明标准 12 since the use was shown
// with 9: the use is not written back, the form names the change and shows it; Enter applies
// nothing, 继续 gives the rooms the use as the file holds it.
TEST_F(UseEditorForms, ApplyNamesWhatAnotherCopyWroteSinceAndTheRoomsTakeTheUseAsFiled)
{
    const QString caption = QStringLiteral("应用于工程");
    // The answers are the button codes for cancel and for going on. Both rounds must see the same
    // question and differ only in whether the applier is called.
    for (const int answer : {2, 6}) {
        SCOPED_TRACE(answer == 2 ? "取消 (Enter)" : "继续");
        // Set again in each round, because the round before leaves 12 in the table and the form
        // has to open on 9.
        ExecProject(QStringLiteral("update RoomOccupation set LightingPower = 9 where Name = '%1'").arg(kOffice));
        FakeUseApplier applier;
        QString seen;
        applier.OnRun = [&](int) { seen = Value("RoomOccupation", "LightingPower", kOffice); };
        TLIB_RoomOccupationForm form;
        Click(form, 1, kOffice);
        // Compared as numbers, since 9 and 9.0 are the same value but different texts.
        ASSERT_EQ(Box(form, "Edit_LightingPower")->text().toDouble(), 9.0);
        ExecProject(QStringLiteral("update RoomOccupation set LightingPower = 12 where Name = '%1'").arg(kOffice));
        Dialogs().MessageBoxes.clear();
        // Given by caption, so the answer meets this question and not some other box that might
        // come up first.
        Dialogs().AnswersByCaption[caption] = answer;
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);

        // Holds for both answers: had the form saved its boxes before applying, the table would be
        // back at 9.
        EXPECT_EQ(Value("RoomOccupation", "LightingPower", kOffice).toDouble(), 12.0) << "written back as shown";
        const QStringList asked = Dialogs().MessagesOf(caption);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().contains(QStringLiteral("办公室 › 照明标准：9 → 12"))) << asked.first().toStdString();
        // The second button is the default one, so pressing Enter without reading applies nothing.
        EXPECT_EQ(Dialogs().MessageBoxes.first().defaultButton, 2);
        // Checked after a cancel too: the form shows the 12 it has just named, whether or not the
        // rooms take it.
        EXPECT_EQ(Box(form, "Edit_LightingPower")->text().toDouble(), 12.0) << "the form shows what the rooms take";
        EXPECT_EQ(applier.UseIds, answer == 6 ? QList<int>({1}) : QList<int>());
        if (answer == 6)
            EXPECT_EQ(seen.toDouble(), 12.0);
    }
}

TEST_F(UseEditorForms, CommandsFollowTheSelectionAndTheOpenProject)
{
    TLIB_RoomOccupationForm rooms;
    // Packs the offered commands into one string, in the order new, rename, delete, copy to
    // project, import, export and finally apply, so that a failure shows the whole state at once.
    auto roomState = [&] {
        QString s;
        for (QAction* a : {rooms.Action_new, rooms.Action_rename, rooms.Action_del, rooms.Action_copytoprj,
                           rooms.Action_import, rooms.Action_export})
            s += a->isEnabled() ? '1' : '0';
        return s + (rooms.BMPButton1->isEnabled() ? '1' : '0');
    };
    // With nothing selected, just import and export are offered, as neither needs a record.
    EXPECT_EQ(roomState(), "0000110");
    Select(rooms, 1, kOffice);
    // A project use can be changed and applied but not copied into the project it is already in.
    EXPECT_EQ(roomState(), "1110111");
    Select(rooms, 0, kOffice);
    // A system use is the reverse: copying is the one command on a record that it offers.
    EXPECT_EQ(roomState(), "0001110");

    TLIB_SotoreyOccupationForm storeys;
    auto storeyState = [&] {
        QString s;
        // The first three buttons act on the project's storeys and the last one copies a system
        // storey into the project, so one group is off whenever the other is on.
        for (TBMPButton* b : {storeys.Button1, storeys.Button5, storeys.Button2, storeys.Button3})
            s += b->isEnabled() ? '1' : '0';
        return s;
    };
    const QString first = ProjectColumn("select Name from StoreyOccupation order by ID").value(0);
    Select(storeys, 1, first);
    EXPECT_EQ(storeyState(), "1110");
    Select(storeys, 0, first);
    EXPECT_EQ(storeyState(), "0001");
    storeys.MetrailTree1->TreeView1->setCurrentItem(storeys.MetrailTree1->RootItem(0));
    EXPECT_EQ(storeyState(), "0000");
    // Selecting a root makes the storey form forget its record. The room form keeps remembering
    // the last one, so code shared by the two must not take either behaviour for granted.
    EXPECT_FALSE(storeys.RecordShown());

    // Without a project nothing but import and export is offered, and the storey note is hidden.
    m_project.ProjectCon.Close();
    TLIB_RoomOccupationForm closedRooms;
    Select(closedRooms, 0, kOffice);
    EXPECT_FALSE(closedRooms.Action_copytoprj->isEnabled());
    EXPECT_FALSE(closedRooms.Action_new->isEnabled());
    TLIB_SotoreyOccupationForm closedStoreys;
    // Needed for the check of the note: isVisible is false for each child of a window that was
    // never shown, and the check would then pass for the wrong reason.
    closedStoreys.show();
    Select(closedStoreys, 0, first);
    for (TBMPButton* b : {closedStoreys.Button1, closedStoreys.Button5, closedStoreys.Button2, closedStoreys.Button3})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(closedStoreys.Label27->isVisible());
}

TEST_F(UseEditorForms, ARoomUseInUseIsRenamedButNotDeleted)
{
    // A room refers to its use by ID, held as text. This row is what makes the meeting room count
    // as in use.
    ExecProject("insert into Room (ID, RoomUse) values (100, '3')");
    TLIB_RoomOccupationForm form;
    Select(form, 1, kMeeting);
    Dialogs().MessageBoxAnswers = {6};
    form.Action_delExecute();
    EXPECT_EQ(Dialogs().Messages, QStringList({kInUse}));
    // The use must still be there under its old ID, as the new room points at it.
    EXPECT_EQ(Value("RoomOccupation", "ID", kMeeting), "3");

    // Renamed by its ID, the room still refers to it; the edits are written first.
    Box(form, "Edit_Noise")->setText("38");
    ScriptNextModal([](QDialog& dialog) {
        auto& rename = static_cast<TChangeNameForm&>(dialog);
        rename.NewName->setText(QStringLiteral("大会议室"));
        rename.BMPButton2->click();
    });
    form.Action_renameExecute();
    // Joining with || makes SQLite write the real number as text, hence 38.0, whereas reading the
    // column by itself gives 38.
    EXPECT_EQ(ProjectColumn("select Name || ' ' || Noise from RoomOccupation where ID = 3"), QStringList({"大会议室 38.0"}));
    EXPECT_EQ(form.RecordName(), QStringLiteral("大会议室"));
    EXPECT_EQ(form.MetrailTree1->GetSelectedRecord().Name, QStringLiteral("大会议室"));

    // Renamed by the tree's own command, the record keeps taking its edits.
    Dialogs().InputAnswers = {QStringLiteral("多功能会议室")};
    form.MetrailTree1->Action_ReNameExecute();
    // The form has to take over the new name from the tree, or the next write would look for a
    // record that no longer goes by the old one.
    EXPECT_EQ(form.RecordName(), QStringLiteral("多功能会议室"));
    Box(form, "Edit_Noise")->setText("39");
    Select(form, 1, kOffice);
    EXPECT_EQ(ProjectColumn("select Name || ' ' || Noise from RoomOccupation where ID = 3"), QStringList({"多功能会议室 39.0"}));
    // The check above moved the selection to the office; the refused rename below has to start
    // from the renamed use.
    Select(form, 1, QStringLiteral("多功能会议室"));

    // A name another use has is refused: the forms find records by name.
    ScriptNextModal([](QDialog& dialog) {
        auto& rename = static_cast<TChangeNameForm&>(dialog);
        rename.NewName->setText(kOffice);
        rename.BMPButton2->click();
    });
    form.Action_renameExecute();
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("重名(或为空)，请重新录入"));
    // The refused rename leaves the row under its present name; if the row had been renamed, this
    // lookup would come back empty.
    EXPECT_EQ(Value("RoomOccupation", "Name", "多功能会议室"), "多功能会议室");

    // A use nobody refers to is deleted after the question, with its item.
    const int uses = ProjectColumn("select ID from RoomOccupation").size();
    Select(form, 1, QStringLiteral("旅馆客房"));
    form.Action_delExecute();
    EXPECT_EQ(ProjectColumn("select ID from RoomOccupation").size(), uses - 1);
    EXPECT_EQ(
        Dialogs().MessageBoxes.last().message,
        QStringLiteral(
            "确实需要删除当前工程数据中的“旅馆客房”吗？\n删除立即写入工程，对话框的“取消”不会恢复它。"));
    // The tree must not go on naming the deleted use as its selected record, or a later command
    // would act on a row that is gone.
    EXPECT_NE(form.MetrailTree1->GetSelectedRecord().Name, QStringLiteral("旅馆客房"));
}

TEST_F(UseEditorForms, CopyingASystemUseCarriesTheUnsavedEditsIntoTheProject)
{
    TLIB_RoomOccupationForm form;
    // A name the project has, its use edited: asked, and overwritten, its row takes the system
    // values and the boxes.
    ExecProject("update RoomOccupation set LightingPower = 99 where Name = '会议室'");
    Select(form, 0, kMeeting);
    Box(form, "Edit_Noise")->setText("36");
    // Answers the question with its first choice, which is to overwrite.
    Dialogs().SelectAnswers = {0};
    form.Action_copytoprjExecute();
    ASSERT_EQ(Dialogs().Selects.size(), 1);
    EXPECT_EQ(Dialogs().Selects[0].title, QStringLiteral("工程中已经存在该房间用途：“会议室”"));
    EXPECT_EQ(Value("RoomOccupation", "Noise", kMeeting), "36");
    // The 99 is gone: the row takes the system's values first and the boxes on top, so the noise
    // is 36 while the lighting is the system's.
    EXPECT_EQ(Value("RoomOccupation", "LightingPower", kMeeting), SystemValue("LightingPower", kMeeting));

    // A name it lacks: a new project use, selected, with the boxes.
    ExecProject("delete from RoomOccupation where Name = '办公室'");
    Select(form, 0, kOffice);
    Box(form, "Edit_Noise")->setText("37");
    form.show();
    // No copy command is called here. OK with an edited system use on show is enough to carry it
    // into the project.
    form.FlatButton2->click();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(Value("RoomOccupation", "Noise", kOffice), "37");
    EXPECT_EQ(form.MetrailTree1->GetSelectedRecord().Root, 1);
    // The form has to hold the ID of the newly made row; with the system record's ID, later writes
    // could go to another use.
    EXPECT_EQ(QString::number(form.RecordId()), Value("RoomOccupation", "ID", kOffice));
}

TEST_F(UseEditorForms, AScheduleNameMissingFromTheListIsShownAsNoneAndKept)
{
    ExecProject("update RoomOccupation set PeopleScheduleName = '已删除的时间表' where Name = '办公室'");
    const QString light = Value("RoomOccupation", "LightScheduleName", kOffice);
    TLIB_RoomOccupationForm form;
    Select(form, 1, kOffice);
    // Both schedule panels name their list Edit_ScheduleName, so the panel has to be found first;
    // a search from the form would give whichever list comes first.
    auto* people = form.findChild<QWidget*>("PeopleSchedule")->findChild<QComboBox*>("Edit_ScheduleName");
    auto* lights = form.findChild<QWidget*>("LightSchedule")->findChild<QComboBox*>("Edit_ScheduleName");
    // Index -1 means that no entry is chosen, so the stored name is neither offered nor swapped
    // for the first one in the list.
    EXPECT_EQ(people->currentIndex(), -1);
    EXPECT_EQ(lights->currentText(), light);
    ASSERT_GT(lights->count(), 1);
    // Picks an entry that differs from the current one: the second if the first is chosen,
    // otherwise the first. The count checked above makes sure there are two.
    const QString other = lights->itemText(lights->currentIndex() == 0 ? 1 : 0);
    lights->setCurrentText(other);
    form.FlatButton2->click();
    // The record was written, since the light schedule beside it changed, and still the name that
    // isn't in the list was not replaced by an empty one.
    EXPECT_EQ(Value("RoomOccupation", "PeopleScheduleName", kOffice), "已删除的时间表");
    EXPECT_EQ(Value("RoomOccupation", "LightScheduleName", kOffice), other);
}

TEST_F(UseEditorForms, AnImportIsNotOverwrittenByTheBoxesOfTheRecordItReplaced)
{
    ExecProject("update RoomOccupation set Noise = 50 where Name = '办公室'");
    TExportMaterials exporter;
    // Kind 16 is the room uses. The test of imports and deletions at the end of the file uses 18
    // for the storey uses.
    exporter.SetLibraryKind(16);
    exporter.ComboBox1->setCurrentIndex(0);
    // Called directly because setCurrentIndex signals nothing when the index is already 0. Index 0
    // takes the project's uses, which is how the 50 set above gets into the file.
    exporter.ComboBox1Change();
    const QString file = m_folder.File("User/uses.fjyt");
    exporter.Export(file);

    TLIB_RoomOccupationForm form;
    Select(form, 0, kOffice);
    // The system's value must differ from the imported one, or the checks after the import would
    // pass without any import.
    ASSERT_NE(Box(form, "Edit_Noise")->text(), "50");
    // Every system use the project's differs from is written over.
    for (int i = 0; i < 100; ++i)
        Dialogs().SelectAnswers << 0;
    ScriptNextModal([file](QDialog& dialog) {
        auto& import = static_cast<TGuideMaterials&>(dialog);
        import.LoadFile(file);
        import.FlatButton2->click();
    });
    form.Action_importExecute();
    // The use shown before is selected again with the imported values, never the old ones.
    EXPECT_TRUE(form.RecordShown());
    ASSERT_NE(form.MetrailTree1->TreeView1->currentItem(), nullptr);
    EXPECT_EQ(form.MetrailTree1->TreeView1->currentItem()->text(0), kOffice);
    EXPECT_EQ(Box(form, "Edit_Noise")->text(), "50");
    // Rejecting is the last chance for the old boxes to be written or the import to be undone; the
    // system library must hold 50 afterwards.
    form.reject();
    EXPECT_EQ(SystemValue("Noise", kOffice), "50");
}

// Every value of a room use that has a unit shows it in a list beside it, whose choice is stored
// with the value: a use made new gives its equipment per m² of floor like every shipped one, so
// 60 W/m² typed for a kitchen is not taken as a heater of 60 W.
TEST_F(UseEditorForms, EachValueShowsItsUnitBesideItAndTheUnitChosenIsStored)
{
    // Three units are moved away from what a shipped use has, so the lists must follow the record:
    // 0 for the electronic equipment shows W, 2 for outdoor air shows m^3/h and 1 for people shows
    // m^2/人.
    ExecProject(QStringLiteral("update RoomOccupation set ElecUnit = 0, NewWindUnit = 2, PeopleDensityUnit = 1 "
                               "where Name = '会议室'"));
    TLIB_RoomOccupationForm rooms;
    rooms.show();
    Add([&] { rooms.Action_newExecute(); }, QStringLiteral("厨房"));
    const auto click = [&rooms](const QString& name) {
        QTreeWidget* tree = rooms.MetrailTree1->TreeView1;
        QTreeWidgetItem* item = Item(rooms, 1, name);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    const auto unit = [&rooms](const char* list) {
        auto* box = rooms.Fields->findChild<QComboBox*>(QString::fromLatin1(list));
        EXPECT_NE(box, nullptr) << list;
        return box ? box->currentText() : QString();
    };
    const struct
    {
        QString use;
        const char* units[5]; // people, outdoor air, electric, heating, electronic equipment
    } shown[] = {
        {kOffice, {"人/m^2", "m^3/p.h", "W/m^2", "W/m^2", "W/m^2"}},
        {kMeeting, {"m^2/人", "m^3/h", "W/m^2", "W/m^2", "W"}},
        {QStringLiteral("厨房"), {"人/m^2", "m^3/p.h", "W/m^2", "W/m^2", "W/m^2"}},
    };
    for (const auto& use : shown) {
        click(use.use);
        ASSERT_EQ(rooms.RecordName(), use.use);
        int i = 0;
        // The order of the lists matches the columns of the table above. The list for the electric
        // motors really is named ComBox0, unlike the other four.
        for (const char* list : {"ComboBox3", "ComboBox4", "ComBox0", "ComboBox1", "ComboBox2"})
            EXPECT_EQ(unit(list), QString::fromUtf8(use.units[i++])) << use.use.toStdString() << " " << list;
    }

    // 60 W/m² of electric heating in the kitchen, its motors given in W with the keys.
    TControlEdit* heating = Box(rooms, "HeatingEquipmentPower");
    QTest::mouseClick(heating, Qt::LeftButton);
    QTest::keyClicks(heating, QStringLiteral("60"));
    // The list bound to ElecPowerUnit, as the stored value checked below shows.
    auto* motorUnit = rooms.Fields->findChild<QComboBox*>(QStringLiteral("ComBox0"));
    motorUnit->setFocus();
    // One step up the list goes from W/m² to W, that is from unit 1 to unit 0.
    QTest::keyClick(motorUnit, Qt::Key_Up);
    click(kOffice);
    // The untouched unit is stored beside the typed power; 60 with unit 0 would mean 60 W for the
    // whole room.
    EXPECT_EQ(Value("RoomOccupation", "HeatingEquipmentPower || ' ' || ElecHeatUnit", "厨房"), "60.0 1");
    EXPECT_EQ(Value("RoomOccupation", "ElecPowerUnit", "厨房"), "0");

    // Per m² of floor, a power is held to what a floor can carry.
    click(QStringLiteral("厨房"));
    QTest::mouseClick(heating, Qt::LeftButton);
    // Selects the 60 already in the box, so the new digits replace it instead of being added to
    // it.
    QTest::keyClick(heating, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(heating, QStringLiteral("10000000"));
    Dialogs().MessageBoxes.clear();
    click(kOffice);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("电热设备功率的值“10000000”无效，每平方米地面不能超过10000W，请改正后再保存。"));
    EXPECT_EQ(rooms.RecordName(), QStringLiteral("厨房"));
    // The refused value left the row alone: it still holds the 60 written when the record was left
    // the first time.
    EXPECT_EQ(Value("RoomOccupation", "HeatingEquipmentPower", "厨房").toDouble(), 60);
}

// A use's equipment is held as a room that takes it is held: motors of 10,000 W/m² (motor and
// machine in the room at the 0.8 of a new motor) give 12,500 W/m² of heat, and 4,000 W/m² of motors
// (5,000 W/m² of heat) with 6,000 W/m² of electronic equipment 11,000 W/m² together: beyond the
// 10,000 W/m² a floor carries, refused when the record is left. With 5,000 they give 10,000 and are
// stored.
TEST_F(UseEditorForms, AUsesEquipmentIsHeldAsTheRoomWillHoldIt)
{
    TLIB_RoomOccupationForm rooms;
    rooms.show();
    Add([&] { rooms.Action_newExecute(); }, QStringLiteral("厨房"));
    const auto leave = [&rooms] {
        QTreeWidget* tree = rooms.MetrailTree1->TreeView1;
        QTreeWidgetItem* item = Item(rooms, 1, kOffice);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    // The click back to the new use. Adding a use doesn't select it, so the test has to go there
    // itself before it can type.
    const auto back = [&rooms] {
        QTreeWidget* tree = rooms.MetrailTree1->TreeView1;
        QTreeWidgetItem* item = Item(rooms, 1, QStringLiteral("厨房"));
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    const auto type = [&rooms](const char* box, const char* text) {
        TControlEdit* edit = Box(rooms, QString::fromLatin1(box));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    };
    struct SCase
    {
        const char* motors;
        const char* electronic;
        const char* refusal; // null: stored
    };
    // The first case breaks the limit with the motors alone, and the message names them with the
    // factor 1.25, which is 1 / 0.8. In the second each power passes by itself and the sum is
    // named instead. The third lands on the limit exactly, which is still allowed.
    const SCase cases[] = {
        {"10000", "0", "电动设备功率的值“10000”无效，电动机效率0.8，散热为安装功率的1.25倍，每平方米地面不能超过10000W"},
        {"4000", "6000", "房间用途的设备散热之和的值“11000”无效，每平方米地面不能超过10000W"},
        {"4000", "5000", nullptr},
    };
    back();
    ASSERT_EQ(rooms.RecordName(), QStringLiteral("厨房"));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.motors);
        type("ElectricEquipmentPower", c.motors);
        type("ElectronicEquipmentPower", c.electronic);
        Dialogs().MessageBoxes.clear();
        leave();
        if (c.refusal) {
            ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
            // The request to correct the value is common to both refusals, so it is added here and
            // not repeated in the table.
            EXPECT_EQ(Dialogs().MessageBoxes[0].message, QString::fromUtf8(c.refusal) + QStringLiteral("，请改正后再保存。"));
            EXPECT_EQ(rooms.RecordName(), QStringLiteral("厨房"));
            // Still the 0 of a new use. In the second case the motors' 4000 would pass by itself,
            // but a record is written as a whole or not at all.
            EXPECT_EQ(Value("RoomOccupation", "ElectricEquipmentPower", "厨房").toDouble(), 0);
        } else {
            EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
            EXPECT_EQ(Value("RoomOccupation", "ElectricEquipmentPower || ' ' || ElectronicEquipmentPower", "厨房"),
                      QStringLiteral("4000.0 5000.0"));
            // A stored record lets the selection go to the office, while a refusal keeps the form
            // on the kitchen. So only this branch has to go back before another case could type.
            back();
        }
    }
}

// A use's diners are held with its persons, as a room holds them, though this editor has no box for
// them: a restaurant's 0.7 diners a m² with 10 persons a m² are 10.7 persons on each m², more than a
// crowd packed body to body (10), refused when the record is left; with 9.3 persons they are 10 and
// the record is stored. The editor stored the 10 as it checked no diners.
TEST_F(UseEditorForms, AUsesDinersAreHeldWithItsPersonsThoughTheEditorShowsNone)
{
    TLIB_RoomOccupationForm rooms;
    rooms.show();
    Add([&] { rooms.Action_newExecute(); }, QStringLiteral("餐厅"));
    // Written straight into the table, since no box can take the diners. Unit 0 makes the density
    // persons per m², so the two figures can be added as they stand.
    ExecProject(QStringLiteral("update RoomOccupation set FoodPeopleDensity = 0.7, PeopleDensityUnit = 0 where Name = '餐厅'"));
    const auto click = [&rooms](const QString& use) {
        QTreeWidget* tree = rooms.MetrailTree1->TreeView1;
        QTreeWidgetItem* item = Item(rooms, 1, use);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    click(kOffice);
    // Selected after the update above, so that the form loads the row with its 0.7 diners.
    click(QStringLiteral("餐厅"));
    ASSERT_EQ(rooms.RecordName(), QStringLiteral("餐厅"));
    TControlEdit* people = Box(rooms, QStringLiteral("Edit_PeopleDensity"));
    // The refused density comes first: the form then stays on the restaurant, ready for the second
    // one. 9.3 + 0.7 is exactly 10, so the limit itself is allowed.
    for (const char* density : {"10", "9.3"}) {
        QTest::mouseClick(people, Qt::LeftButton);
        QTest::keyClick(people, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(people, QString::fromLatin1(density));
        Dialogs().MessageBoxes.clear();
        click(kOffice);
        if (QLatin1String(density) == QLatin1String("10")) {
            ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
            EXPECT_EQ(Dialogs().MessageBoxes[0].message,
                      QStringLiteral("就餐人数密度的值“0.7”无效，与人员密度每平方米10人合计10.7人，每平方米不能多于10人，"
                                     "请改正后再保存。"));
            EXPECT_EQ(rooms.RecordName(), QStringLiteral("餐厅"));
            // The density is refused because of a value the form doesn't show, and the row keeps
            // the 0 it was made with.
            EXPECT_EQ(Value("RoomOccupation", "PeopleDensity", "餐厅").toDouble(), 0);
        } else {
            EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
            // Reads the diners back as well: saving through a form without a box for them must not
            // reset them.
            EXPECT_EQ(Value("RoomOccupation", "PeopleDensity || ' ' || FoodPeopleDensity", "餐厅"), QStringLiteral("9.3 0.7"));
        }
    }
}

namespace {
// Clicks through the system's records and then the project's. Each click also leaves the record
// before it, so this runs the form's write-on-leave for all but the last one.
void ClickEveryRecord(TLIB_OccupationFormBase& form)
{
    QTreeWidget* tree = form.MetrailTree1->TreeView1;
    // An item under a collapsed root has no rectangle to click on.
    tree->expandAll();
    for (int root = 0; root < 2; ++root)
        for (int i = 0; i < form.MetrailTree1->RootItem(root)->childCount(); ++i) {
            QTreeWidgetItem* item = form.MetrailTree1->RootItem(root)->child(i);
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
            // Shows that the form followed the click and didn't hold the selection back. An ASSERT
            // ends this helper alone, not the test that called it.
            ASSERT_EQ(form.RecordName(), item->text(0));
        }
}
} // namespace

// Another copy of the program confirms the office use's 照明标准 12 (shown here as 9) after this editor
// showed it: a use edited here writes only what was typed, so a noise level typed leaves 12 in the
// file, told; a 照明标准 typed too is asked about first, Enter keeping 12.
TEST_F(UseEditorForms, AnEditorWritesOnlyWhatWasTypedAndKeepsAnotherCopysUseValues)
{
    const QString file = m_project.ProjectCon.FileName();
    const struct
    {
        const char* what;
        const char* lighting; // typed here; none for nothing
        bool asked;
        const char* filed; // LightingPower|Noise
    } cases[] = {
        {"噪音 typed", nullptr, false, "12.0|47.0"},
        {"照明标准 typed too, Enter", "10", true, "12.0|47.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh for each case before the form loads the use, so both start from 9 and 40
        // whatever the case before left.
        ExecProject(QStringLiteral("update RoomOccupation set LightingPower = 9, Noise = 40 where Name = '%1'").arg(kOffice));
        TLIB_RoomOccupationForm form;
        Click(form, 1, kOffice);
        {
            // A real second connection to the same file, as another copy of the program would
            // have. It goes at the end of the block, so it can't hold a lock when the form writes.
            CDbConnection other(QStringLiteral("other copy"));
            other.Open(file);
            CDbQuery query(other);
            query.SetSQL(CSQLStatement(QStringLiteral("update RoomOccupation set LightingPower = 12 where Name = '%1'").arg(kOffice)));
            query.ExecSQL();
        }
        const auto type = [&](const QString& name, const char* text) {
            TControlEdit* box = Box(form, name);
            QTest::mouseClick(box, Qt::LeftButton);
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        };
        type(QStringLiteral("Edit_Noise"), "47");
        if (c.lighting)
            type(QStringLiteral("Edit_LightingPower"), c.lighting);
        Dialogs().MessageBoxes.clear();
        Dialogs().Messages.clear();
        // Code 7 declines to overwrite. It is set in the first case too, where no question is
        // expected, and is taken out again after the click so it can't answer anything later.
        Dialogs().AnswersByCaption.insert(QStringLiteral("记录已被修改"), 7);
        Click(form, 1, kMeeting);
        Dialogs().AnswersByCaption.remove(QStringLiteral("记录已被修改"));
        // Noise is 47 in both cases: declining to overwrite the lighting gives up that one value
        // and not the rest of the record.
        EXPECT_EQ(Value(QStringLiteral("RoomOccupation"), QStringLiteral("LightingPower || '|' || Noise"), kOffice),
                  QString::fromLatin1(c.filed));
        // A notice and a question reach the tester by different ways, so both are gathered into
        // one text and the checks needn't know which one the form used.
        QStringList told = Dialogs().Messages;
        for (const auto& box : Dialogs().MessageBoxes)
            told << box.caption + QStringLiteral("：") + box.message;
        const QString all = told.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QStringLiteral("房间用途“办公室”在此窗口显示之后，文件中的值已被修改"))) << all.toStdString();
        // The question names three values, the 9 shown, the 12 in the file and the 10 typed. The
        // plain notice below has just the first two, as nothing was typed over the change.
        EXPECT_EQ(all.contains(QStringLiteral("照明标准，W/m^2：显示时为9，文件中现为12，此处输入10")), c.asked) << all.toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("照明标准，W/m^2 9 → 12")), !c.asked) << all.toStdString();
    }
}

// The shipped uses hold no winter heating humidity (NULL): looking at every use of both libraries
// and cancelling leaves every row as it was, and 应用于工程 writes the value typed and no other.
TEST_F(UseEditorForms, LookingWritesNothingAndApplyWritesOnlyTheValueTyped)
{
    CDbConnection& system = m_sysParam.ADOConnection2;
    CDbConnection& project = m_project.ProjectCon;
    // Makes sure the NULLs are there to lose: a form that turned an empty value into 0 on leaving
    // would go unnoticed if no row held one.
    ASSERT_EQ(ProjectColumn("select count(*) from RoomOccupation where WinterHeatingRH is null"),
              ProjectColumn("select count(*) from RoomOccupation"));
    for (const QString& table : {QStringLiteral("RoomOccupation"), QStringLiteral("StoreyOccupation")}) {
        // The rows are taken with the type of each value, so a NULL that became 0, or a number
        // that became text, shows up as a difference.
        const QString systemRows = TypedRows(system, table);
        const QString projectRows = TypedRows(project, table);
        std::unique_ptr<TLIB_OccupationFormBase> form;
        if (table == QLatin1String("RoomOccupation"))
            form = std::make_unique<TLIB_RoomOccupationForm>();
        else
            form = std::make_unique<TLIB_SotoreyOccupationForm>();
        form->show();
        ClickEveryRecord(*form);
        TBMPButton* cancel = nullptr;
        // Found by its caption because the two editors give their cancel button different member
        // names.
        for (TBMPButton* button : form->findChildren<TBMPButton*>())
            if (button->Caption() == QStringLiteral("取消"))
                cancel = button;
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
        EXPECT_EQ(form->result(), mrCancel);
        EXPECT_EQ(TypedRows(system, table).toStdString(), systemRows.toStdString());
        EXPECT_EQ(TypedRows(project, table).toStdString(), projectRows.toStdString());
    }

    FakeUseApplier applier;
    const QStringList before = TypedRows(project, QStringLiteral("RoomOccupation")).split(QLatin1Char('\n'));
    TLIB_RoomOccupationForm form;
    form.show();
    // Visits each use before the edit, so that any value written merely by looking would show up
    // beside the typed one.
    ClickEveryRecord(form);
    QTreeWidgetItem* meeting = Item(form, 1, kMeeting);
    QTest::mouseClick(form.MetrailTree1->TreeView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form.MetrailTree1->TreeView1->visualItemRect(meeting).center());
    TControlEdit* noise = Box(form, "Edit_Noise");
    QTest::mouseClick(noise, Qt::LeftButton);
    noise->selectAll();
    QTest::keyClicks(noise, QStringLiteral("47"));
    QTest::mouseClick(form.BMPButton1, Qt::LeftButton, Qt::NoModifier, form.BMPButton1->rect().center());
    EXPECT_EQ(applier.UseIds, QList<int>({3}));
    const QStringList after = TypedRows(project, QStringLiteral("RoomOccupation")).split(QLatin1Char('\n'));
    // Rows are compared by position, which makes sense only if none was added or removed.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            EXPECT_TRUE(after[i].contains(QStringLiteral("|Name=QString:会议室|"))) << after[i].toStdString();
            const QStringList a = before[i].split(QLatin1Char('|'));
            const QStringList b = after[i].split(QLatin1Char('|'));
            QStringList changed;
            for (int f = 0; f < a.size(); ++f)
                if (a[f] != b.value(f))
                    changed << b.value(f);
            // Lists each field that differs, so a second field written along with the noise would
            // appear here and fail the test.
            EXPECT_EQ(changed.join(QLatin1Char(',')).toStdString(), "Noise=double:47");
        }
}

// A record clicked in an editor leaves the window as it was: its buttons stay under the mouse, so
// that a click meant for "取消" never lands on "确定".
TEST_F(UseEditorForms, TheEditorsKeepTheirSizeWhenARecordIsClicked)
{
    // Takes the size once the window is on the screen and then clicks up to four records,
    // comparing the size after each click.
    const auto check = [](QDialog& form, QTreeWidget* tree) {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Lets pending layout work finish; otherwise a late first layout would look like a change
        // of size caused by a click.
        QApplication::processEvents();
        const QSize opened = form.size();
        int clicked = 0;
        for (QTreeWidgetItemIterator it(tree); *it && clicked < 4; ++it) {
            // Skips groups and the roots. A root with no children has to be excluded by its lack
            // of a parent, since it looks like a record otherwise.
            if ((*it)->childCount() > 0 || !(*it)->parent())
                continue;
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
            QApplication::processEvents();
            EXPECT_EQ(form.size(), opened) << (*it)->text(0).toStdString();
            ++clicked;
        }
        // Without this, a tree with no records would pass without a single click.
        EXPECT_GT(clicked, 0);
        form.hide();
    };
    {
        TLIB_RoomOccupationForm rooms;
        check(rooms, rooms.MetrailTree1->TreeView1);
    }
    {
        TLIB_SotoreyOccupationForm storeys;
        check(storeys, storeys.MetrailTree1->TreeView1);
    }
    {
        TLIB_OutsideWallForm walls;
        // The wall tree is opened up first so that its records can be clicked.
        walls.MetrailTree1->TreeView1->expandAll();
        check(walls, walls.MetrailTree1->TreeView1);
    }
}

// An import told as done ("已导入…") stands however the room-use or storey-use editor then closes, and
// so does a deletion with the tree's Delete key or the editor's 删除 ("成功删除"). Each keeps nothing else: a
// use's value typed before it and written as the selection left the use is what the editor's exit gives up.
TEST_F(UseEditorForms, AnImportOrADeletionToldAsDoneStandsAloneHoweverTheEditorCloses)
{
    // What differs between the two editors: table, library kind, how the form is made, and which
    // widgets import and cancel. Everything below runs on these alone.
    struct SEditor
    {
        QString table;
        int kind;
        std::function<std::unique_ptr<TLIB_OccupationFormBase>()> make;
        std::function<void(TLIB_OccupationFormBase&)> import;
        std::function<TBMPButton*(TLIB_OccupationFormBase&)> cancel;
    };
    const SEditor editors[] = {
        {QStringLiteral("RoomOccupation"), 16, [] { return std::make_unique<TLIB_RoomOccupationForm>(); },
         [](TLIB_OccupationFormBase& form) {
             auto& rooms = static_cast<TLIB_RoomOccupationForm&>(form);
             QTest::mouseClick(rooms.ToolBar1->widgetForAction(rooms.Action_import), Qt::LeftButton);
         },
         [](TLIB_OccupationFormBase& form) { return static_cast<TLIB_RoomOccupationForm&>(form).FlatButton3; }},
        {QStringLiteral("StoreyOccupation"), 18, [] { return std::make_unique<TLIB_SotoreyOccupationForm>(); },
         [](TLIB_OccupationFormBase& form) {
             QTest::mouseClick(static_cast<TLIB_SotoreyOccupationForm&>(form).BtnGuide, Qt::LeftButton);
         },
         [](TLIB_OccupationFormBase& form) { return static_cast<TLIB_SotoreyOccupationForm&>(form).BMPButton1; }},
    };
    // The three ways out that keep nothing: the cancel button, the Escape key and closing the
    // window.
    const std::function<void(TLIB_OccupationFormBase&, TBMPButton*)> closings[] = {
        [](TLIB_OccupationFormBase&, TBMPButton* cancel) { QTest::mouseClick(cancel, Qt::LeftButton); },
        [](TLIB_OccupationFormBase& form, TBMPButton*) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](TLIB_OccupationFormBase& form, TBMPButton*) { form.close(); }};
    CDbQuery system(m_sysParam.ADOConnection2);
    for (const SEditor& editor : editors) {
        // The table name is filled in here, before the text is joined to the statements below, so
        // their own placeholders are the only ones left for later.
        const QString first = QStringLiteral("(select min(ID) from %1)").arg(editor.table);
        const QString setNoise = QStringLiteral("update %1 set Noise = %2 where ID = ") + first;
        const QString noise = QStringLiteral("select Noise from %1 where ID = ").arg(editor.table) + first;
        // The file holds the system's first use at 50 dB(A); the system then holds it at 40.
        system.SetSQL(CSQLStatement(setNoise.arg(editor.table).arg(50)));
        system.ExecSQL();
        const QString file =
            m_folder.File(QStringLiteral("User/uses") + LibFileExt(LibIndexOfKind(editor.kind)));
        {
            TExportMaterials exporter;
            exporter.SetLibraryKind(editor.kind);
            exporter.Export(file);
        }
        const QStringList projectUses = ProjectColumn(QStringLiteral("select Name from %1 order by ID").arg(editor.table));
        ASSERT_GE(projectUses.size(), 2);
        const QString edited = projectUses[0];
        // The value the project must return to in each round, read before any form has touched it.
        const QString editedNoise = Value(editor.table, "Noise", edited);
        struct SCommand
        {
            const char* name;
            std::function<void(TLIB_OccupationFormBase&)> run;
            std::function<bool()> done;
        };
        // The system's first use as another program reads it in the file.
        const auto inFile = [&] { return OnDisk(m_sysParam.ADOConnection2.FileName(), noise); };
        std::vector<SCommand> commands = {
            {"导入",
             [&](TLIB_OccupationFormBase& form) {
                 Dialogs().SelectAnswers = {0}; // 覆盖已有系统…
                 ScriptNextModal([this, &file](QDialog& dialog) {
                     auto& guide = static_cast<TGuideMaterials&>(dialog);
                     // The first button opens the file dialog, which takes this answer; the second
                     // carries out the import.
                     Dialogs().FileAnswers = {file};
                     QTest::mouseClick(guide.BMPButton2, Qt::LeftButton);
                     QTest::mouseClick(guide.FlatButton2, Qt::LeftButton);
                 });
                 QString inFileWhenTold;
                 // Runs while a message box is up and notes what the file holds at that moment.
                 // The caption check keeps other boxes from overwriting the note.
                 Dialogs().WhileShown = [&] {
                     if (Dialogs().MessageBoxes.last().caption == QStringLiteral("导入"))
                         inFileWhenTold = inFile();
                 };
                 editor.import(form);
                 // Taken away at once, because it refers to a local variable that ends with this
                 // function.
                 Dialogs().WhileShown = {};
                 ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
                 EXPECT_TRUE(Dialogs().MessageBoxes.last().message.contains(QStringLiteral("覆盖1条")))
                     << Dialogs().MessageBoxes.last().message.toStdString();
                 EXPECT_EQ(inFileWhenTold, QStringLiteral("50")) << "told once it reached the file";
             },
             [&] {
                 system.SetSQL(CSQLStatement(noise));
                 system.Open();
                 const bool imported = system.Field(0).toString() == QStringLiteral("50");
                 // Closes the result so that the shared query doesn't keep reading the system
                 // library while the next round writes to it.
                 system.Close();
                 return imported;
             }}};
        // Deletion is tried with the room editor alone, since the use being deleted is a room use.
        // That gives three commands for the rooms and one for the storeys, each with all three
        // closings: 9 rounds and 3.
        if (editor.kind == 16)
            commands.push_back(
                {"删除",
                 [this](TLIB_OccupationFormBase& form) {
                     auto& rooms = static_cast<TLIB_RoomOccupationForm&>(form);
                     Click(form, 1, QStringLiteral("旅馆客房"));
                     Dialogs().MessageBoxAnswers = {6};
                     QTest::mouseClick(rooms.ToolBar1->widgetForAction(rooms.Action_del), Qt::LeftButton);
                     EXPECT_TRUE(Dialogs().Messages.contains(QStringLiteral("成功删除")))
                         << Dialogs().Messages.join('\n').toStdString();
                 },
                 [this] {
                     return ProjectColumn("select count(*) from RoomOccupation where Name = '旅馆客房'") ==
                            QStringList{QStringLiteral("0")};
                 }});
        if (editor.kind == 16)
            commands.push_back({"Delete",
                                [this](TLIB_OccupationFormBase& form) {
                                    Click(form, 1, QStringLiteral("旅馆客房"));
                                    QTreeWidget* tree = form.MetrailTree1->TreeView1;
                                    // The Delete key goes to the widget that has the focus, and
                                    // the tree must have it for its own command to run.
                                    tree->setFocus();
                                    Dialogs().MessageBoxAnswers = {6};
                                    QTest::keyClick(tree, Qt::Key_Delete);
                                    EXPECT_TRUE(Dialogs().Messages.contains(QStringLiteral("成功删除"))) << Dialogs().Messages.join('\n').toStdString();
                                },
                                [this] { return ProjectColumn("select count(*) from RoomOccupation where Name = '旅馆客房'") ==
                                                QStringList{QStringLiteral("0")}; }});
        for (const SCommand& command : commands)
            for (int closing = 0; closing < 3; ++closing) {
                SCOPED_TRACE(QStringLiteral("%1, %2, closing %3")
                                 .arg(editor.table, QString::fromUtf8(command.name))
                                 .arg(closing)
                                 .toStdString());
                system.SetSQL(CSQLStatement(setNoise.arg(editor.table).arg(40)));
                system.ExecSQL();
                // Puts back the use that a deletion round removed; where the row is still there,
                // the insert is ignored. Without it, the second deletion round would find nothing
                // to click.
                ExecProject(QStringLiteral("insert or ignore into RoomOccupation (ID, Name) values (4, '旅馆客房')"));
                Dialogs().MessageBoxes.clear();
                Dialogs().Messages.clear();
                std::unique_ptr<TLIB_OccupationFormBase> form = editor.make();
                form->open();
                // Keyboard input and focus go to the active window, which the Escape and Delete
                // rounds depend on.
                QApplication::setActiveWindow(form.get());
                Click(*form, 1, edited);
                Box(*form, "Edit_Noise")->selectAll();
                QTest::keyClicks(Box(*form, "Edit_Noise"), QStringLiteral("77"));
                Click(*form, 1, projectUses[1]);
                // Makes sure the edit really was written before the command runs; otherwise its
                // absence at the end would prove nothing.
                ASSERT_EQ(Value(editor.table, "Noise", edited), QStringLiteral("77")) << "stored while the form is open";
                command.run(*form);
                closings[closing](*form, editor.cancel(*form));
                EXPECT_FALSE(form->isVisible());
                // Checked after the form has closed: the import or deletion must have been
                // committed apart from the edits that closing undoes.
                EXPECT_TRUE(command.done());
                // The other half of the rule: the command must not commit the earlier edit along
                // with itself, so the noise goes from 77 back to what it was.
                EXPECT_EQ(Value(editor.table, "Noise", edited), editedNoise) << "the edit before it is given up";
            }
    }
}
