// Which copy of a user's data a program folder new to the user takes over: the one its last start
// used, of a version its program reads; and what becomes of a copy folder left half made.
#include "platform/core/CUserDataCopies.h"
#include "platform/core/CUserDataCopy.h"
#include "platform/core/CDbConnection.h"
#include "tests/platform/CUserDataCopyFixture.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CTestProgramFolder.h"
#include "tests/upgrade/COldSchema.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>

using namespace UserDataFixture;

namespace {
class CUserDataTakeOverTest : public CUserDataCopyTestBase
{
};

void Touch(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Every file of the folder, its mark too, as a start at that time left it.
void StartedAt(const QString& folder, const QDateTime& time)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        Touch(it.next(), time);
}

// A copy folder half made: what of the installation's files (and bases, ".shipped/...") it holds,
// and the user's databases it lacks, as the notice names them.
struct SShape
{
    const char* what;
    std::function<bool(const QString&)> taken;
    const char* lacks;
};

// A copy folder as a start of an earlier version left it, the files of the installation taken up
// to where it stopped.
void TakeFromInstallation(const QString& program, const QString& folder,
                          const std::function<bool(const QString&)>& taken)
{
    for (const QString& relative : CUserDataCopy::DataFiles(program))
        for (const QString& into : {folder, folder + QStringLiteral(".shipped/")})
            if (taken(into == folder ? relative : QStringLiteral(".shipped/") + relative))
                WriteFile(into + relative, ReadFile(program + QLatin1Char('/') + relative));
}
} // namespace

// A take-over leaves the projects in the shared copy, where the recent projects name them: the user
// opening and saving one there (its backup too) made the shared copy the one "used last", and the
// next program folder took it over, calling the copy the user worked in "used earlier". Which copy
// the user worked in is told by the starts, not by the projects; and the shared copy, whose records
// arrived through the copy taken, is not called passed over either.
TEST_F(CUserDataTakeOverTest, ANewProgramFolderTakesTheCopyUsedLastNotTheOneAProjectWasSavedIn)
{
    MakeSharedCopy(UserRoot());
    const QString first = FirstCopy(Install(QStringLiteral("opt/A"), 3));
    ASSERT_FALSE(first.isEmpty());
    Sql(first + QStringLiteral("System/SysData.dat"),
        {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('阅览室', 11)"),
         QStringLiteral("update WeatherData set WinterHeatingDesignDrybulbTemperature = -8 where City = '北京'")});
    // The demonstration opened and saved from the shared copy, after the last start.
    const QDateTime saved = QDateTime::currentDateTime().addSecs(3600);
    const QString project = UserRoot() + QStringLiteral("/User/示例工程/示例工程.VLZ");
    Touch(project, saved);
    WriteFile(UserRoot() + QStringLiteral("/User/示例工程/Backup/示例工程_1.VLZ"), "the project as it was");
    Touch(UserRoot() + QStringLiteral("/User/示例工程/Backup/示例工程_1.VLZ"), saved);

    CUserDataCopy copy = Copy(Install(QStringLiteral("opt/A2"), 4));
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysData.dat"), QStringLiteral("select Name from RoomOccupation where Name = '阅览室'")),
              QStringList{QStringLiteral("阅览室")});
    EXPECT_TRUE(Cities(copy).startsWith(QStringLiteral("北京|-8 "))) << Cities(copy).toStdString();
    const QString notice = Told(copy);
    EXPECT_TRUE(notice.contains(QStringLiteral("已沿用此前的用户数据%1中的记录").arg(QDir::cleanPath(first))))
        << notice.toStdString();
    // The shared copy's records arrived through the copy taken, which took it over.
    EXPECT_FALSE(notice.contains(QStringLiteral("使用得较早"))) << notice.toStdString();
}

