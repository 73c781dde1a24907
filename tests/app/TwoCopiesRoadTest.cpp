// Two running copies of the program on one project: this copy (the window) and another, which
// writes the project's files through its own connection as that copy confirms its edits. Opening a
// project the other has open says so and leaves the choice; a page, 工程概况, 保存 and 退出 write only
// what was typed here, what the other wrote staying or, where both changed a value, asked about with
// Enter keeping the other's; the scheme file and the CAD model are written only when edited here.
#include "tests/app/DemoWindowFixture.h"

#include "app/TOpenProject.h"
#include "bulk/TBatchRoom.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/model/CADInfoFile.h"
#include "cad/model/CCADInfo.h"
#include "calc/forms/TLoadCalculationForm.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "app/TProjectInfoFields.h"
#include "app/TProjectSurveyForm.h"
#include "calc/CRunTimeMgr.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CTreeView2DB.h"
#include "pages/TRoomForm.h"
#include "pages/TStoreyForm.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/CProjectHeldElsewhere.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/ChooseInList.h"
#include "tests/support/ValueOnDisk.h"
#include "widgets/CBulkTree.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QCryptographicHash>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kKeep = 2;
constexpr int kWrite = 6;
const QString kOffice = QStringLiteral("办公室101");

// A number typed over a box's text, as a hand does; Chinese through the input method, as it comes.
void Type(QLineEdit* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    if (text.toLatin1() == text.toUtf8()) {
        QTest::keyClicks(box, text);
        return;
    }
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(box, &typed);
}

