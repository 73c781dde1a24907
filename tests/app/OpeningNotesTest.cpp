// What opening a project notes of its files (an operating-scheme file and a CAD model file whose
// names stand in two codes, one read by a guess) stays in the message panel through the commands
// that fill it, "最大负荷" and the calculation book among them; and a name read by a guess is
// written back as read only once the user was shown the note, till then in the bytes it was read
// from.
#include "app/TOpenProject.h"
#include "cad/model/CADInfoFile.h"
#include "calc/RunTimeSys.h"
#include "model/CTreeItem.h"
#include "platform/core/CFileTextDecoder.h"
#include "model/CTreeView2DB.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/ForeignTextFiles.h"
#include "tools/CDemoProject.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TSysOutputPanel.h"
#include "tests/support/FileBytes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QTabBar>
#include <QTest>
#include <QTextCodec>
#include <QtEndian>

namespace {
QByteArray Gbk(const QString& text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

const QByteArray kCafe("Caf\xC3\xA9"); // Café in UTF-8, "Caf茅" in GBK

// Schemes as another program may have written them: 系统1 and 学校 in GBK, 方案 in UTF-8, which GBK
// does not read, and Café in UTF-8, which it does; and a CAD model, its drawing "一层.dxf" in GBK and
// its one room "Café" in UTF-8.
QByteArray SchemeFile()
{
    return ForeignTextFiles::SchemeFile(
        {Gbk(QStringLiteral("系统1")), Gbk(QStringLiteral("学校")), QStringLiteral("方案").toUtf8(), kCafe});
}

QByteArray CadFile()
{
    return ForeignTextFiles::CadFile(Gbk(QStringLiteral("一层.dxf")), kCafe);
}

QString RunFileOf(const QString& project)
{
    const QFileInfo info(project);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".run");
}

class OpeningNotesTest : public DemoWindowFixture
{
protected:
    void SetUp() override
    {
        BeforeOpening = [this](const QString& project) {
            m_schemeFile = SchemeFile();
            WriteFileBytes(RunFileOf(project), m_schemeFile);
            WriteFileBytes(CadInfoFilePath(project), CadFile());
        };
        DemoWindowFixture::SetUp();
    }