// A program left running writes its copy long after its start marked it: folder A2's program
// started, folder B's book tool ran once, then A2's program went on (a project opened, a record
// added) until the user ended it. A third folder took B's copy and called A2's the one used earlier,
// without A2's recent projects and records. The copy worked in last is the later of its mark and its
// databases' last writes, whichever database it was.
TEST_F(CUserDataTakeOverTest, ACopyWhoseDatabasesWereWrittenAfterAnotherStartIsTheOneWorkedInLast)
{
    struct SWork
    {
        const char* database;
        QStringList statements;
        const char* select;
        const char* found;
    };
    const SWork works[] = {
        {"System/SysParam.dat",
         {QStringLiteral("insert into RegistryTable values ('ProjectFileName', 2, '/home/user/办公楼.VLZ', null)")},
         "select KeyValue from RegistryTable where Name = 'ProjectFileName'", "/home/user/办公楼.VLZ"},
        {"System/SysData.dat", {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('阅览室', 11)")},
         "select Name from RoomOccupation where Name = '阅览室'", "阅览室"},
        {"lib/Material.mdb", {QStringLiteral("insert into Material (Name, lamda) values ('我的材料', 0.5)")},
         "select Name from Material where Name = '我的材料'", "我的材料"},
    };
    for (const SWork& work : works) {
        SCOPED_TRACE(work.database);
        QDir(UserRoot()).removeRecursively();
        const QString a2 = FirstCopy(Install(QStringLiteral("opt/A2"), 3));
        const QString b = FirstCopy(Install(QStringLiteral("opt/B"), 3));
        ASSERT_FALSE(a2.isEmpty() || b.isEmpty());
        const QDateTime now = QDateTime::currentDateTime();
        StartedAt(a2, now.addSecs(-7200));
        StartedAt(b, now.addSecs(-3600));
        Sql(a2 + QLatin1String(work.database), work.statements);

        CUserDataCopy copy = Copy(Install(QStringLiteral("opt/A3"), 3));
        QString error;
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Rows(copy.Folder() + QLatin1String(work.database), QString::fromUtf8(work.select)),
                  QStringList{QString::fromUtf8(work.found)});
        const QString notice = Told(copy);
        for (const QString& told :
             {QStringLiteral("已沿用此前的用户数据%1中的记录").arg(QDir::cleanPath(a2)),
              QStringLiteral("您的以下用户数据目录使用得较早，没有沿用，其中的记录和修改仍在原处：%1").arg(QDir::cleanPath(b))})
            EXPECT_TRUE(notice.contains(told)) << told.toStdString() << "\n" << notice.toStdString();
    }
}

// Earlier versions made a copy without a lock, file by file, and a stopped start could leave its
// folder half made: lib/ alone, System/ alone, all but a database. Such a folder was filled from
// the installation and told as the user's copy brought forward, while the user's records never
// arrived. It is set aside with what it holds, named once with what it lacked (never with a cause
// not seen), and the copy is made again by taking over the copy used last. Where no copy can be
// made (a full disk), it stays in its place rather than hidden.
TEST_F(CUserDataTakeOverTest, ACopyFolderLeftHalfMadeIsSetAsideNamedOnceAndMadeAgainByTakeOver)
{
    const SShape shapes[] = {
        {"lib/ only", [](const QString& relative) { return relative.startsWith(QLatin1String("lib/")); },
         "System/SysData.dat、System/SysParam.dat"},
        {"System/ only",
         [](const QString& relative) {
             return relative.startsWith(QLatin1String("System/")) ||
                    relative.startsWith(QLatin1String(".shipped/System/"));
         },
         "lib/Material.mdb"},
        {"a database missing",
         [](const QString& relative) { return !relative.endsWith(QLatin1String("lib/Material.mdb")); },
         "lib/Material.mdb"},
    };
    const QString program = Install(QStringLiteral("opt/program"), 1);
    for (const SShape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        QDir(UserRoot()).removeRecursively();
        MakeSharedCopy(UserRoot());
        CUserDataCopy copy = Copy(program);
        TakeFromInstallation(program, copy.Folder(), shape.taken);
        WriteFile(copy.Folder() + QStringLiteral("User/半途/半途.VLZ"), "a project saved in the half copy");
        const QString pattern = QDir(copy.Folder()).dirName() + QStringLiteral(".incomplete-*");

        QString error;
        {
            CFileSizeLimit full;
            EXPECT_FALSE(copy.Prepare(error));
        }
        EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("User/半途/半途.VLZ")), "a project saved in the half copy");
        EXPECT_EQ(QDir(UserRoot()).entryList({pattern, QLatin1Char('.') + pattern}, QDir::Dirs | QDir::Hidden), QStringList());

        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4 自建|1"));
        const QStringList aside = QDir(UserRoot()).entryList({pattern}, QDir::Dirs | QDir::Hidden);
        ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
        const QString moved = UserRoot() + QLatin1Char('/') + aside.first();
        EXPECT_EQ(ReadFile(moved + QStringLiteral("/User/半途/半途.VLZ")), "a project saved in the half copy");
        const QString notice = Told(copy);
        for (const QString& told :
             {QStringLiteral("您的用户数据目录%1不完整（缺少%2），已移到%3，其中的文件都在那里；"
                             "用户数据目录已重新建立，并沿用了此前的用户数据。")
                  .arg(QDir::cleanPath(copy.Folder()), QString::fromUtf8(shape.lacks), moved),
              QStringLiteral("已沿用此前的用户数据%1中的记录").arg(UserRoot())})
            EXPECT_TRUE(notice.contains(told)) << told.toStdString() << "\n" << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("您自己的记录和修改都已保留"))) << notice.toStdString();

        // The copy is whole now: the next start sets nothing aside and tells nothing; a first copy
        // made again in its place (the user removed it) names nothing it did not set aside.
        CUserDataCopy next = Copy(program);
        ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Told(next).toStdString(), "");
        ASSERT_TRUE(QDir(copy.Folder()).removeRecursively());
        CUserDataCopy again = Copy(program);
        ASSERT_TRUE(again.Prepare(error)) << error.toStdString();
        EXPECT_FALSE(Told(again).contains(QStringLiteral("不完整")));
        EXPECT_EQ(QDir(UserRoot()).entryList({pattern}, QDir::Dirs | QDir::Hidden), aside);
    }
}