QByteArray Digest(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

class TwoCopies : public DemoWindowFixture
{
protected:
    void SetUp() override
    {
        Office = true;
        DemoWindowFixture::SetUp();
    }

    // The other copy confirms its edits: each statement written through a connection of its own.
    void WrittenElsewhere(const QStringList& statements) const
    {
        const QString name = QStringLiteral("other_running_copy");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(m_projectPath);
            ASSERT_TRUE(other.open());
            for (const QString& statement : statements) {
                QSqlQuery query(other);
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            }
            other.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    QString Room(const QString& column) const
    {
        return ValueOnDisk(m_projectPath, QStringLiteral("select %1 from Room where Name = '%2'").arg(column, kOffice));
    }
    QString Lamp() const
    {
        return ValueOnDisk(m_projectPath,
                           QStringLiteral("select LampPower from Lighting where parent_id = (select ID from Room where Name = '%1')")
                               .arg(kOffice));
    }
    // A copies 照明标准 12 into 办公室101, its lamp following: 12 W/m² of 36 m².
    void OtherTypesTheLightingStandard() const
    {
        WrittenElsewhere({QStringLiteral("update Room set LightingPower = 12 where Name = '%1'").arg(kOffice),
                          QStringLiteral("update Lighting set LampPower = 432 where parent_id = (select ID from Room where Name = '%1')")
                              .arg(kOffice)});
    }
    // A's scheme file, as A's program writes it: one scheme of its own, "A的方案".
    void OtherWritesItsSchemes() const
    {
        CRunTimeMgr& manager = CRunTimeMgr::Current();
        auto theirs = std::make_unique<RunTimeSys>();
        theirs->Name = QStringLiteral("A的方案");
        ASSERT_TRUE(manager.AddScheme(theirs->Name, theirs));
        QFile out(CProjectData::RunFileName(m_projectPath));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(manager.SchemeFileBytes());
        manager.DeleteScheme(QStringLiteral("A的方案"));
    }
    TRoomForm* OfficePage()
    {
        m_user->ClickItem(Item(3, kOffice));
        return qobject_cast<TRoomForm*>(m_window->OpenPage());
    }
    QStringList Asked(const QString& caption) const { return m_dialogs->MessagesOf(caption); }
    // The project's cooling as 最大负荷 prints it; NaN where the run was refused.
    double Cooling()
    {
        return Load(MaximumLoads(CTreeView2DB::Current().Root().TreeItem(), false), QStringLiteral("总冷负荷(全热):"));
    }
    // 办公室101's page looked at, then 会议室102's: the program holds the office's elements as read.
    void LookAtTheOffice()
    {
        ASSERT_NE(OfficePage(), nullptr);
        m_user->ClickItem(Item(3, QStringLiteral("会议室102")));
    }
    QString Warnings() const { return CSysOutputManage::Instance().Lines(SysOutputWarning).join(QLatin1Char('\n')); }
};

// The other copy opened the project first and holds it open; one killed leaves its lock file, held by
// no one.
TEST_F(TwoCopies, OpeningAProjectAnotherCopyHasOpenSaysSoAndLeavesTheChoice)
{
    const QString other = m_folder.File(QStringLiteral("User/pB.VLZ"));
    ASSERT_TRUE(QFile::copy(m_projectPath, other));
    TOpenProject::RememberRecent(other);
    const auto open = [&] {
        CModalSteps steps;
        steps.On<TOpenProject>([&](TOpenProject& dialog) {
            CRejectAtEnd close(dialog);
            ChooseInList(dialog.ComboBox1, other);
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OpenProject")));
        EXPECT_EQ(steps.Pending(), 0);
    };
    const QString caption = QStringLiteral("工程已在别处打开");
    auto held = std::make_unique<CProjectHeldElsewhere>(other);
    ASSERT_TRUE(held->Held());
    struct SCase
    {
        const char* Name;
        int Answer;
        bool Opens;
    };
    for (const SCase& c : {SCase{"不打开 (Enter)", kKeep, false}, SCase{"打开", kWrite, true}}) {
        SCOPED_TRACE(c.Name);
        if (CSystemGlobalData::Current().ProjectFilePath() != m_projectPath)
            CSystemGlobalData::Current().OpenProject(m_projectPath);
        m_dialogs->MessageBoxes.clear();
        m_dialogs->AnswersByCaption[caption] = c.Answer;
        open();
        ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1) << "nothing else is told";
        const auto& box = m_dialogs->MessageBoxes.first();
        EXPECT_EQ(box.caption, caption);
        EXPECT_TRUE(box.message.contains(other) && box.message.contains(QStringLiteral("另一个运行中的本程序")))
            << box.message.toStdString();
        EXPECT_EQ(box.defaultButton, 2) << "Enter opens it";
        EXPECT_EQ(CSystemGlobalData::Current().ProjectFilePath(), c.Opens ? other : m_projectPath);
        EXPECT_TRUE(m_user->RecentProjects().contains(other)) << "left the list of projects";
    }

    CSystemGlobalData::Current().OpenProject(m_projectPath);
    held.reset();
    m_dialogs->MessageBoxes.clear();
    open();
    EXPECT_TRUE(Asked(caption).isEmpty()) << "a copy that ended keeps it open elsewhere";
    EXPECT_EQ(CSystemGlobalData::Current().ProjectFilePath(), other);
}

// The case: A types 照明标准 12 (its lamp 432 W), B's page still shows 9 and B types 人员密度
// 0.2: the row keeps A's value beside B's, the page shows it and the message panel names it.
TEST_F(TwoCopies, APageWritesOnlyWhatWasTypedInIt)
{
    TRoomForm* page = OfficePage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Edit_LightingPower->text().toDouble(), 9.0);
    OtherTypesTheLightingStandard();
    Type(page->Edit_PeopleDensity, QStringLiteral("0.2"));
    m_user->ClickItem(Item(3, QStringLiteral("会议室102")));

    EXPECT_EQ(Room(QStringLiteral("LightingPower")), QStringLiteral("12"));
    EXPECT_EQ(Lamp(), QStringLiteral("432"));
    EXPECT_EQ(Room(QStringLiteral("PeopleDensity")), QStringLiteral("0.2"));
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty()) << "nothing is written over: nothing to ask";
    EXPECT_TRUE(Warnings().contains(QStringLiteral("办公室101 › 照明标准：9 → 12"))) << Warnings().toStdString();
    page = OfficePage();
    EXPECT_EQ(page->Edit_LightingPower->text().toDouble(), 12.0);
}

// Both copies typed 照明标准, A 12 and B 10 (B also 人员密度 0.2): B is asked, naming both; Enter keeps
// A's value and its lamp, B's other value is written; 写入 writes B's and the lamp follows it (10 W/m²).
TEST_F(TwoCopies, AValueBothTypedIsAskedAboutAndEnterKeepsTheOthers)
{
    struct SCase
    {
        const char* Name;
        int Answer;
        const char* Standard;
        const char* Lamp;
    };
    for (const SCase& c : {SCase{"保留 (Enter)", kKeep, "12", "432"}, SCase{"写入", kWrite, "10", "360"}}) {
        SCOPED_TRACE(c.Name);
        WrittenElsewhere({QStringLiteral("update Room set LightingPower = 9, PeopleDensity = 0.1 where Name = '%1'").arg(kOffice),
                          QStringLiteral("update Lighting set LampPower = 324 where parent_id = (select ID from Room where Name = '%1')")
                              .arg(kOffice)});
        CSystemGlobalData::Current().OpenProject(m_projectPath);
        m_user->ShowEveryRow();
        TRoomForm* page = OfficePage();
        ASSERT_NE(page, nullptr);
        OtherTypesTheLightingStandard();
        m_dialogs->MessageBoxes.clear();
        m_dialogs->AnswersByCaption[QStringLiteral("数据已在别处修改")] = c.Answer;
        Type(page->Edit_LightingPower, QStringLiteral("10"));
        Type(page->Edit_PeopleDensity, QStringLiteral("0.2"));
        m_user->ClickItem(Item(3, QStringLiteral("会议室102")));

        const QStringList asked = Asked(QStringLiteral("数据已在别处修改"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().contains(QStringLiteral("办公室101 › 照明标准：显示时为 9，文件中已改为 12，这里改为 10")))
            << asked.first().toStdString();
        EXPECT_EQ(m_dialogs->MessageBoxes.first().defaultButton, 2);
        EXPECT_EQ(Room(QStringLiteral("LightingPower")), QString::fromUtf8(c.Standard));
        EXPECT_EQ(Lamp(), QString::fromUtf8(c.Lamp));
        EXPECT_EQ(Room(QStringLiteral("PeopleDensity")), QStringLiteral("0.2"));
    }
}

// B opened the demo, 办公室101's page on show; A then typed its 照明标准 12, gave 工程概况 › 校对人 李工,
// made its schemes and traced in its CAD model; B, where nothing was typed, 保存 and 退出: what A
// wrote stays, every file of it.
TEST_F(TwoCopies, ACopyWhereNothingWasTypedWritesNothing)
{
    const QString schemes = CProjectData::RunFileName(m_projectPath);
    const QString model = CSystemGlobalData::CadFileName(m_projectPath);
    ASSERT_FALSE(QFile::exists(model)) << "the demonstration was traced: A's tracing is its first";
    ASSERT_NE(OfficePage(), nullptr);
    OtherTypesTheLightingStandard();
    WrittenElsewhere({QStringLiteral("update ProjectParameter set Checker = '李工'")});
    {
        QFile out(schemes);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("\x01\x00\x00\x00", 4) + QByteArray("A的运行方案"));
        QFile traced(model);
        ASSERT_TRUE(traced.open(QIODevice::WriteOnly));
        traced.write("A的CAD模型");
    }
    const QByteArray schemesBefore = Digest(schemes);
    const QByteArray modelBefore = Digest(model);

    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Save")));
    EXPECT_EQ(CSystemGlobalData::Current().ProjectData().Checker, QStringLiteral("李工")) << "taken once read";
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Exit")));

    EXPECT_EQ(ValueOnDisk(m_projectPath, QStringLiteral("select Checker from ProjectParameter")), QStringLiteral("李工"));
    EXPECT_EQ(Room(QStringLiteral("LightingPower")), QStringLiteral("12"));
    EXPECT_EQ(Lamp(), QStringLiteral("432"));
    EXPECT_EQ(Digest(schemes), schemesBefore) << "the scheme file written over";
    EXPECT_EQ(Digest(model), modelBefore) << "the CAD model written over";
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}

// 工程概况 writes what was typed in it: 计算人 typed here beside A's 校对人; a 校对人 typed here too,
// other than A's, is asked about, Enter keeping A's.
TEST_F(TwoCopies, TheProjectSummaryWritesWhatWasTypedInIt)
{
    WrittenElsewhere({QStringLiteral("update ProjectParameter set Checker = '李工'")});
    const auto summary = [&](const QString& designer, const QString& checker) {
        CModalSteps steps;
        steps.On<TProjectSurveyForm>([&](TProjectSurveyForm& form) {
            CRejectAtEnd close(form);
            Type(form.Fields->Edits[3], designer);
            if (!checker.isEmpty())
                Type(form.Fields->Edits[4], checker);
            QTest::mouseClick(form.Button2, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_ProjectSummary")));
        EXPECT_EQ(steps.Pending(), 0);
    };
    const QString caption = QStringLiteral("工程参数已在别处修改");
    summary(QStringLiteral("张工"), QString());
    EXPECT_EQ(ValueOnDisk(m_projectPath, QStringLiteral("select Designer || '|' || Checker from ProjectParameter")),
              QStringLiteral("张工|李工"));
    EXPECT_TRUE(Asked(caption).isEmpty());

    WrittenElsewhere({QStringLiteral("update ProjectParameter set Checker = '赵工'")});
    m_dialogs->AnswersByCaption[caption] = kKeep;
    summary(QStringLiteral("张工"), QStringLiteral("王工"));
    ASSERT_EQ(Asked(caption).size(), 1);
    EXPECT_TRUE(Asked(caption).first().contains(QStringLiteral("工程概况 › 校对人：文件中为 赵工，这里改为 王工")))
        << Asked(caption).first().toStdString();
    EXPECT_EQ(ValueOnDisk(m_projectPath, QStringLiteral("select Checker from ProjectParameter")), QStringLiteral("赵工"));
    EXPECT_EQ(CSystemGlobalData::Current().ProjectData().Checker, QStringLiteral("赵工"));
}

// Schemes made here while A wrote its own: the save asks before writing over A's file; Enter keeps
// it, and the program then holds A's schemes. The CAD model likewise.
TEST_F(TwoCopies, SchemesEditedHereAskBeforeWritingOverTheOthers)
{
    const QString file = CProjectData::RunFileName(m_projectPath);
    CRunTimeMgr& manager = CRunTimeMgr::Current();
    ASSERT_NO_FATAL_FAILURE(OtherWritesItsSchemes());
    const QByteArray before = Digest(file);

    auto ours = std::make_unique<RunTimeSys>();
    ours->Name = QStringLiteral("B的方案");
    ASSERT_TRUE(manager.AddScheme(ours->Name, ours));
    m_dialogs->AnswersByCaption[QStringLiteral("文件已在别处修改")] = kKeep;
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Save")));
    const QStringList asked = Asked(QStringLiteral("文件已在别处修改"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("运行方案文件")) && asked.first().contains(file))
        << asked.first().toStdString();
    EXPECT_EQ(Digest(file), before);
    ASSERT_EQ(manager.Count(), 1);
    EXPECT_EQ(manager.SchemeAt(0)->Name, QStringLiteral("A的方案"));
    // Asked once: the program holds what the file holds.
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Exit")));
    EXPECT_EQ(Asked(QStringLiteral("文件已在别处修改")).size(), 1);
    EXPECT_EQ(Digest(file), before);
}
} // namespace

// A run reads the project's settings as the file holds them: 工程概况 › 校对人 another copy wrote
// since the project was opened is the run's, and the book's cover's after it.
TEST_F(TwoCopies, ARunReadsTheSettingsAnotherCopyWrote)
{
    WrittenElsewhere({QStringLiteral("update ProjectParameter set Checker = '李工'")});
    EXPECT_TRUE(CSystemGlobalData::Current().ProjectData().Checker.isEmpty());
    MaximumLoads(CTreeView2DB::Current().Root().TreeItem(), false);
    EXPECT_EQ(CSystemGlobalData::Current().ProjectData().Checker, QStringLiteral("李工"));
}

// B looked at 办公室101 before A typed its 照明标准 12 (the lamp 432 W): B's 最大负荷 computes with
// A's values, as a copy that opens the project afterwards does, not with those B read.
TEST_F(TwoCopies, ARunComputesWithWhatAnotherCopyWroteIntoTheElementsLookedAtHere)
{
    const double before = Cooling();
    ASSERT_NO_FATAL_FAILURE(LookAtTheOffice());
    OtherTypesTheLightingStandard();
    const double beside = Cooling();
    CSystemGlobalData::Current().OpenProject(m_projectPath);
    m_user->ShowEveryRow();
    const double opened = Cooling();
    EXPECT_GT(opened, before + 10) << "108 W more of lamps in the office";
    EXPECT_NEAR(beside, opened, 0.005) << "computed with the values read before A's";
}

// B looked at 办公室101, A typed its 人员密度 0.2 and 照明标准 12; B's 批量修改房间 gives the office
// 高 3.5 m: the row takes the height, and A's values stay.
TEST_F(TwoCopies, ABatchEditWritesOnlyWhatWasTypedInIt)
{
    ASSERT_NO_FATAL_FAILURE(LookAtTheOffice());
    OtherTypesTheLightingStandard();
    WrittenElsewhere({QStringLiteral("update Room set PeopleDensity = 0.2 where Name = '%1'").arg(kOffice)});
    CModalSteps steps;
    steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
        TCheckTreeView& tree = *dialog.CheckTreeView3;
        tree.expandAll();
        for (QTreeWidgetItem* each : CBulkTree::Items(tree))
            if (CBulkTree::NodeOf(each) == Node(3, kOffice)) {
                tree.scrollToItem(each);
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(each).center());
            }
        ASSERT_EQ(dialog.CheckedRooms(), QList<CNodeData*>{Node(3, kOffice)});
        QCheckBox* row = dialog.RowCheck(3, QStringLiteral("ControlEdit155"));
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(6, row->height() / 2));
        Type(qobject_cast<QLineEdit*>(dialog.RowInput(3, QStringLiteral("ControlEdit155"))), QStringLiteral("3.5"));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        QTest::mouseClick(dialog.Button7, Qt::LeftButton);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("atc_BatchAlter")));
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(Room(QStringLiteral("Height")), QStringLiteral("3.5"));
    EXPECT_EQ(Room(QStringLiteral("PeopleDensity")), QStringLiteral("0.2")) << "A's density written over";
    EXPECT_EQ(Room(QStringLiteral("LightingPower")), QStringLiteral("12"));
    EXPECT_EQ(Lamp(), QStringLiteral("432"));
}