    CSysOutputManage& Output() { return CSysOutputManage::Instance(); }
    QTabBar* Tabs() { return m_window->MessagePanel()->TabSet1; }
    void ClickTab(int category)
    {
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(category).center());
        ASSERT_EQ(Tabs()->currentIndex(), category);
    }
    static void Settle(int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Until the message list has painted and the calls its paint queued have run: a fixed wait
    // fell short on a loaded machine.
    void SettlePainted()
    {
        QWidget* list = m_window->MessagePanel()->SysOutputInfoListBox->viewport();
        struct SPaints : QObject
        {
            bool Painted = false;
            bool eventFilter(QObject*, QEvent* event) override
            {
                Painted = Painted || event->type() == QEvent::Paint;
                return false;
            }
        } paints;
        list->installEventFilter(&paints);
        list->update();
        const QDeadlineTimer deadline(20000);
        while (!paints.Painted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        list->removeEventFilter(&paints);
        Settle(100);
    }
    QString RunNote() const
    {
        return QStringLiteral("运行方案文件“%1”的文字按GBK编码读取，其中“方案”按UTF-8编码读取，“Café”按UTF-8编码读取（按GBK编码则读作“Caf茅”）。")
            .arg(QDir::toNativeSeparators(RunFileOf(m_projectPath)));
    }
    QString CadNote() const
    {
        return QStringLiteral("CAD模型文件%1的文字按GBK编码读取，其中“Café”按UTF-8编码读取（按GBK编码则读作“Caf茅”）。")
            .arg(CadInfoFilePath(m_projectPath));
    }
    // The project opened again with "打开工程", as a user opens it.
    void OpenAgain()
    {
        m_dialogs->FileAnswers = {m_projectPath};
        CModalSteps steps;
        steps.On<TOpenProject>([](TOpenProject& dialog) {
            QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton); // ...
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton); // 确定
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OpenProject")));
        EXPECT_EQ(steps.Pending(), 0);
        ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    }
    // The names of the scheme file as the program's rule reads them now (the program's scheme
    // manager is the only one there may be).
    QStringList SchemeNames()
    {
        const QByteArray bytes = ReadFileBytes(RunFileOf(m_projectPath));
        qsizetype at = 0;
        const auto number = [&bytes, &at] {
            const qint32 value = at + 4 <= bytes.size() ? qFromLittleEndian<qint32>(bytes.constData() + at) : 0;
            at += 4;
            return value;
        };
        CFileTextDecoder texts;
        const int count = number();
        for (int i = 0; i < count; ++i) {
            const qint32 name = number();
            texts.Add(bytes.mid(at, name));
            at += name + RunTimeSys::HourCount;
            at += 4 * number() + qsizetype(RunTimeSys::Days) * RunTimeSys::StoredSeries * 4;
            at += number();
        }
        texts.Decode();
        QStringList names;
        for (int i = 0; i < texts.Count(); ++i)
            names << texts.Text(i);
        return names;
    }

    QByteArray m_schemeFile;
};
} // namespace

TEST_F(OpeningNotesTest, WhatTheOpeningNotedStaysThroughMaximumLoadsAndTheBook)
{
    const QStringList notes{RunNote(), CadNote()};
    for (const QString& note : notes)
        EXPECT_TRUE(Output().Lines(SysOutputWarning).contains(note)) << Output().Lines(SysOutputWarning).join('\n').toStdString();
    EXPECT_EQ(CSysOutputManage::Instance().NoteCount(SysOutputWarning), Output().Count(SysOutputWarning));

    CNodeData* building = CTreeView2DB::Current().Root().FindNodeByCaption(1, CDemoProject::BuildingCaption());
    ASSERT_NE(building, nullptr);
    m_dialogs->Messages.clear();
    EXPECT_FALSE(MaximumLoads(building->TreeItem()).isEmpty());
    for (const QString& note : notes)
        EXPECT_TRUE(Output().Lines(SysOutputWarning).contains(note)) << Output().Lines(SysOutputWarning).join('\n').toStdString();
    // The notice of a run's warnings counts the run's alone.
    EXPECT_EQ(m_dialogs->Messages.contains(QStringLiteral("负荷计算过程中有警告信息，\n请查看软件下方给出的具体信息，确保负荷准确性。")),
              Output().Count(SysOutputWarning) > Output().NoteCount(SysOutputWarning));

    // The calculation book, written to a text file.
    const QString book = m_folder.File(QStringLiteral("User/book.txt"));
    m_dialogs->FilterAnswers = {3};
    ASSERT_TRUE(WriteBookToFile(book));
    EXPECT_TRUE(QFileInfo::exists(book));
    for (const QString& note : notes)
        EXPECT_TRUE(Output().Lines(SysOutputWarning).contains(note)) << Output().Lines(SysOutputWarning).join('\n').toStdString();
}

TEST_F(OpeningNotesTest, ANameReadByAGuessIsWrittenAsReadOnlyOnceTheUserWasShownIt)
{
    // The files as another program left them, opened while the panel shows the errors: the note is
    // listed, not shown.
    ClickTab(SysOutputError);
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_CloseProject")));
    WriteFileBytes(RunFileOf(m_projectPath), m_schemeFile);
    WriteFileBytes(CadInfoFilePath(m_projectPath), CadFile());
    OpenAgain();
    EXPECT_EQ(Tabs()->currentIndex(), static_cast<int>(SysOutputError));
    EXPECT_TRUE(Output().Lines(SysOutputWarning).contains(RunNote())) << Output().Lines(SysOutputWarning).join('\n').toStdString();
    const QStringList names{QStringLiteral("系统1"), QStringLiteral("学校"), QStringLiteral("方案"), QStringLiteral("Café")};

    // Saved: every name as read, the guessed one in its bytes, the others in GBK.
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Save")));
    EXPECT_EQ(SchemeNames(), names);
    EXPECT_TRUE(ReadFileBytes(RunFileOf(m_projectPath)).contains(kCafe));
    EXPECT_TRUE(ReadFileBytes(RunFileOf(m_projectPath)).contains(Gbk(QStringLiteral("方案"))));
    EXPECT_TRUE(ReadFileBytes(CadInfoFilePath(m_projectPath)).contains(kCafe));

    // The warnings on the screen: the next save writes the names as the user saw them, and says so.
    ClickTab(SysOutputWarning);
    SettlePainted();
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Save")));
    EXPECT_EQ(SchemeNames(), names);
    EXPECT_FALSE(ReadFileBytes(RunFileOf(m_projectPath)).contains(kCafe));
    EXPECT_FALSE(ReadFileBytes(CadInfoFilePath(m_projectPath)).contains(kCafe));
    EXPECT_TRUE(Output().Lines(SysOutputWarning).contains(
        QStringLiteral("运行方案文件“%1”已按GBK编码保存，其中的文字按打开时所读的写入。")
            .arg(QDir::toNativeSeparators(RunFileOf(m_projectPath)))));

    // Opened again, nothing is to be told.
    OpenAgain();
    EXPECT_FALSE(Output().Lines(SysOutputWarning).join('\n').contains(QStringLiteral("编码读取")))
        << Output().Lines(SysOutputWarning).join('\n').toStdString();
}