// An earlier version set a copy lacking only the base of its system data aside as incomplete, hidden
// until a copy was made in its place, and then could not make one (a full disk): the user's records
// were hidden, and the next start made a copy of the shared one. The copy, whole as copies are
// judged now, goes back into its place, and nothing is told of it.
TEST_F(CUserDataTakeOverTest, AWholeCopyAnEarlierStartHidHoldsTheUsersWorkAgain)
{
    MakeSharedCopy(UserRoot());
    const QString program = Install(QStringLiteral("opt/program"), 1);
    const QString folder = FirstCopy(program);
    ASSERT_FALSE(folder.isEmpty());
    Sql(folder + QStringLiteral("System/SysData.dat"),
        {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('阅览室', 11)")});
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral(".shipped/System/SysData.dat")));
    const QString name = QDir(folder).dirName();
    ASSERT_TRUE(QDir(UserRoot()).rename(name, QLatin1Char('.') + name + QStringLiteral(".incomplete-20260101-080000")));

    CUserDataCopy copy = Copy(program);
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysData.dat"),
                   QStringLiteral("select Name from RoomOccupation where Name = '阅览室'")),
              QStringList{QStringLiteral("阅览室")});
    EXPECT_EQ(QDir(UserRoot()).entryList({QStringLiteral("*.incomplete-*")}, QDir::Dirs | QDir::Hidden), QStringList());
    EXPECT_FALSE(Told(copy).contains(QStringLiteral("不完整")));
}

// A copy folder of another program folder left half made (System/ alone, lib/ and the system
// parameters, all but a database), written after the shared copy the user worked in, was taken
// over by a program folder new to the user, the shared copy called used earlier, and none of the
// user's records arrived. A half-made copy is taken by no one: the shared copy is, and the
// half-made one is named once, with what it lacks.
TEST_F(CUserDataTakeOverTest, AHalfMadeCopyBesideTheSharedOneIsNotTakenAndIsNamedOnce)
{
    const SShape shapes[] = {
        {"System/ only", [](const QString& relative) { return relative.contains(QLatin1String("System/")); },
         "lib/Material.mdb"},
        {"lib/ and the system parameters",
         [](const QString& relative) {
             return relative.contains(QLatin1String("lib/")) || relative.endsWith(QLatin1String("SysParam.dat"));
         },
         "System/SysData.dat"},
        {"a database missing", [](const QString& relative) { return !relative.endsWith(QLatin1String("SysData.dat")); },
         "System/SysData.dat"},
    };
    const QString older = Install(QStringLiteral("opt/B"), 1);
    const QString program = Install(QStringLiteral("opt/program"), 1);
    for (const SShape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        QDir(UserRoot()).removeRecursively();
        MakeSharedCopy(UserRoot());
        StartedAt(UserRoot(), QDateTime::currentDateTime().addSecs(-3600));
        const QString half = UserRoot() + QLatin1Char('/') + CUserDataCopies::CopyName(older);
        TakeFromInstallation(older, half + QLatin1Char('/'), shape.taken);

        CUserDataCopy copy = Copy(program);
        QString error;
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4 自建|1"));
        const QString notice = Told(copy);
        for (const QString& told :
             {QStringLiteral("已沿用此前的用户数据%1中的记录").arg(UserRoot()),
              QStringLiteral("您的用户数据目录%1不完整（缺少%2），没有沿用；其中的文件仍在原处。")
                  .arg(half, QString::fromUtf8(shape.lacks))})
            EXPECT_TRUE(notice.contains(told)) << told.toStdString() << "\n" << notice.toStdString();
        EXPECT_EQ(notice.count(half), 1) << notice.toStdString();
        EXPECT_TRUE(QFileInfo::exists(half + QStringLiteral("/System/SysParam.dat")) ||
                    QFileInfo::exists(half + QStringLiteral("/lib/Material.mdb")));
    }
}