// A chose 采暖负荷详细计算 while B shows 空调负荷详细计算: B's 最大负荷 does not run the other type
// unseen; it names both, the window turns to A's type, and the next run is of that type. A 保存 that
// takes A's next choice turns the window too.
TEST_F(TwoCopies, ADesignTypeAnotherCopyChoseIsToldAndShownBeforeARun)
{
    ASSERT_EQ(CSystemGlobalData::Current().DesignType, 3);
    WrittenElsewhere({QStringLiteral("update ProjectParameter set DesignType = 6")});
    const QStringList refused = MaximumLoads(CTreeView2DB::Current().Root().TreeItem(), false);
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    const QStringList told = Asked(QStringLiteral("设计类型"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("采暖负荷详细计算")) && told.first().contains(QStringLiteral("空调负荷详细计算")))
        << told.first().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(CSystemGlobalData::Current().DesignType, 6) << "the window still shows the type it ran without";
    EXPECT_FALSE(std::isnan(Load(MaximumLoads(CTreeView2DB::Current().Root().TreeItem()), QStringLiteral("总采暖负荷:"))));

    WrittenElsewhere({QStringLiteral("update ProjectParameter set DesignType = 3")});
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Save")));
    QCoreApplication::processEvents();
    EXPECT_EQ(CSystemGlobalData::Current().DesignType, 3);
    EXPECT_EQ(ValueOnDisk(m_projectPath, QStringLiteral("select DesignType from ProjectParameter")), QStringLiteral("3"));
}

