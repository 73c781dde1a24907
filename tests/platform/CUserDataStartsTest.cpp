// Starts of the per-user copy of the data in processes of their own, started together as a user
// starts the program and book tools: run as the user whose data folder it is (a root run goes as
// "nobody", whom the permissions bind as they bind a user).
#include "model/CUserDataRules.h"
#include "platform/core/CFileLock.h"
#include "platform/core/CUserDataCopies.h"
#include "platform/core/CUserDataCopy.h"
#include "tests/platform/CUserDataCopyFixture.h"
#include "tests/support/BuildFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace UserDataFixture;

namespace {
constexpr uid_t Nobody = 65534;

bool RunsAsRoot()
{
    return ::geteuid() == 0;
}

void GiveTo(uid_t account, const QString& path)
{
    const QString owner = QStringLiteral("%1:%1").arg(account);
    ASSERT_EQ(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), owner, path}), 0);
}

void GiveToNobody(const QString& path)
{
    GiveTo(Nobody, path);
}

// A start of the copy as the user runs it (as account when the tests run as root); its output is
// the notice it told, or its failure.
std::unique_ptr<QProcess> StartAsUser(const QString& program, const QString& root, int waitMs = -1, uid_t account = Nobody)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tests' own temporary folder is root's alone.
    environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    process->setProcessEnvironment(environment);
    QStringList arguments{TestProgram(QStringLiteral("user_data_start")), program, root};
    if (waitMs >= 0)
        arguments << QString::number(waitMs);
    if (RunsAsRoot()) {
        arguments.prepend(QStringLiteral("--clear-groups"));
        arguments.prepend(QStringLiteral("--regid=%1").arg(account));
        arguments.prepend(QStringLiteral("--reuid=%1").arg(account));
        process->start(QStringLiteral("setpriv"), arguments);
    } else {
        process->start(arguments.takeFirst(), arguments);
    }
    return process;
}

// A start run to its end: its exit code and what it wrote to its error output.
int Finished(QProcess& start, QString& errors)
{
    EXPECT_TRUE(start.waitForFinished(600000)) << start.errorString().toStdString();
    errors = QString::fromUtf8(start.readAllStandardError());
    return start.exitStatus() == QProcess::NormalExit ? start.exitCode() : -1;
}

mode_t Mode(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

bool MountNamespaces()
{
    return QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")}) == 0;
}

// A disk of the test's own, in a mount namespace: the folder disk as it is, bound read-only, or a
// small tmpfs mounted on the folder full, given a copy of disk's data folder and filled up.
struct SDisk
{
    const char* what;
    // What a write there fails with, in the program's words.
    const char* cause;
};
const SDisk Disks[] = {{"roomy", ""}, {"read-only", "磁盘是只读的，不能写入"}, {"full", "磁盘空间不足"}};

// Runs the shell command on that disk with $0 the user's data folder "didivov" there: its exit
// status, with what it printed in told and its error output in errors.
int OnDisk(const SDisk& on, const QString& disk, const QString& full, const QString& command, QString& told, QString& errors)
{
    const QString what = QString::fromLatin1(on.what);
    QString script = command;
    QString root = disk;
    if (what == QLatin1String("read-only")) {
        script = QStringLiteral("mount --bind '%1' '%1' && mount -o remount,bind,ro '%1' '%1' && %2").arg(disk, command);
    } else if (what == QLatin1String("full")) {
        script = QStringLiteral("mount -t tmpfs -o size=4m tmpfs '%1' && cp -a '%2/didivov' '%1/' && "
                                "{ dd if=/dev/zero of='%1/fill' bs=16k 2>/dev/null; true; } && %3")
                     .arg(full, disk, command);
        root = full;
    }
    QProcess process;
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script, root + QStringLiteral("/didivov")});
    const int status = Finished(process, errors);
    told = QString::fromUtf8(process.readAllStandardOutput());
    return status;
}

class CUserDataStartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Under /tmp, which every user may pass through, unlike the tests' own temporary folder.
        m_base = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/didivov-starts-XXXXXX"));
        ASSERT_TRUE(m_base->isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(m_base->path()).constData(), 0755), 0);
    }
    QString Path(const QString& relative) const { return m_base->filePath(relative); }
    // A program folder of data version 1, and the folders OnDisk makes its disks of.
    std::tuple<QString, QString, QString> DiskFolders() const
    {
        const QString program = Path(QStringLiteral("opt/program"));
        MakeProgramFolder(program, 1);
        return {program, Path(QStringLiteral("disk")), Path(QStringLiteral("full"))};
    }

    std::unique_ptr<QTemporaryDir> m_base;
};
} // namespace

// A lock file left read-only, or left by a start under another account (sudo keeping HOME), kept
// the starts of the program from taking turns: four first starts together each rebuilt the same
// half-made copy while another wrote into it, and failed. Whatever such a file is, the starts take
// turns: none fails, the copy is one whole copy, equal to a single start's, and its take-over of
// the shared copy is told once.
TEST_F(CUserDataStartsTest, FirstStartsTogetherMakeOneWholeCopyWhateverLockFileWasLeft)
{
    const QString program = Path(QStringLiteral("opt/program"));
    MakeProgramFolder(program, 3);
    // Enough records that a take-over takes a while.
    QStringList cities{QStringLiteral("begin")};
    for (int i = 0; i < 20000; ++i)
        cities << QStringLiteral("insert into WeatherData (Lib_name, Country, Area, City) values ('GB', '中国', 'A', 'C%1')").arg(i);
    Sql(program + QStringLiteral("/System/SysData.dat"), cities << QStringLiteral("commit"));

    // What one start alone makes of the shared copy.
    const QString alone = Path(QStringLiteral("alone/didivov"));
    MakeSharedCopy(alone);
    CUserDataCopy single(program, alone, CUserDataRules::Rules());
    QString error;
    ASSERT_TRUE(single.Prepare(error)) << error.toStdString();
    const QString whole = Contents(single.Folder());
    const QString name = QDir(single.Folder()).dirName();

    struct SLeft
    {
        const char* what;
        uid_t owner;
        mode_t mode;
    };
    std::vector<SLeft> lefts{{"a lock file of mode 444", Nobody, 0444}};
    if (RunsAsRoot())
        lefts.push_back({"a lock file of another owner", 0, 0600});
    for (const SLeft& left : lefts) {
        SCOPED_TRACE(left.what);
        const QString home = Path(QStringLiteral("home"));
        QDir(home).removeRecursively();
        const QString root = home + QStringLiteral("/.local/share/didivov");
        MakeSharedCopy(root);
        const QString lock = root + QLatin1Char('/') + name + QStringLiteral(".lock");
        WriteFile(lock, "4242\ndidivov\nthis-host\n");
        if (RunsAsRoot())
            GiveToNobody(home);
        ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), RunsAsRoot() ? left.owner : ::geteuid(), static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), left.mode), 0);

        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < 4; ++i)
            starts.push_back(StartAsUser(program, root));
        QString told;
        for (const auto& start : starts) {
            // Each waits at most 120 s for another; the bound only keeps a broken run from hanging.
            ASSERT_TRUE(start->waitForFinished(600000)) << start->errorString().toStdString();
            const QString failure = QString::fromUtf8(start->readAllStandardError());
            EXPECT_EQ(start->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(start->exitCode(), 0) << failure.toStdString();
            told += QString::fromUtf8(start->readAllStandardOutput());
        }
        EXPECT_EQ(told.count(QStringLiteral("已沿用此前的用户数据")), 1) << told.toStdString();
        const QString copy = root + QLatin1Char('/') + name + QLatin1Char('/');
        EXPECT_EQ(Contents(copy).toStdString(), whole.toStdString());
        // Nothing half made is left beside it.
        EXPECT_EQ(QDir(root).entryList({QLatin1Char('.') + name + QStringLiteral("*")}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
}

// The lock of a user's data folder was open to every account that may pass through the home: a
// process of another account holding it kept the user's program from starting for 120 s, and the
// user could not end it. The folder is the user's alone, also one an earlier version made open to
// all; a holder of another account is named; a folder the user closed to itself names itself, not
// a lock file that is not there.
TEST_F(CUserDataStartsTest, TheDataFolderIsTheUsersAloneAndAHolderOfAnotherAccountIsNamed)
{
    const QString program = Path(QStringLiteral("opt/program"));
    MakeProgramFolder(program, 1);
    const QString home = Path(QStringLiteral("home"));
    const QString root = home + QStringLiteral("/.local/share/didivov");
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
    if (RunsAsRoot())
        GiveToNobody(home);
    QString errors;
    EXPECT_EQ(Finished(*StartAsUser(program, root), errors), 0) << errors.toStdString();
    EXPECT_EQ(Mode(root), 0700u);

    if (RunsAsRoot()) {
        // Another account can no longer open it, and so not lock it.
        EXPECT_NE(QProcess::execute(QStringLiteral("setpriv"),
                                    {QStringLiteral("--reuid=65533"), QStringLiteral("--regid=65533"),
                                     QStringLiteral("--clear-groups"), QStringLiteral("flock"), QStringLiteral("-n"), root,
                                     QStringLiteral("true")}),
                  0);
        // One that may (the administrator) is named while it holds it.
        CFileLock held(root);
        ASSERT_EQ(held.TryLock(), CFileLock::EState::Locked);
        EXPECT_EQ(Finished(*StartAsUser(program, root, 300), errors), 1);
        EXPECT_TRUE(errors.startsWith(QStringLiteral("账户root的程序（进程号%1）锁定您的用户数据目录%2已超过1秒，本程序没有启动。")
                                          .arg(::getpid())
                                          .arg(root)))
            << errors.toStdString();
    }

    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0), 0);
    EXPECT_EQ(Finished(*StartAsUser(program, root), errors), 1);
    EXPECT_TRUE(errors.startsWith(QStringLiteral("无法打开用户数据目录%1：没有访问权限。").arg(root))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral(".lock"))) << errors.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0700), 0);
}