// A newer program may upgrade the databases of the copy it uses beyond what an older one reads. An
// older program folder new to the user takes no such copy, though used last: it takes over the
// copy used before that it reads, and names the newer one.
TEST_F(CUserDataTakeOverTest, AnOlderProgramFolderTakesNoCopyOfANewerVersionAndNamesIt)
{
    MakeSharedCopy(UserRoot());
    const QString newer = Install(QStringLiteral("opt/newer"), 4);
    const QString newerCopy = FirstCopy(newer);
    ASSERT_FALSE(newerCopy.isEmpty());
    // What the newer program's schema upgrade makes of its copy, and a record the user added there.
    Sql(newerCopy + QStringLiteral("System/SysData.dat"),
        {QStringLiteral("update tbl_sysversion set f_value = '58'"),
         QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('阅览室', 11)")});

    CUserDataCopy copy = Copy(Install(QStringLiteral("opt/older"), 3));
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    const QString sysData = copy.Folder() + QStringLiteral("System/SysData.dat");
    EXPECT_EQ(Rows(sysData, QStringLiteral("select f_value from tbl_sysversion")), QStringList{QStringLiteral("57")});
    EXPECT_EQ(Rows(sysData, QStringLiteral("select Name from RoomOccupation where Name = '阅览室'")), QStringList());
    EXPECT_TRUE(Cities(copy).endsWith(QStringLiteral("自建|1"))) << Cities(copy).toStdString();
    const QString notice = Told(copy);
    for (const QString& told :
         {QStringLiteral("已沿用此前的用户数据%1中的记录").arg(UserRoot()),
          QStringLiteral("您的用户数据目录%1由较新版本的程序使用过，其中的数据库本程序无法读取，没有沿用；较新版本的程序仍可使用它。")
              .arg(QDir::cleanPath(newerCopy))})
        EXPECT_TRUE(notice.contains(told)) << told.toStdString() << "\n" << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("使用得较早"))) << notice.toStdString();
    // It uses the copy it took over, not the installation's data.
    EXPECT_FALSE(notice.contains(QStringLiteral("本程序使用程序目录"))) << notice.toStdString();
}