// A typed 夏季空调室外设计干球温度 35 into the project's 气象参数 after B read it: B's form shows 35, its
// 确定 with nothing typed keeps it; where B typed another value in the meantime, B's value is written
// beside A's.
TEST_F(TwoCopies, TheProjectWeatherShowsAndKeepsWhatAnotherCopyWrote)
{
    const QString dryBulb = QStringLiteral("SummerAirConditioningDesignDrybulbTemperature");
    const QString wind = QStringLiteral("SummerWindSpeed");
    const auto weather = [&](const QString& column) {
        return ValueOnDisk(m_projectPath, QStringLiteral("select %1 from WeatherParameter").arg(column)).toDouble();
    };
    WrittenElsewhere({QStringLiteral("update WeatherParameter set %1 = 35").arg(dryBulb)});
    QString shown;
    CModalSteps steps;
    steps.On<TProject_WeatherParamInput>([&](TProject_WeatherParamInput& form) {
        shown = form.ValueEdit(dryBulb)->text();
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_WeatherParamInput")));
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(shown, QStringLiteral("35"));
    EXPECT_EQ(weather(dryBulb), 35.0);

    // A writes while B's form is open.
    CModalSteps typing;
    typing.On<TProject_WeatherParamInput>([&](TProject_WeatherParamInput& form) {
        Type(form.ValueEdit(wind), QStringLiteral("2.5"));
        WrittenElsewhere({QStringLiteral("update WeatherParameter set %1 = 36").arg(dryBulb)});
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_WeatherParamInput")));
    EXPECT_EQ(typing.Pending(), 0);
    EXPECT_EQ(weather(dryBulb), 36.0) << "A's value written over by the one B was shown";
    EXPECT_EQ(weather(wind), 2.5);
    EXPECT_EQ(CLIB_WeatherParameter::Current().SummerAirConditioningDesignDrybulbTemperature, 36.0);
}

// A saved its own scheme after B read the scheme file, B editing none: B's 运行方案 shows and runs
// A's scheme, not the list B read.
TEST_F(TwoCopies, TheSchemesShowWhatAnotherCopyWroteWhereNoneWasEditedHere)
{
    ASSERT_TRUE(m_user->ChooseDesignType(5));
    const QString file = CProjectData::RunFileName(m_projectPath);
    ASSERT_EQ(CRunTimeMgr::Current().Count(), 0);
    ASSERT_NO_FATAL_FAILURE(OtherWritesItsSchemes());
    QStringList shown;
    CModalSteps steps;
    steps.On<TLoadCalculationForm>([&](TLoadCalculationForm& form) {
        for (int i = 0; i < form.cbbModelName->count(); ++i)
            shown << form.cbbModelName->itemText(i);
        MainWindowUser::Key(&form, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("act_LoadCalculation")));
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("A的方案")});
    const QByteArray before = Digest(file);
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Exit")));
    EXPECT_EQ(Digest(file), before);
}

// A traced 一层 in its CAD model after B read the project (B's model holds none): B's 建模 opens on
// A's model, which B's 退出 leaves as it is.
TEST_F(TwoCopies, TheDrawingOpensOnTheModelAnotherCopyWroteWhereNoneWasEditedHere)
{
    const QString file = CSystemGlobalData::CadFileName(m_projectPath);
    ASSERT_FALSE(QFile::exists(file));
    m_user->ClickItem(Item(2, QStringLiteral("一层")));
    auto* page = qobject_cast<TStoreyForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    const int storeyId = Node(2, QStringLiteral("一层"))->GetElementId();
    {
        CCADInfo theirs;
        auto* storey = new CADStoreyInfo;
        storey->storeyId = storeyId;
        theirs.Add(storey);
        ASSERT_EQ(SaveCadInfoFile(theirs, file), 1);
    }
    const QByteArray before = Digest(file);
    bool shown = false;
    CModalSteps steps;
    steps.On<TCADModelingForm>([&](TCADModelingForm& form) {
        shown = CCADInfo::Global().FindStorey(storeyId) != nullptr;
        QTest::mouseClick(form.Button2, Qt::LeftButton);
    });
    QTest::mouseClick(page->BMPButton2, Qt::LeftButton);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(shown) << "the drawing opened on the model read before A's";
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Exit")));
    EXPECT_EQ(Digest(file), before);
}

// A deleted 办公室103 after B read the project: B's 最大负荷 names the room gone and does not run
// on the tree it read, and neither it nor B's click on the room writes the room's row again.
TEST_F(TwoCopies, ARoomAnotherCopyDeletedIsNamedAndNotWrittenAgain)
{
    const QString gone = QStringLiteral("办公室103");
    const auto rooms = [&] { return ValueOnDisk(m_projectPath, QStringLiteral("select count(*) from Room")); };
    WrittenElsewhere({QStringLiteral("with recursive t(id) as (select f_nodeid from tbl_tree where f_caption = '%1' "
                                     "union select f_nodeid from tbl_tree join t on f_parentid = t.id) "
                                     "delete from tbl_tree where f_nodeid in t")
                          .arg(gone),
                      QStringLiteral("delete from Room where Name = '%1'").arg(gone)});
    const QString before = rooms();
    EXPECT_TRUE(std::isnan(Cooling())) << "computed on the tree read before A's deletion";
    const QStringList told = Asked(QStringLiteral("工程已在别处修改"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(gone)) << told.first().toStdString();
    EXPECT_EQ(rooms(), before) << "the room's row written again";
    m_user->ClickItem(Item(3, gone));
    EXPECT_EQ(rooms(), before) << "the room's row written again";
    const QStringList warned = m_dialogs->MessagesOf(QStringLiteral("警告"));
    EXPECT_FALSE(std::any_of(warned.cbegin(), warned.cend(), [](const QString& text) { return text.contains(QStringLiteral("自动重新创建")); }));
}

// A took 二层's roofs away and added 三层 after B read the project. B copies 二层 and pastes it on
// the building: refused once, naming the roofs gone (not a box for each read of each roof); then
// 一层, whose nodes all stand: the copy lands beside A's storey, neither write refused as a
// duplicate of the other's ids.
TEST_F(TwoCopies, APasteAfterAnotherCopysTreeEditsLandsBesideThem)
{
    WrittenElsewhere({QStringLiteral("delete from tbl_tree where f_imageindex = 17 and f_parentid in (select f_nodeid "
                                     "from tbl_tree where f_parentid = (select f_nodeid from tbl_tree where f_caption = '二层'))"),
                      QStringLiteral("delete from Roof where ID in (2, 3, 4, 5)"),
                      QStringLiteral("insert into Storey (ID, Name) select max(ID) + 1, '三层' from Storey"),
                      QStringLiteral("update tbl_registry set f_value = (select max(ID) from Storey) "
                                     "where f_key = 'ElementIDMark_Storey'"),
                      QStringLiteral("insert into tbl_tree (f_level, f_index, f_nodeid, f_parentid, f_caption, "
                                     "f_imageindex, f_elementid) select 2, 2, max(f_nodeid) + 1, 2, '三层', 2, "
                                     "(select max(ID) from Storey) from tbl_tree")});
    const auto storeys = [&] {
        return ValueOnDisk(m_projectPath, QStringLiteral("select count(*) from tbl_tree where f_imageindex = 2"));
    };
    const auto pasteOnTheBuilding = [&](const QString& storey) {
        m_user->ClickItem(Item(2, storey));
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Copy")));
        m_user->ClickItem(Item(1, QStringLiteral("示例办公楼")));
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Paste")));
    };
    const auto stale = [&] {
        QStringList texts = m_dialogs->Messages;
        for (const auto& box : m_dialogs->MessageBoxes)
            texts << box.message;
        texts.removeIf([](const QString& text) { return !text.contains(QStringLiteral("工程树已过时")); });
        return texts;
    };

    pasteOnTheBuilding(QStringLiteral("二层"));
    const QStringList told = stale();
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("未粘贴")) && told.first().contains(QStringLiteral("办公室204~屋顶1")))
        << told.first().toStdString();
    EXPECT_EQ(storeys(), QStringLiteral("3"));

    pasteOnTheBuilding(QStringLiteral("一层"));
    // Asked only of 一层[副本1]'s 地面: 二层's roofs are gone from the file.
    const QStringList asked = Asked(QStringLiteral("楼层上下"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked.first().contains(QStringLiteral("屋顶4个"))) << asked.first().toStdString();
    EXPECT_EQ(stale().size(), 1);
    EXPECT_EQ(storeys(), QStringLiteral("4"));
    EXPECT_EQ(ValueOnDisk(m_projectPath, QStringLiteral("select count(*) from Storey where Name = '三层'")),
              QStringLiteral("1"));
}