// A run as root with a user's HOME (sudo -E) left the user's ~/.local, ~/.local/share and copy
// root's, and the user could no longer start, told only that writing was not permitted. Root
// writes nothing in another account's home; a user's start names the owner of a data folder or
// copy such a run left.
TEST_F(CUserDataStartsTest, RootWritesNothingInAnotherAccountsHomeAndAForeignCopyNamesItsOwner)
{
    if (!RunsAsRoot())
        GTEST_SKIP() << "the administrator and a second account are needed";
    const QString program = Path(QStringLiteral("opt/program"));
    MakeProgramFolder(program, 1);
    const QString home = Path(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    GiveToNobody(home);
    const QString root = home + QStringLiteral("/.local/share/didivov");
    CUserDataCopy asRoot(program, root, CUserDataRules::Rules());
    QString error;
    EXPECT_FALSE(asRoot.Prepare(error));
    EXPECT_TRUE(error.contains(QStringLiteral("将建在账户nobody的文件夹%1中；本程序以账户root运行").arg(home))) << error.toStdString();
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // What such a run of an earlier version left: the data folder root's, or the copy in it.
    const QString copy = root + QLatin1Char('/') + QDir(asRoot.Folder()).dirName();
    ASSERT_TRUE(QDir().mkpath(copy));
    QString errors;
    EXPECT_EQ(Finished(*StartAsUser(program, root), errors), 1);
    EXPECT_TRUE(errors.startsWith(QStringLiteral("用户数据目录%1属于账户root，不属于运行本程序的账户nobody").arg(root)))
        << errors.toStdString();
    GiveToNobody(home);
    ASSERT_EQ(::chown(QFile::encodeName(copy).constData(), 0, 0), 0);
    EXPECT_EQ(Finished(*StartAsUser(program, root), errors), 1);
    EXPECT_TRUE(errors.startsWith(QStringLiteral("用户数据目录%1属于账户root，不属于运行本程序的账户nobody").arg(copy)))
        << errors.toStdString();
}

// Every start wrote a scratch file beside the user's language file, so a whole, unchanged copy on
// a full disk or a read-only data folder could not start, with the system's English words for why;
// and with an update of the installation waiting, the program did not start at all, then named the
// file it keeps its notice in as a database that could not be opened. A start over a whole copy
// writes nothing when nothing changed, and one that cannot write what changed starts on the copy as
// it is and says in the program's words what waits and why.
TEST_F(CUserDataStartsTest, AStartOverAWholeCopyStartsOnAFullOrReadOnlyDisk)
{
    if (!MountNamespaces())
        GTEST_SKIP() << "no mount namespace can be had here";
    const auto [program, disk, full] = DiskFolders();
    ASSERT_TRUE(QDir().mkpath(disk) && QDir().mkpath(full));
    CUserDataCopy first(program, disk + QStringLiteral("/didivov"), CUserDataRules::Rules());
    QString error;
    ASSERT_TRUE(first.Prepare(error)) << error.toStdString();
    const QString start =
        QStringLiteral("exec '%1' '%2' \"$0\"").arg(TestProgram(QStringLiteral("user_data_start")), program);
    for (const SDisk& on : Disks) {
        SCOPED_TRACE(on.what);
        QString told, errors;
        EXPECT_EQ(OnDisk(on, disk, full, start, told, errors), 0) << errors.toStdString();
        EXPECT_EQ(told.toStdString(), "");
    }
    // The installation adds a report template: the copy cannot take it there.
    WriteFile(program + QStringLiteral("/lib/Report/new.grf"), "new");
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,} [a-z]{2,}"));
    for (const SDisk& on : Disks) {
        if (!*on.cause)
            continue;
        SCOPED_TRACE(on.what);
        QString told, errors;
        EXPECT_EQ(OnDisk(on, disk, full, start, told, errors), 0) << errors.toStdString();
        EXPECT_TRUE(told.startsWith(QStringLiteral("程序目录%1中的数据未能带入您的用户数据目录").arg(program))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(on.cause))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("本次使用其中原有的数据启动，下次启动时再带入。"))) << told.toStdString();
        EXPECT_FALSE(told.contains(english)) << told.toStdString();
        // The cause is the disk's: no database of the user's, nor the file the program keeps its
        // notice in, failed.
        EXPECT_FALSE(told.contains(QStringLiteral("数据库")) || told.contains(QStringLiteral(".notice"))) << told.toStdString();
    }
    // With room, the next start takes it and tells it once.
    for (int n = 1; n >= 0; --n) {
        CUserDataCopy next(program, disk + QStringLiteral("/didivov"), CUserDataRules::Rules());
        ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
        EXPECT_EQ(next.Notice().join(QLatin1Char('\n')).count(QStringLiteral("已随新安装更新")), n)
            << next.Notice().join(QLatin1Char('\n')).toStdString();
        next.Told();
    }
    EXPECT_EQ(ReadFile(first.Folder() + QStringLiteral("lib/Report/new.grf")), "new");
}