// The previous version set a copy that held the user's work aside as incomplete (it lacked a base
// or the bases, which a merge still to do leaves), named it once and made the copy again by
// take-over, in which the user went on; this version, installed over it or not, took nothing back
// and said "您自己的记录和修改都已保留". The folder set aside is whole: its records come back into the
// copy in use in every database, the copy's own records stay beside them under numbers of their
// own, references follow, and it is told once.
TEST_F(CUserDataTakeOverTest, ACopyThePreviousVersionSetAsideWholeGivesItsRecordsBackOnce)
{
    const QString work = QStringLiteral("阅览室|11.0 阅城|2.0 我的模板 /home/user/办公楼.VLZ 保温砂浆|0.07|1");
    struct SCase
    {
        const char* lacking;
        // The version installed over the previous one: its data as they were, or newer.
        int installed;
    };
    const SCase cases[] = {{".shipped/System/SysData.dat", 1}, {".shipped", 1}, {".shipped/System/SysData.dat", 3},
                           {".shipped", 3}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.lacking) + ", version " + std::to_string(c.installed));
        QDir(UserRoot()).removeRecursively();
        MakeSharedCopy(UserRoot());
        const QString program = Install(QStringLiteral("opt/program"), 1);
        SetAsideByThePreviousVersion(program, UserRoot(), QString::fromLatin1(c.lacking));
        const QString aside = PreviousSetAside(program, UserRoot());
        const QString asideBefore = Contents(aside + QLatin1Char('/'));
        Install(QStringLiteral("opt/program"), c.installed);

        CUserDataCopy copy = Copy(program);
        QString error;
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(UsersWorkRows(copy.Folder()).join(' ').toStdString(), work.toStdString());
        const QString sysData = copy.Folder() + QStringLiteral("System/SysData.dat");
        EXPECT_EQ(Rows(sysData, QStringLiteral("select Name from RoomOccupation where ID >= 1000000 order by Name")),
                  (QStringList{QStringLiteral("会客室"), QStringLiteral("阅览室")}));
        EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("lib/Material.mdb"),
                       QStringLiteral("select Name from Material where ID >= 1000000 and Name <> '我的材料' order by Name")),
                  (QStringList{QStringLiteral("保温砂浆"), QStringLiteral("隔热涂料")}));
        // The shared copy's records, in both, are there once.
        EXPECT_EQ(Rows(sysData, QStringLiteral("select count(*) from WeatherData where City = '自建'")), QStringList{"1"});
        const QString notice = Told(copy);
        const QString given = QStringLiteral("较早的版本曾把您的用户数据目录%1当作不完整移到%2；其中的记录已并入现在使用的用户数据目录")
                                  .arg(QDir::cleanPath(copy.Folder()), aside);
        EXPECT_EQ(notice.count(given), 1) << notice.toStdString();
        EXPECT_EQ(notice.contains(QStringLiteral("您自己的记录和修改都已保留")), c.installed > 1) << notice.toStdString();
        EXPECT_EQ(Contents(aside + QLatin1Char('/')), asideBefore);

        // Told once; the next start brings nothing again.
        const QString after = Contents(copy.Folder());
        CUserDataCopy next = Copy(program);
        ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Told(next).toStdString(), "");
        EXPECT_EQ(Contents(copy.Folder()), after);
    }
}

// A folder holding none of the user's databases, only the mark of a start (a file manager that
// hides dot-files leaves a copy deleted so), was taken for a whole copy: in the copy's place it was
// filled from the installation and told as the user's copy, as another program folder's copy used
// last it was taken over and the shared copy called used earlier, set aside it was put back and
// filled. It is no copy: skipped as a half-made one, never filled, and the user's records arrive
// from the shared copy.
TEST_F(CUserDataTakeOverTest, AFolderHoldingOnlyTheMarkOfAStartIsNoCopy)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    const QString name = CUserDataCopies::CopyName(program);
    struct SCase
    {
        const char* what;
        QString folder;
        // Named in the notice as half made, with all the user's databases lacking.
        const char* named;
    };
    const QString lacks = QStringLiteral("（缺少System/SysData.dat、System/SysParam.dat、lib/Material.mdb）");
    const SCase cases[] = {
        {"in the copy's place", name, "不完整%1，已移到"},
        {"another program folder's copy", CUserDataCopies::CopyName(Install(QStringLiteral("opt/B"), 1)),
         "不完整%1，没有沿用"},
        {"set aside and hidden", QLatin1Char('.') + name + QStringLiteral(".incomplete-20260101-080000"), ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(UserRoot()).removeRecursively();
        MakeSharedCopy(UserRoot());
        StartedAt(UserRoot(), QDateTime::currentDateTime().addSecs(-3600));
        const QString mark = UserRoot() + QLatin1Char('/') + c.folder + QStringLiteral("/.used");
        WriteFile(mark, QByteArray());

        CUserDataCopy copy = Copy(program);
        QString error;
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4 自建|1"));
        const QString notice = Told(copy);
        EXPECT_TRUE(notice.contains(QStringLiteral("已沿用此前的用户数据%1中的记录").arg(UserRoot()))) << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("使用得较早"))) << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("已从程序目录"))) << notice.toStdString();
        if (*c.named) {
            EXPECT_EQ(notice.count(QString::fromUtf8(c.named).arg(lacks)), 1) << notice.toStdString();
        }
        // What held the mark holds it alone, wherever it is now.
        QStringList marks;
        QDirIterator it(UserRoot(), {QStringLiteral(".used")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString folder = QFileInfo(it.next()).absolutePath();
            if (folder != QDir::cleanPath(copy.Folder()) && folder != UserRoot())
                marks << QString::number(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size());
        }
        EXPECT_EQ(marks, QStringList{QStringLiteral("1")});
    }
}

