// Starts of the per-user copy of the data in processes of their own, started together as a user
// starts the program and book tools: run as the user whose data folder it is (a root run goes as
// "nobody", whom the permissions bind as they bind a user).
#include "model/CUserDataRules.h"
#include "platform/core/CUserDataCopy.h"
#include "tests/platform/CUserDataCopyFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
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

void GiveToNobody(const QString& path)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), path}), 0);
}

// A start of the copy as the user runs it; its output is the notice it told, or its failure.
std::unique_ptr<QProcess> StartAsUser(const QString& program, const QString& root)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tests' own temporary folder is root's alone.
    environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    process->setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral(USER_DATA_START), program, root};
    if (RunsAsRoot()) {
        arguments.prepend(QStringLiteral("--clear-groups"));
        arguments.prepend(QStringLiteral("--regid=%1").arg(Nobody));
        arguments.prepend(QStringLiteral("--reuid=%1").arg(Nobody));
        process->start(QStringLiteral("setpriv"), arguments);
    } else {
        process->start(arguments.takeFirst(), arguments);
    }
    return process;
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