// A copy the user worked in was set aside as incomplete, and the user's records hidden with it,
// when it lacked a base (a merge earlier versions left to a later start), a database beside the
// mark of a finished start, or the bases altogether: on a full disk the start then failed with the
// copy hidden, on a read-only one it failed outright. Such a copy is whole: on every disk the
// start goes on with it, the user's record there, nothing set aside, no cause told that was not
// seen.
TEST_F(CUserDataStartsTest, ACopyHoldingTheUsersWorkIsUsedOnEveryDiskAndNothingIsSetAside)
{
    if (!MountNamespaces())
        GTEST_SKIP() << "no mount namespace can be had here";
    const auto [program, disk, full] = DiskFolders();
    const QString name = CUserDataCopies::CopyName(program);
    struct SShape
    {
        const char* what;
        const char* removed;
        // What a start with room tells; nothing when empty.
        const char* told;
    };
    const SShape shapes[] = {
        {"without the base of the system data", ".shipped/System/SysData.dat", ""},
        {"a database missing beside the mark of a finished start", "lib/Material.mdb",
         "中缺失，已从程序目录%1恢复：lib/Material.mdb"},
        {"without the bases", ".shipped", ""},
    };
    const QString command =
        QStringLiteral("'%1' '%2' \"$0\"; echo '=='; sqlite3 \"$0/%3/System/SysData.dat\" "
                       "\"select Name from RoomOccupation where Name = '阅览室'\"; ls -A \"$0\"")
            .arg(TestProgram(QStringLiteral("user_data_start")), program, name);
    for (const SShape& shape : shapes) {
        for (const SDisk& on : Disks) {
            SCOPED_TRACE(std::string(shape.what) + ", " + on.what);
            QDir(disk).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(disk) && QDir().mkpath(full));
            CUserDataCopy first(program, disk + QStringLiteral("/didivov"), CUserDataRules::Rules());
            QString error;
            ASSERT_TRUE(first.Prepare(error)) << error.toStdString();
            first.Told();
            Sql(first.Folder() + QStringLiteral("System/SysData.dat"),
                {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('阅览室', 11)")});
            const QString removed = first.Folder() + QLatin1String(shape.removed);
            ASSERT_TRUE(QFileInfo(removed).isDir() ? QDir(removed).removeRecursively() : QFile::remove(removed));

            QString told, errors;
            EXPECT_EQ(OnDisk(on, disk, full, command, told, errors), 0) << errors.toStdString();
            const QString notice = told.section(QStringLiteral("==\n"), 0, 0);
            const QString after = told.section(QStringLiteral("==\n"), 1);
            EXPECT_TRUE(after.startsWith(QStringLiteral("阅览室\n"))) << told.toStdString() << errors.toStdString();
            EXPECT_FALSE(after.contains(QStringLiteral("incomplete"))) << after.toStdString();
            EXPECT_FALSE(notice.contains(QStringLiteral("不完整"))) << notice.toStdString();
            EXPECT_FALSE(notice.contains(QStringLiteral("随新安装更新"))) << notice.toStdString();
            if (*on.cause)
                continue;
            if (*shape.told)
                EXPECT_TRUE(notice.contains(QString::fromUtf8(shape.told).arg(program))) << notice.toStdString();
            else
                EXPECT_EQ(notice.toStdString(), "");
        }
    }
}

// The previous version, installed first, set aside for each user a copy that held the user's work
// (it lacked the base of its system data, or its bases) and made the copy again by take-over, in
// which the user went on; a file manager that hides dot-files left another program folder's copy
// as its mark alone. This version installed over it gave none of the work back. Three accounts
// start it as they would: the records of each, in every database, are in the copy it uses, beside
// those it added since; it is told once; the mark alone is neither taken over nor filled.
TEST_F(CUserDataStartsTest, ThreeAccountsFindEveryRecordAfterThisVersionIsInstalledOverThePreviousOne)
{
    const QString program = Path(QStringLiteral("opt/program"));
    MakeProgramFolder(program, 1);
    const QString other = CUserDataCopies::CopyName(Path(QStringLiteral("opt/other")));
    struct SAccount
    {
        uid_t account;
        const char* lacking;
        bool markAlone;
    };
    const SAccount accounts[] = {{Nobody, ".shipped/System/SysData.dat", false},
                                 {Nobody - 1, ".shipped", true},
                                 {Nobody - 2, ".shipped/System/SysData.dat", true}};
    const auto root = [&](const SAccount& account) {
        return Path(QStringLiteral("home%1/.local/share/didivov").arg(account.account));
    };
    for (const SAccount& account : accounts) {
        MakeSharedCopy(root(account));
        SetAsideByThePreviousVersion(program, root(account), QString::fromLatin1(account.lacking));
        if (account.markAlone)
            WriteFile(root(account) + QLatin1Char('/') + other + QStringLiteral("/.used"), QByteArray());
        if (RunsAsRoot())
            GiveTo(account.account, Path(QStringLiteral("home%1").arg(account.account)));
    }
    ASSERT_TRUE(QDir(program).removeRecursively());
    MakeProgramFolder(program, 3);

    const QString copy = CUserDataCopies::CopyName(program);
    for (const SAccount& account : accounts) {
        SCOPED_TRACE(std::to_string(account.account));
        const QString given = QStringLiteral("较早的版本曾把您的用户数据目录%1/%2当作不完整移到%3；其中的记录已并入")
                                  .arg(root(account), copy, PreviousSetAside(program, root(account)));
        for (int start = 0; start < 2; ++start) {
            const auto process = StartAsUser(program, root(account), -1, account.account);
            QString errors;
            EXPECT_EQ(Finished(*process, errors), 0) << errors.toStdString();
            const QString told = QString::fromUtf8(process->readAllStandardOutput());
            EXPECT_EQ(told.count(given), start == 0 ? 1 : 0) << told.toStdString();
        }
        const QString folder = root(account) + QLatin1Char('/') + copy;
        EXPECT_EQ(UsersWorkRows(folder).join(' ').toStdString(), "阅览室|11.0 阅城|2.0 我的模板 /home/user/办公楼.VLZ 保温砂浆|0.07|1");
        // Beside what the user added since in the copy made again.
        EXPECT_EQ(Rows(folder + QStringLiteral("/System/SysData.dat"), QStringLiteral("select LightingPower from RoomOccupation where Name = '会客室'")),
                  QStringList{QStringLiteral("8")});
        EXPECT_EQ(Rows(folder + QStringLiteral("/lib/Material.mdb"), QStringLiteral("select lamda from Material where Name = '隔热涂料'")),
                  QStringList{QStringLiteral("0.05")});
        if (account.markAlone) {
            EXPECT_EQ(QDir(root(account) + QLatin1Char('/') + other).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral(".used")});
        }
    }
}