// A user of a version that recorded nothing of what a copy took over installs this one beside it:
// the copy that version made took the shared copy over, which was not used since, and the new
// program folder called the shared copy used earlier though its records arrived. It is not named,
// by this folder nor by one after it; a shared copy used after that copy was made still is.
TEST_F(CUserDataTakeOverTest, TheSharedCopyTakenOverByAnEarlierVersionIsNotCalledPassedOver)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (const bool usedSince : {false, true}) {
        SCOPED_TRACE(usedSince ? "the shared copy used since" : "the shared copy not used since");
        QDir(UserRoot()).removeRecursively();
        MakeSharedCopy(UserRoot());
        StartedAt(UserRoot(), now.addSecs(-7200));
        const QString earlier = FirstCopy(Install(QStringLiteral("opt/earlier"), 1));
        ASSERT_FALSE(earlier.isEmpty());
        // The earlier version kept no record of what it took over.
        ASSERT_TRUE(QFile::remove(earlier + CUserDataCopies::TakenOverName()));
        StartedAt(earlier, now.addSecs(-3600));
        if (usedSince)
            Touch(UserRoot() + QStringLiteral("/System/SysData.dat"), now.addSecs(-3000));
        Touch(earlier + QStringLiteral(".used"), now.addSecs(-2400));

        for (const char* folder : {"opt/this", "opt/next"}) {
            CUserDataCopy copy = Copy(Install(QString::fromLatin1(folder), 1));
            QString error;
            ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
            const QString notice = Told(copy);
            EXPECT_TRUE(notice.contains(QStringLiteral("已沿用此前的用户数据"))) << notice.toStdString();
            const bool named = notice.contains(QStringLiteral("使用得较早，没有沿用，其中的记录和修改仍在原处：%1").arg(UserRoot()));
            EXPECT_EQ(named, usedSince) << folder << "\n" << notice.toStdString();
        }
    }
}

// The copy the previous version set aside was of an older system schema (an earlier version took
// over data below 57 and the previous version set it aside before bringing it up). Its records are
// brought up with it, in a copy of its databases, and come back in every database, as a start
// brings up the copy in use; it is not called of another version, and the folder keeps its own.
// The user's base material named as the installation's stays a material of its own.
TEST_F(CUserDataTakeOverTest, ACopySetAsideOfAnOlderSchemaGivesItsRecordsBack)
{
    CTestProgramFolder installed;
    const QString program = QDir::cleanPath(installed.Path());
    struct SCase
    {
        int version;
        // The folder holds no system parameters (it bears the mark of a finished start).
        bool withoutParameters;
    };
    for (const SCase c : {SCase{56, false}, SCase{50, false}, SCase{56, true}}) {
        SCOPED_TRACE(std::to_string(c.version) + (c.withoutParameters ? " without the system parameters" : ""));
        QDir(UserRoot()).removeRecursively();
        SetAsideByThePreviousVersion(program, UserRoot(), QStringLiteral(".shipped/System/SysData.dat"));
        const QString aside = PreviousSetAside(program, UserRoot());
        {
            CDbConnection sysData(QStringLiteral("older_aside_data"));
            CDbConnection sysParam(QStringLiteral("older_aside_param"));
            sysData.Open(aside + QStringLiteral("/System/SysData.dat"));
            sysParam.Open(aside + QStringLiteral("/System/SysParam.dat"));
            COldSchema::DowngradeSystem(sysData, sysParam, c.version);
        }
        if (c.withoutParameters) {
            ASSERT_TRUE(QFile::remove(aside + QStringLiteral("/System/SysParam.dat")));
        }
        const QString asideBefore = Contents(aside + QLatin1Char('/'));

        CUserDataCopy copy = Copy(program);
        QString error;
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        // The user's base material is named as one the installation ships: both are there, each
        // with its node.
        EXPECT_EQ(UsersWorkRows(copy.Folder()).join(' ').toStdString(),
                  c.withoutParameters ? "阅览室|11.0 阅城|2.0 保温砂浆|0.29|1 保温砂浆|0.07|1"
                                      : "阅览室|11.0 阅城|2.0 我的模板 /home/user/办公楼.VLZ 保温砂浆|0.29|1 保温砂浆|0.07|1");
        EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysData.dat"),
                       QStringLiteral("select f_value from tbl_sysversion where f_key = 'sysversion'")),
                  QStringList{QStringLiteral("57")});
        const QString notice = Told(copy);
        EXPECT_TRUE(notice.contains(QStringLiteral("其中的记录已并入现在使用的用户数据目录"))) << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("没有并入"))) << notice.toStdString();
        EXPECT_EQ(Contents(aside + QLatin1Char('/')), asideBefore);
    }
}

