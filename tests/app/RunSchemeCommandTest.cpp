// "运行方案" in the main window and the operating schemes saved with the project.
#include "tests/app/MainWindowFixture.h"

#include "calc/CRunTimeMgr.h"
#include "calc/forms/TLoadCalculationForm.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "platform/core/CGbkCodec.h"
#include "project/CSystemGlobalData.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/CSysOutputManage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {
QByteArray ReadScheme(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class RunSchemeCommandTest : public MainWindowFixture
{
protected:
    CRunTimeMgr& Schemes() { return CRunTimeMgr::Current(); }
    CSystemGlobalData& Global() { return CSystemGlobalData::Current(); }
};

TEST_F(RunSchemeCommandTest, TheDialogRunsInSchemeModeUnderTheDailyType)
{
    OpenSmallProject();
    Trigger("Action_ACLoadDailyCalculation");
    auto scheme = std::make_unique<RunTimeSys>();
    scheme->Name = QStringLiteral("白天");
    ASSERT_TRUE(Schemes().AddScheme(scheme->Name, scheme));

    int seen = 0;
    {
        CModalSteps steps;
        steps.On<TLoadCalculationForm>([&](TLoadCalculationForm& form) {
            ++seen;
            EXPECT_EQ(Global().CurRunSolInfo.Mode, 1);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("运行方案管理"));
            EXPECT_EQ(form.cbbModelName->currentText(), QStringLiteral("白天"));
            form.reject();
        });
        Trigger("act_LoadCalculation");
    }
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(Global().CurRunSolInfo.Mode, 0);
}

TEST_F(RunSchemeCommandTest, SchemesTravelWithTheProjectAndADamagedFileIsKept)
{
    OpenSmallProject();
    const int room = Node(3, QStringLiteral("房间2"))->NodeId();
    auto scheme = std::make_unique<RunTimeSys>();
    scheme->Name = QStringLiteral("夜间");
    scheme->RoomIds = {room};
    ASSERT_TRUE(Schemes().AddScheme(scheme->Name, scheme));
    Trigger("Action_Save");
    const QString runFile = CProjectData::RunFileName(m_projectPath);

    Global().OpenProject(m_projectPath);
    ASSERT_EQ(Schemes().Count(), 1);
    EXPECT_EQ(Schemes().SchemeAt(0)->RoomIds, QList<int>{room});
    EXPECT_TRUE(Global().CurRunSolInfo.ContainsId(room) == false) << "no scheme is current";
    Global().CurRunSolInfo.SchemeName = QStringLiteral("夜间");
    EXPECT_TRUE(Global().CurRunSolInfo.ContainsId(room));

    // Cut short: refused with the reader's message, no scheme, and saving leaves the file alone.
    const QByteArray damaged = ReadScheme(runFile).left(5000);
    Global().OpenProject(QString());
    {
        QFile file(runFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    const int boxes = m_dialogs->MessageBoxes.size();
    Global().OpenProject(m_projectPath);
    ASSERT_TRUE(Global().IsProjectOpen());
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), boxes + 1);
    EXPECT_EQ(m_dialogs->MessageBoxes.last().message, QStringLiteral("运行模式读取错误"));
    EXPECT_EQ(Schemes().Count(), 0);
    Trigger("Action_Save");
    EXPECT_EQ(ReadScheme(runFile), damaged);
}

// The program's own scheme names in GBK (学校, 系统1: bytes UTF-8 reads too, as "ϵͳ1") are GBK by the
// file's format: opened and saved twice, nothing is said of their code. Where another program put a
// name in UTF-8 that GBK does not read (方案一) beside them, each is read in its own code ("系统1"
// stays, once read as "ϵͳ1"): the message panel names the UTF-8 one when the project opens, and the
// closing save says in which code the names then stand, after the project's lines are gone.
TEST_F(RunSchemeCommandTest, ANameThatReadsInTwoCodesIsNamedAtOpeningAndAtTheSave)
{
    OpenSmallProject();
    for (const QString& name : {QStringLiteral("学校"), QStringLiteral("系统1")}) {
        auto scheme = std::make_unique<RunTimeSys>();
        scheme->Name = name;
        ASSERT_TRUE(Schemes().AddScheme(scheme->Name, scheme));
    }
    Trigger("Action_Save");
    const QString runFile = CProjectData::RunFileName(m_projectPath);
    const auto codeLines = [] { return CSysOutputManage::Instance().Lines(SysOutputWarning).filter(QStringLiteral("编码")); };
    for (int round = 0; round < 2; ++round) {
        Global().OpenProject(QString());
        EXPECT_EQ(codeLines(), QStringList()) << round;
        Global().OpenProject(m_projectPath);
        ASSERT_EQ(Schemes().Count(), 2);
        EXPECT_EQ(Schemes().SchemeAt(1)->Name, QStringLiteral("系统1"));
        EXPECT_EQ(codeLines(), QStringList()) << round;
        Trigger("Action_Save");
        EXPECT_EQ(codeLines(), QStringList()) << round;
    }

    Global().OpenProject(QString());
    QByteArray bytes = ReadScheme(runFile);
    const QByteArray school = QByteArray("\4\0\0\0", 4) + CGbkCodec::ToGbk(QStringLiteral("学校"));
    ASSERT_EQ(bytes.count(school), 2); // the scheme's name and its list name
    bytes.replace(school, QByteArray("\x09\0\0\0", 4) + QStringLiteral("方案一").toUtf8());
    {
        QFile file(runFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString shownFile = QStringLiteral("运行方案文件“%1”").arg(QDir::toNativeSeparators(runFile));
    Global().OpenProject(m_projectPath);
    ASSERT_EQ(Schemes().Count(), 2);
    EXPECT_EQ(Schemes().SchemeAt(0)->Name, QStringLiteral("方案一"));
    EXPECT_EQ(Schemes().SchemeAt(1)->Name, QStringLiteral("系统1"));
    EXPECT_TRUE(CSysOutputManage::Instance().Lines(SysOutputWarning).contains(
        shownFile + QStringLiteral("的文字按GBK编码读取，其中“方案一”按UTF-8编码读取。")))
        << CSysOutputManage::Instance().Lines(SysOutputWarning).join('\n').toStdString();

    Global().OpenProject(QString());
    EXPECT_EQ(CSysOutputManage::Instance().Lines(SysOutputWarning),
              QStringList{shownFile + QStringLiteral("已按GBK编码保存，其中的文字按打开时所读的写入。")});
}