// A database of the folder set aside that the user may not read (another account's, or its mode
// changed) is named with the cause the user can act on, and the folder waits for it: once the
// user may read it, the next start gives the folder's records back, told once.
TEST_F(CUserDataStartsTest, AFileOfAFolderSetAsideTheUserMayNotReadIsNamedWithItsCause)
{
    const QString program = Path(QStringLiteral("opt/program"));
    MakeProgramFolder(program, 1);
    const QString root = Path(QStringLiteral("home/.local/share/didivov"));
    MakeSharedCopy(root);
    SetAsideByThePreviousVersion(program, root, QStringLiteral(".shipped"));
    if (RunsAsRoot())
        GiveToNobody(Path(QStringLiteral("home")));
    const QString locked = PreviousSetAside(program, root) + QStringLiteral("/lib/Material.mdb");
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);

    const auto start = [&] {
        const auto process = StartAsUser(program, root);
        QString errors;
        EXPECT_EQ(Finished(*process, errors), 0) << errors.toStdString();
        return QString::fromUtf8(process->readAllStandardOutput());
    };
    const QString waits = QStringLiteral("下次启动时再试：无法读取%1：没有访问权限").arg(locked);
    EXPECT_EQ(start().count(waits), 1);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0600), 0);
    const QString given = QStringLiteral("当作不完整移到%1；其中的记录已并入").arg(PreviousSetAside(program, root));
    const QString told = start();
    EXPECT_EQ(told.count(given), 1) << told.toStdString();
    EXPECT_EQ(told.count(waits), 0) << told.toStdString();
    EXPECT_EQ(start().toStdString(), "");
}