// The previous version set aside a copy that held the user's work and made it again by taking
// over the shared copy, recording nothing of it; the user installs this version in a folder of its
// own beside, which takes that copy over. The folder set aside gives its records back there too,
// named as set aside from the copy it was; where the copy taken over had taken them back already
// they arrive with it, told by neither. The shared copy, whose records arrived through the copy
// taken, is not called passed over, before or after that copy took the folder's records back.
TEST_F(CUserDataTakeOverTest, ACopySetAsideComesBackToAProgramFolderInstalledBeside)
{
    const QString work = QStringLiteral("阅览室|11.0 阅城|2.0 我的模板 /home/user/办公楼.VLZ 保温砂浆|0.07|1");
    const QDateTime now = QDateTime::currentDateTime();
    for (const bool takenBackFirst : {false, true}) {
        SCOPED_TRACE(takenBackFirst ? "taken back by the copy first" : "the copy not started since");
        QDir(UserRoot()).removeRecursively();
        MakeSharedCopy(UserRoot());
        StartedAt(UserRoot(), now.addSecs(-7200));
        const QString previous = Install(QStringLiteral("opt/program"), 1);
        SetAsideByThePreviousVersion(previous, UserRoot(), QStringLiteral(".shipped"));
        const QString earlier = UserRoot() + QLatin1Char('/') + CUserDataCopies::CopyName(previous);
        ASSERT_TRUE(QFile::remove(earlier + QLatin1Char('/') + CUserDataCopies::TakenOverName()));
        StartedAt(earlier, now.addSecs(-3600));
        const QString aside = PreviousSetAside(previous, UserRoot());
        const QString given = QStringLiteral("较早的版本曾把您的用户数据目录%1当作不完整移到%2；其中的记录已并入").arg(earlier, aside);
        if (takenBackFirst) {
            CUserDataCopy copy = Copy(previous);
            QString error;
            ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
            EXPECT_EQ(Told(copy).count(given), 1);
        }

        CUserDataCopy beside = Copy(Install(QStringLiteral("opt/beside"), 1));
        QString error;
        ASSERT_TRUE(beside.Prepare(error)) << error.toStdString();
        EXPECT_EQ(UsersWorkRows(beside.Folder()).join(' ').toStdString(), work.toStdString());
        const QString notice = Told(beside);
        EXPECT_TRUE(notice.contains(QStringLiteral("已沿用此前的用户数据%1中的记录").arg(earlier))) << notice.toStdString();
        EXPECT_EQ(notice.count(given), takenBackFirst ? 0 : 1) << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("使用得较早"))) << notice.toStdString();

        CUserDataCopy next = Copy(Install(QStringLiteral("opt/beside"), 1));
        ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Told(next).toStdString(), "");
    }
}

// A database of the folder set aside is no database (a stop while it was written left it empty, or
// it was overwritten): the folder's other databases give their records back all the same, what
// could not be read is named once, and no later start tries again.
TEST_F(CUserDataTakeOverTest, ADatabaseOfTheFolderSetAsideThatCannotBeReadKeepsNoOtherBack)
{
    struct SCase
    {
        const char* database;
        QByteArray bytes;
        // The user's work that comes back, and the line naming what could not be read.
        const char* back;
        const char* named;
    };
    const SCase cases[] = {
        {"System/SysData.dat", QByteArray(), "我的模板 /home/user/办公楼.VLZ 保温砂浆|0.07|1", ""},
        {"lib/Material.mdb", QByteArray(5000, '\x5a'), "阅览室|11.0 阅城|2.0 我的模板 /home/user/办公楼.VLZ",
         "中的lib/Material.mdb无法读取，其中的记录没有并入"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.database);
        QDir(UserRoot()).removeRecursively();
        MakeSharedCopy(UserRoot());
        const QString program = Install(QStringLiteral("opt/program"), 1);
        SetAsideByThePreviousVersion(program, UserRoot(), QStringLiteral(".shipped"));
        const QString aside = PreviousSetAside(program, UserRoot());
        WriteFile(aside + QLatin1Char('/') + QLatin1String(c.database), c.bytes);

        CUserDataCopy copy = Copy(program);
        QString error;
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(UsersWorkRows(copy.Folder()).join(' ').toStdString(), c.back);
        const QString notice = Told(copy);
        EXPECT_FALSE(notice.contains(QStringLiteral("下次启动时再试"))) << notice.toStdString();
        EXPECT_EQ(notice.count(QStringLiteral("其中的记录已并入现在使用的用户数据目录")), 1) << notice.toStdString();
        if (*c.named) {
            EXPECT_EQ(notice.count(aside + QString::fromUtf8(c.named)), 1) << notice.toStdString();
        }

        const QString after = Contents(copy.Folder());
        CUserDataCopy next = Copy(program);
        ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Told(next).toStdString(), "");
        EXPECT_EQ(Contents(copy.Folder()), after);
    }
}

// A project template is its record and its file (Module/<name>.MDU); a record without its file is
// dropped from the list of templates. The templates of a folder set aside come back with their
// files; a template the copy holds under the same name keeps its own file.
TEST_F(CUserDataTakeOverTest, AFolderSetAsideGivesItsTemplatesBackWithTheirFiles)
{
    MakeSharedCopy(UserRoot());
    const QString program = Install(QStringLiteral("opt/program"), 1);
    SetAsideByThePreviousVersion(program, UserRoot(), QStringLiteral(".shipped"));
    const QString aside = PreviousSetAside(program, UserRoot());
    const QString copyFolder = UserRoot() + QLatin1Char('/') + CUserDataCopies::CopyName(program);
    WriteFile(aside + QStringLiteral("/Module/我的模板.MDU"), "the template set aside");
    Sql(aside + QStringLiteral("/System/SysParam.dat"), {QStringLiteral("insert into ModuleData (Name, Date) values ('共用模板', '2026-01-01')")});
    WriteFile(aside + QStringLiteral("/Module/共用模板.MDU"), "the template set aside of a name the copy has");
    Sql(copyFolder + QStringLiteral("/System/SysParam.dat"), {QStringLiteral("insert into ModuleData (Name, Date) values ('共用模板', '2026-02-01')")});
    WriteFile(copyFolder + QStringLiteral("/Module/共用模板.MDU"), "the copy's template");

    CUserDataCopy copy = Copy(program);
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysParam.dat"), QStringLiteral("select Name from ModuleData order by Name")),
              (QStringList{QStringLiteral("共用模板"), QStringLiteral("我的模板")}));
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("Module/我的模板.MDU")), "the template set aside");
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("Module/共用模板.MDU")), "the copy's template");
    EXPECT_EQ(ReadFile(aside + QStringLiteral("/Module/我的模板.MDU")), "the template set aside");
}

// A start of the previous version stopped after it had put the copy made again in its place and
// before it showed the folder it set aside: the folder is still hidden beside a copy in place. The
// next start shows it and gives its records back at once, told once.
TEST_F(CUserDataTakeOverTest, AFolderSetAsideLeftHiddenBesideTheCopyGivesItsRecordsBackAtTheNextStart)
{
    MakeSharedCopy(UserRoot());
    const QString program = Install(QStringLiteral("opt/program"), 1);
    SetAsideByThePreviousVersion(program, UserRoot(), QStringLiteral(".shipped"));
    const QString aside = PreviousSetAside(program, UserRoot());
    const QString hidden = QFileInfo(aside).absolutePath() + QStringLiteral("/.") + QFileInfo(aside).fileName();
    ASSERT_TRUE(QDir().rename(aside, hidden));

    CUserDataCopy copy = Copy(program);
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(UsersWorkRows(copy.Folder()).join(' ').toStdString(), "阅览室|11.0 阅城|2.0 我的模板 /home/user/办公楼.VLZ 保温砂浆|0.07|1");
    const QString notice = Told(copy);
    EXPECT_EQ(notice.count(QStringLiteral("当作不完整移到%1；其中的记录已并入").arg(aside)), 1) << notice.toStdString();
    CUserDataCopy next = Copy(program);
    ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Told(next).toStdString(), "");
}
