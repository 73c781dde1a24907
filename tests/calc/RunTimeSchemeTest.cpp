// Operating schemes: the scheme file, the scheme list, the plan calendar and the scheme
// calculation with its CSV summary.
#include "tests/calc/CalcFixture.h"

#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/CRunTimeCalendar.h"
#include "calc/COperatingHourLoads.h"
#include "calc/CRunTimeMgr.h"
#include "calc/ResultAccumulation.h"
#include "model/CRoom.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/Exception.h"

#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CFileVariants.h"
#include "tests/support/TextBytes.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <deque>
#include <functional>
#include <limits>

namespace {
using StepRecord = CCalculate_Result_IsACLoadStepCalculation;

std::unique_ptr<RunTimeSys> Scheme(const QString& name, const QList<int>& rooms = {})
{
    auto scheme = std::make_unique<RunTimeSys>();
    scheme->Name = name;
    scheme->RoomIds = rooms;
    return scheme;
}

void Add(CRunTimeMgr& schemes, std::unique_ptr<RunTimeSys> scheme)
{
    const QString name = scheme->Name;
    ASSERT_TRUE(schemes.AddScheme(name, scheme));
}

int OnHours(const RunTimeSys& scheme)
{
    return static_cast<int>(std::count(scheme.HourFlags.begin(), scheme.HourFlags.end(), 1));
}
} // namespace

// --- the scheme file and the list --------------------------------------------------------------

class RunTimeFileTest : public ::testing::Test
{
protected:
    CFakeToolDialogs& Dialogs() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }
    QString File(const QString& name) const { return m_dir.filePath(name); }

    CTool m_tool{std::make_unique<CFakeToolDialogs>()};
    QTemporaryDir m_dir;
    CRunTimeMgr m_schemes;
};

TEST_F(RunTimeFileTest, ThreeSchemesComeBackExactly)
{
    auto office = Scheme(QStringLiteral("办公区"), {9, 3, 5});
    office->HourFlags.fill(0);
    office->HourFlags[0] = 1;
    office->HourFlags[RunTimeSys::HourCount - 1] = 1;
    for (int d = 0; d < RunTimeSys::Days; ++d)
        for (int k = 0; k < RunTimeSys::StoredSeries; ++k)
            office->Sum(k, d) = d * 10.25f + k;
    office->Sum(4, 7) = 99;    // a series the file does not keep
    office->Sum(0, 400) = 99;  // an hour entry beyond the days
    Add(m_schemes, std::move(office));
    Add(m_schemes, Scheme(QString()));
    Add(m_schemes, Scheme(QStringLiteral("Lobby"), {42}));

    m_schemes.SaveSchemeFile(File("a.run"));
    const QByteArray bytes = ReadFileBytes(File("a.run"));
    // 4 + per scheme 14,612 fixed bytes, the name and list name twice, 4 bytes per room.
    EXPECT_EQ(bytes.size(), 4 + 3 * 14612 + 2 * 6 + 4 * 3 + 2 * 5 + 4 * 1);

    CRunTimeMgr loaded;
    ASSERT_TRUE(loaded.LoadSchemeFile(File("a.run")));
    ASSERT_EQ(loaded.Count(), 3);
    const RunTimeSys& first = *loaded.SchemeAt(0);
    EXPECT_EQ(first.Name, QStringLiteral("办公区"));
    EXPECT_EQ(loaded.ListName(0), QStringLiteral("办公区"));
    EXPECT_EQ(first.RoomIds, (QList<int>{9, 3, 5}));
    EXPECT_EQ(OnHours(first), 2);
    EXPECT_EQ(first.Sum(3, 364), 364 * 10.25f + 3);
    EXPECT_EQ(first.Sum(4, 7), 0.0f);
    EXPECT_EQ(first.Sum(0, 400), 0.0f);
    EXPECT_TRUE(loaded.SchemeAt(1)->Name.isEmpty());
    EXPECT_EQ(OnHours(*loaded.SchemeAt(1)), 365 * 11);

    loaded.SaveSchemeFile(File("b.run"));
    EXPECT_EQ(ReadFileBytes(File("b.run")), bytes);
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
}

TEST_F(RunTimeFileTest, NoSchemeIsTheCountZero)
{
    m_schemes.SaveSchemeFile(File("empty.run"));
    EXPECT_EQ(ReadFileBytes(File("empty.run")), QByteArray(4, '\0'));
    // A file shorter than the count holds no scheme either.
    WriteFileBytes(File("short.run"), QByteArray(3, '\x7f'));
    EXPECT_TRUE(m_schemes.LoadSchemeFile(File("short.run")));
    EXPECT_EQ(m_schemes.Count(), 0);
}

TEST_F(RunTimeFileTest, AFailedWriteRaisesAndLeavesNoStrayFile)
{
    Add(m_schemes, Scheme(QStringLiteral("甲"), {1}));
    // A folder stands where the file should go: nothing can replace it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("busy.run")));
    EXPECT_THROW(m_schemes.SaveSchemeFile(File("busy.run")), Exception);
    EXPECT_TRUE(QFileInfo(File("busy.run")).isDir());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
}

// A file of one scheme (under 16 KB) stays in the write buffer until the commit: when the disk then
// takes no more, the old file stays whole and the message names the file and the cause.
TEST_F(RunTimeFileTest, AFailedWriteKeepsTheOldSchemeFileAndNamesTheCause)
{
    WriteFileBytes(File("old.run"), "old schemes");
    Add(m_schemes, Scheme(QStringLiteral("甲"), {1}));
    try {
        CFileSizeLimit full;
        m_schemes.SaveSchemeFile(File("old.run"));
        ADD_FAILURE() << "the write said it was whole";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("无法写入运行方案文件“%1”：文件超过了系统允许的大小").arg(File("old.run")));
    }
    EXPECT_EQ(ReadFileBytes(File("old.run")), "old schemes");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"old.run"});
}

// A "<project>.run" that is a FIFO or a device hung the opening of the project; one far larger
// than any scheme file was read whole.
TEST_F(RunTimeFileTest, AFileThatIsNoRegularFileOrTooLargeIsRefusedWithTheCause)
{
    std::vector<FileVariants::SMaker> makers = FileVariants::NonRegularFiles();
    makers.push_back({"larger than any scheme file",
                      [](const QString& path) { return FileVariants::MakeSparseFile(path, qint64(257) << 20); }});
    for (const FileVariants::SMaker& maker : makers) {
        SCOPED_TRACE(maker.what);
        const QString path = File(QString::fromLatin1(maker.what).replace('/', '_') + ".run");
        ASSERT_TRUE(maker.make(path));
        Dialogs().Messages.clear();
        CRunTimeMgr loaded;
        Add(loaded, Scheme(QStringLiteral("甲"), {1}));
        EXPECT_FALSE(loaded.LoadSchemeFile(path));
        EXPECT_EQ(loaded.Count(), 0);
        ASSERT_EQ(Dialogs().Messages.size(), 1);
        EXPECT_TRUE(Dialogs().Messages[0].startsWith(
            QStringLiteral("无法读取运行方案文件“%1”：").arg(QDir::toNativeSeparators(path))))
            << Dialogs().Messages[0].toStdString();
    }
}

// A bit flipped anywhere: the file is read (the flip fell into a name, a flag or a sum) or refused.
TEST_F(RunTimeFileTest, ABitFlippedFileIsReadOrRefused)
{
    Add(m_schemes, Scheme(QStringLiteral("甲"), {1, 2, 3}));
    Add(m_schemes, Scheme(QStringLiteral("乙"), {4}));
    const QByteArray good = m_schemes.SchemeFileBytes();
    for (const QByteArray& variant : FileVariants::BitFlips(good, 64)) {
        WriteFileBytes(File("flipped.run"), variant);
        Dialogs().MessageBoxes.clear();
        CRunTimeMgr loaded;
        if (loaded.LoadSchemeFile(File("flipped.run")))
            EXPECT_LE(loaded.Count(), 2);
        else
            EXPECT_EQ(Dialogs().MessageBoxes.size(), 1);
    }
}

TEST_F(RunTimeFileTest, ATruncatedFileIsRefusedAtEveryLength)
{
    Add(m_schemes, Scheme(QStringLiteral("甲"), {1, 2, 3}));
    Add(m_schemes, Scheme(QStringLiteral("乙"), {4}));
    Add(m_schemes, Scheme(QStringLiteral("丙")));
    const QByteArray bytes = m_schemes.SchemeFileBytes();
    int refused = 0;
    for (qsizetype length = 97; length < bytes.size(); length += 97) {
        WriteFileBytes(File("cut.run"), bytes.left(length));
        CRunTimeMgr loaded;
        EXPECT_FALSE(loaded.LoadSchemeFile(File("cut.run"))) << length;
        EXPECT_EQ(loaded.Count(), 0) << length;
        ++refused;
    }
    ASSERT_EQ(Dialogs().MessageBoxes.size(), refused);
    EXPECT_EQ(Dialogs().MessageBoxes.last().caption, QStringLiteral("错误"));
    EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("运行模式读取错误"));
}

TEST_F(RunTimeFileTest, ImpossibleCountsAndFlagsAreRefused)
{
    Add(m_schemes, Scheme(QStringLiteral("甲"), {1, 2}));
    const QByteArray good = m_schemes.SchemeFileBytes();
    const auto patched = [&](int offset, QByteArray value) {
        QByteArray bytes = good;
        bytes.replace(offset, value.size(), value);
        return bytes;
    };
    const int roomCount = 4 + 4 + 2 + RunTimeSys::HourCount;
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"negative scheme count", patched(0, QByteArray("\xff\xff\xff\xff", 4))},
        {"more schemes than bytes", patched(0, QByteArray("\x02\x00\x00\x00", 4))},
        {"name longer than the file", patched(4, QByteArray("\x00\x00\x00\x40", 4))},
        {"flag other than 0 or 1", patched(4 + 4 + 2 + 5, QByteArray("\x02", 1))},
        {"negative room count", patched(roomCount, QByteArray("\xfe\xff\xff\xff", 4))},
        {"rooms beyond the file", patched(roomCount, QByteArray("\x00\x00\x00\x10", 4))},
    };
    for (const auto& c : cases) {
        WriteFileBytes(File("bad.run"), c.bytes);
        CRunTimeMgr loaded;
        EXPECT_FALSE(loaded.LoadSchemeFile(File("bad.run"))) << c.what;
        EXPECT_EQ(loaded.Count(), 0) << c.what;
    }
    WriteFileBytes(File("good.run"), good);
    EXPECT_TRUE(m_schemes.LoadSchemeFile(File("good.run")));
    EXPECT_EQ(m_schemes.Count(), 2) << "loading appends";
}

TEST_F(RunTimeFileTest, SumsThatAreNoNumberAndTwoSchemesOfOneNameAreRefusedWithTheReason)
{
    const struct
    {
        const char* what;
        std::function<void(CRunTimeMgr&)> build;
        QString reason;
    } cases[] = {
        {"a sum that is no number",
         [](CRunTimeMgr& schemes) {
             auto scheme = Scheme(QStringLiteral("甲"));
             scheme->Sum(2, 40) = std::numeric_limits<float>::quiet_NaN();
             Add(schemes, std::move(scheme));
         },
         QStringLiteral("方案“甲”第41天的负荷和“nan”不是有效的数值")},
        {"an infinite sum",
         [](CRunTimeMgr& schemes) {
             Add(schemes, Scheme(QStringLiteral("甲")));
             auto scheme = Scheme(QStringLiteral("乙"));
             scheme->Sum(0, 0) = -std::numeric_limits<float>::infinity();
             Add(schemes, std::move(scheme));
         },
         QStringLiteral("方案“乙”第1天的负荷和“-inf”不是有效的数值")},
        {"two schemes of one name",
         [](CRunTimeMgr& schemes) {
             Add(schemes, Scheme(QStringLiteral("Office")));
             Add(schemes, Scheme(QStringLiteral("乙")));
             Add(schemes, Scheme(QStringLiteral("甲")));
             // The dialogs refuse the name; a file written elsewhere can hold it.
             schemes.RenameScheme(QStringLiteral("甲"), QStringLiteral("OFFICE"));
         },
         QStringLiteral("有两个方案都名为“OFFICE”")},
    };
    for (const auto& c : cases) {
        CRunTimeMgr written;
        c.build(written);
        written.SaveSchemeFile(File("bad.run"));
        Dialogs().MessageBoxes.clear();
        CRunTimeMgr loaded;
        EXPECT_FALSE(loaded.LoadSchemeFile(File("bad.run"))) << c.what;
        EXPECT_EQ(loaded.Count(), 0) << c.what;
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1) << c.what;
        EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("错误"));
        EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("运行模式读取错误：") + c.reason) << c.what;
    }
}

// Names are GBK in the file; another program may have written them in UTF-8 or UTF-16. The file's
// code is judged over all its names (CFileTextDecoder): UTF-8 Chinese is UTF-8, UTF-16 is known by
// a mark or NUL bytes, two-byte signs of UTF-8 alone are GBK. A file of GBK is GBK by its format:
// its names (学校, 系统1, as the program writes them) are read and saved again without a word.
// Where the names could be read another way, a note says so, and the save after it says in which
// code the names now stand. A name of the other code or with a control character refuses the file,
// named.
TEST_F(RunTimeFileTest, NamesAreReadInTheFilesCodeAndWhatCannotBeReadIsNamed)
{
    QByteArray (*gbk)(const QString&) = CGbkCodec::ToGbk;
    const auto utf8 = [](const char* text) { return QByteArray(text); };
    const auto in = [](const char* text, TextBytes::Code code) {
        return TextBytes::Of(QString::fromUtf8(text), code);
    };
    const QString intro = QStringLiteral(
        "运行模式读取错误：方案的名称应为GBK编码（或整个文件为UTF-8或UTF-16编码），下列名称不能读取：\n");
    struct SCase
    {
        std::string what;
        QList<QByteArray> names;
        QStringList read;
        QString refusal;
        const char* note = nullptr; // what the note says after the file's name
    };
    std::vector<SCase> cases = {
        {"GBK, as the program writes", {gbk(QStringLiteral("方案一"))}, {QStringLiteral("方案一")}, {}},
        {"UTF-8 Chinese", {utf8("方案一")}, {QStringLiteral("方案一")}, {}},
        {"UTF-8 Chinese that GBK reads too",
         {utf8("系统1"), utf8("学校"), utf8("λ")},
         {QStringLiteral("系统1"), QStringLiteral("学校"), QStringLiteral("λ")},
         {},
         "的文字按UTF-8编码读取，其中“系统1”按GBK编码则读作“绯荤粺1”，“学校”按GBK编码则读作“瀛︽牎”，"
         "“λ”按GBK编码则读作“位”。"},
        {"UTF-8 of Latin letters that GBK reads as Chinese inside a Latin word",
         {utf8("Café")},
         {QStringLiteral("Café")},
         {},
         "的文字按UTF-8编码读取，其中“Café”按GBK编码则读作“Caf茅”。"},
        {"GBK of the program's Latin and Greek looking names",
         {gbk(QStringLiteral("Low-E位")), gbk(QStringLiteral("FUZZ路")), gbk(QStringLiteral("系统1"))},
         {QStringLiteral("Low-E位"), QStringLiteral("FUZZ路"), QStringLiteral("系统1")},
         {}},
        {"UTF-8 among GBK names that UTF-8 reads too",
         {gbk(QStringLiteral("系统1")), gbk(QStringLiteral("学校")), utf8("方案")},
         {QStringLiteral("系统1"), QStringLiteral("学校"), QStringLiteral("方案")},
         {},
         "的文字按GBK编码读取，其中“方案”按UTF-8编码读取。"},
        {"GBK that UTF-8 reads as Ŀ", {gbk(QStringLiteral("目"))}, {QStringLiteral("目")}, {}},
        {"GBK that UTF-8 reads as ϵͳ1 and 学校",
         {gbk(QStringLiteral("系统1")), gbk(QStringLiteral("学校"))},
         {QStringLiteral("系统1"), QStringLiteral("学校")},
         {}},
        {"UTF-16LE without a mark",
         {in("国家", TextBytes::Code::Utf16LE), in("系统1", TextBytes::Code::Utf16LE)},
         {QStringLiteral("国家"), QStringLiteral("系统1")},
         {},
         "的文字按UTF-16编码读取，其中“国家”按GBK编码则读作“齎禰”。"},
        {"UTF-16BE behind its mark",
         {in("房间甲", TextBytes::Code::Utf16BEMarked), in("twin", TextBytes::Code::Utf16BEMarked)},
         {QStringLiteral("房间甲"), QStringLiteral("twin")},
         {}},
        {"UTF-16 of Chinese alone without a mark or NUL bytes is GBK",
         {QByteArray("\x3F\x62\xF4\x95\x32\x75")},
         {QStringLiteral("?b魰2u")},
         {},
         "的文字按GBK编码读取，其中“?b魰2u”按UTF-16编码则读作“房间甲”。"},
        {"UTF-8 by a name GBK does not read, beside one both read",
         {utf8("方案一"), gbk(QStringLiteral("目"))},
         {QStringLiteral("方案一"), QStringLiteral("目")},
         {},
         "的文字按GBK编码读取，其中“方案一”按UTF-8编码读取。"},
        // The second name unmarked: GBK reads it too.
        {"UTF-8 behind its byte-order mark",
         {utf8("\xEF\xBB\xBF"
               "Café"),
          utf8("m²")},
         {QStringLiteral("Café"), QStringLiteral("m²")},
         {},
         "的文字按UTF-8编码读取，其中“m²”按GBK编码则读作“m虏”。"},
        {"GBK and UTF-8 in one file",
         {gbk(QStringLiteral("方案一")), utf8("方案二")},
         {QStringLiteral("方案一"), QStringLiteral("方案二")},
         {},
         "的文字按GBK编码读取，其中“方案二”按UTF-8编码读取。"},
        {"UTF-16 among GBK",
         {gbk(QStringLiteral("方案一")), QByteArray("t\0w\0i\0n\0", 8)},
         {},
         QStringLiteral("第2个方案的名称“twin”是UTF-16编码，而文件的其他文字是GBK编码")},
        {"a NUL",
         {gbk(QStringLiteral("方案")) + QByteArray(1, '\0')},
         {},
         QStringLiteral("第1个方案的名称“方案\uFFFD”含有控制字符0x00")},
        {"a line separator in UTF-8",
         {utf8("\xEF\xBB\xBF"
               "A\xE2\x80\xA8"
               "B")},
         {},
         QStringLiteral("第1个方案的名称“A\uFFFDB”含有控制字符U+2028")},
    };
    // The same names in every code (the GBK readings of the notes from Python's codec).
    for (const TextBytes::SCode& code : TextBytes::AllCodes()) {
        const char* note = code.code == TextBytes::Code::Utf8
                               ? "的文字按UTF-8编码读取，其中“系统1”按GBK编码则读作“绯荤粺1”。"
                           : code.code == TextBytes::Code::Utf16LE
                               ? "的文字按UTF-16编码读取，其中“国家”按GBK编码则读作“齎禰”。"
                               : nullptr;
        cases.push_back({std::string("系统1 and 国家 in ") + code.name,
                         {in("系统1", code.code), in("国家", code.code)},
                         {QStringLiteral("系统1"), QStringLiteral("国家")},
                         {},
                         note});
    }
    // Names in UTF-8 of every alphabet GBK reads as Chinese, alone; one GBK name beside two of them
    // stays what the program wrote (UTF-8 reads 系统1 as "ϵͳ1").
    std::deque<std::string> notes;
    for (const QString& name : TextBytes::OtherAlphabetNames()) {
        notes.push_back(QStringLiteral("的文字按UTF-8编码读取，其中“%1”按GBK编码则读作“%2”。")
                            .arg(name, TextBytes::GbkReadingOfUtf8(name))
                            .toStdString());
        cases.push_back({name.toStdString() + " in UTF-8", {name.toUtf8()}, {name}, {}, notes.back().c_str()});
    }
    cases.push_back({"系统1 in GBK beside Αθήνα and Gdańsk in UTF-8",
                     {gbk(QStringLiteral("系统1")), utf8("Αθήνα"), utf8("Gdańsk")},
                     {QStringLiteral("系统1"), QStringLiteral("Αθήνα"), QStringLiteral("Gdańsk")},
                     {},
                     "的文字按UTF-8编码读取，其中“系统1”按GBK编码读取（按UTF-8编码则读作“ϵͳ1”），“Αθήνα”按GBK编码则读作"
                     "“螒胃萎谓伪”，“Gdańsk”按GBK编码则读作“Gda艅sk”。"});
    // A name's field as the file holds it: its byte count, then its bytes.
    const auto field = [](const QByteArray& name) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(static_cast<qint32>(name.size()), bytes.data());
        return bytes + name;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRunTimeMgr written;
        for (int i = 0; i < c.names.size(); ++i)
            Add(written, Scheme(QStringLiteral("NAME%1").arg(i)));
        QByteArray bytes = written.SchemeFileBytes();
        for (int i = 0; i < c.names.size(); ++i)
            bytes.replace(field(QStringLiteral("NAME%1").arg(i).toLatin1()), field(c.names[i]));
        WriteFileBytes(File("names.run"), bytes);
        Dialogs().MessageBoxes.clear();
        CRunTimeMgr loaded;
        EXPECT_EQ(loaded.LoadSchemeFile(File("names.run")), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
            ASSERT_EQ(loaded.Count(), c.read.size());
            for (int i = 0; i < c.read.size(); ++i) {
                EXPECT_EQ(loaded.SchemeAt(i)->Name, c.read[i]);
                EXPECT_EQ(loaded.ListName(i), c.read[i]);
            }
            const QString file = QStringLiteral("运行方案文件“%1”").arg(QDir::toNativeSeparators(File("names.run")));
            if (c.note)
                EXPECT_EQ(loaded.ReadingNote(), file + QString::fromUtf8(c.note));
            else
                EXPECT_EQ(loaded.ReadingNote(), QString()) << loaded.ReadingNote().toStdString();
            // Saved before the user was shown the note, a name read by a guess (the note gives its
            // other reading) keeps its bytes, and the file reads as it did, the note with it; one
            // read in the code only it shows is written in the file's. Once the note was shown,
            // the names are written as read, and that is said once.
            const bool guessed = c.note && QString::fromUtf8(c.note).contains(QStringLiteral("则读作"));
            const QString before = loaded.SaveSchemeFile(File("names.run"));
            CRunTimeMgr again;
            ASSERT_TRUE(again.LoadSchemeFile(File("names.run")));
            for (int i = 0; i < c.read.size(); ++i)
                EXPECT_EQ(again.SchemeAt(i)->Name, c.read[i]);
            EXPECT_EQ(before.startsWith(file + QStringLiteral("已按")), c.note && !guessed);
            EXPECT_EQ(again.ReadingNote().isEmpty(), !guessed) << again.ReadingNote().toStdString();
            loaded.ReadingNoteShown();
            EXPECT_EQ(loaded.SaveSchemeFile(File("names.run")).startsWith(file + QStringLiteral("已按")), guessed);
            again.Clear();
            ASSERT_TRUE(again.LoadSchemeFile(File("names.run")));
            for (int i = 0; i < c.read.size(); ++i)
                EXPECT_EQ(again.SchemeAt(i)->Name, c.read[i]);
            EXPECT_EQ(again.ReadingNote(), QString());
            EXPECT_EQ(loaded.SaveSchemeFile(File("names.run")), QString());
        } else {
            EXPECT_EQ(loaded.Count(), 0);
            ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
            EXPECT_EQ(Dialogs().MessageBoxes[0].message, intro + c.refusal);
        }
    }
}

TEST_F(RunTimeFileTest, NamesAreUniqueIgnoringCaseAndLookedUpExactly)
{
    Add(m_schemes, Scheme(QStringLiteral("Office"), {7}));
    auto twin = Scheme(QStringLiteral("OFFICE"));
    EXPECT_FALSE(m_schemes.AddScheme(twin->Name, twin));
    ASSERT_NE(twin, nullptr) << "a refused scheme stays with the caller";
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("使用了相同的模式名称"));
    EXPECT_EQ(m_schemes.GetScheme(QStringLiteral("office")), nullptr);
    ASSERT_NE(m_schemes.GetScheme(QStringLiteral("Office")), nullptr);

    Add(m_schemes, Scheme(QStringLiteral("Hall"), {7, 8}));
    EXPECT_EQ(m_schemes.FindSchemeOfRoom(7)->Name, QStringLiteral("Office"));
    EXPECT_EQ(m_schemes.FindSchemeOfRoom(8)->Name, QStringLiteral("Hall"));
    EXPECT_EQ(m_schemes.FindSchemeOfRoom(9), nullptr);

    m_schemes.RenameScheme(QStringLiteral("Hall"), QStringLiteral("大厅"));
    EXPECT_EQ(m_schemes.SchemeAt(1)->Name, QStringLiteral("大厅"));
    m_schemes.DeleteScheme(QStringLiteral("Office"));
    EXPECT_EQ(m_schemes.Count(), 1);
    EXPECT_EQ(m_schemes.FindSchemeOfRoom(7)->Name, QStringLiteral("大厅"));
}

TEST(RunTimeCalendar, WeekdaysWeekendsAndMonthPatterns)
{
    // 1 January and 1 October of the plan year are Sundays.
    EXPECT_EQ(CRunTimeCalendar::FirstWeekdayOfMonth(1), 7);
    EXPECT_EQ(CRunTimeCalendar::FirstWeekdayOfMonth(10), 7);
    EXPECT_EQ(CRunTimeCalendar::FirstWeekdayOfMonth(2), 3); // 1 February: day 31, a Wednesday
    EXPECT_EQ(CRunTimeCalendar::FirstDayOfWeekday(0, 1), 1);
    EXPECT_EQ(CRunTimeCalendar::FirstDayOfWeekday(0, 7), 0);

    RunTimeSys scheme;
    scheme.HourFlags.fill(1);
    CRunTimeCalendar::ClearWeekends(scheme.HourFlags.data());
    int offDays = 0;
    for (int d = 0; d < RunTimeSys::Days; ++d)
        offDays += scheme.HourFlags[static_cast<size_t>(d * 24 + 12)] == 0;
    EXPECT_EQ(offDays, 105);
    EXPECT_EQ(scheme.HourFlags[0], 0) << "1 January, a Sunday";
    EXPECT_EQ(scheme.HourFlags[364 * 24], 0) << "31 December, a Sunday";

    // January's first Monday (2 January) works 9-17 only; its first Sunday is off.
    std::fill_n(scheme.HourFlags.data() + 24, 24, 0);
    std::fill_n(scheme.HourFlags.data() + 24 + 9, 9, 1);
    const auto before = scheme.HourFlags;
    EXPECT_EQ(CRunTimeCalendar::ApplyMonthPattern(scheme.HourFlags.data(), 0, 200, 100), 0);
    EXPECT_EQ(scheme.HourFlags, before);
    EXPECT_EQ(CRunTimeCalendar::ApplyMonthPattern(scheme.HourFlags.data(), 0, 31, 58), 28);
    EXPECT_EQ(OnHours(scheme), std::count(before.begin(), before.end(), 1) - 20 * 15);
    EXPECT_EQ(scheme.HourFlags[(31 + 3) * 24 + 8], 0) << "4 February, a Saturday, takes the Sunday";
}

// --- the scheme calculation ---------------------------------------------------------------------

// The operating-scheme selection of the program: the scheme mode and the current scheme's rooms.
class SchemeCalcHost : public FakeCalcHost
{
public:
    bool SchemeContainsId(int nodeId) const override
    {
        const RunTimeSys* scheme = CRunTimeMgr::Current().GetScheme(Name);
        return scheme && scheme->RoomIds.lastIndexOf(nodeId) >= 0;
    }
    QString SchemeName() const override { return Name; }
    void SetSchemeName(const QString& name) override { Name = name; }
    QString Name;
};

// Gives every room of a m², on every day, a heating load before noon and a cooling load from noon:
// indoor -2a W (sensible -6a, its people's moisture no heat) and outdoor air -9a W (sensible -7a,
// warmed and humidified), then indoor 3a W (sensible a) and outdoor air 5a W (sensible 3a); every hour 10a g/h of moisture and 12a m³/h of outdoor air;
// summed as the daily calculation sums them. The run switches the scheme's hours off. It can stop
// the run after a chosen room.
class SchemeRoomEngine : public CRoomLoadEngineBase
{
public:

    bool CalculateRoomLoads(CCalculate_Manager& manager, CCalculate_Room& room, const CElementDetailCallback&) override
    {
        if (CCalMsgOutput::IsCurrentStopped())
            return false;
        Rooms << room.Entry.Caption;
        Buildings << static_cast<int>(manager.Buildings().size());
        CCalResultBuffer::Current().AcquireResult(room.Result);
        const float area = static_cast<float>(dynamic_cast<const CRoom*>(room.Entry.GetElement())->Area);
        auto* days = static_cast<StepRecord*>(room.Result);
        for (int d = 0; d < 365; ++d) {
            for (int h = 0; h < 24; ++h) {
                auto& a = days[d].Hourly;
                const bool heating = h < 12;
                a[17][h] = (heating ? -2.0f : 3.0f) * area; // the people's load, full and sensible
                a[18][h] = (heating ? -6.0f : 1.0f) * area;
                a[12][h] = (heating ? -9.0f : 5.0f) * area;
                a[13][h] = (heating ? -7.0f : 3.0f) * area;
                a[19][h] = 10.0f * area;
                a[51][h] = 12.0f * area;
            }
            days[d].SumLoads();
        }
        if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent()) {
            progress->StepProgress(room.Entry.Caption);
            if (Rooms.size() == StopAt)
                progress->Stop();
        }
        return true;
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}

    QStringList Rooms;
    QList<int> Buildings; // buildings in the structure at each room
    int StopAt = 0;
};

class SchemeCalcTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        SetDesignType(5);
        m_schemeHost.SchemeMode = true;
        m_schemes.SetRoomEngine(&m_engine);
        Show();
    }

    // Writes the CSV of every scheme, as the dialog does; the lines of the file, empty without one.
    QStringList Export(int kind)
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
        m_written = m_schemes.ExportSchemeCsv(m_csv, kind);
        const QByteArray bytes = ReadFileBytes(m_csv);
        if (bytes.isEmpty())
            return {};
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // UTF-8 behind its mark, as every CSV file of the program.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    SchemeCalcHost m_schemeHost;
    SchemeRoomEngine m_engine;
    CRunTimeMgr m_schemes;
    QTemporaryDir m_dir;
    QString m_csv = m_dir.filePath(QStringLiteral("方案.CSV"));
    bool m_written = false;
};

TEST_F(SchemeCalcTest, TheDefaultPlanSumsElevenHoursADayByMonthDayAndHour)
{
    Add(m_schemes, Scheme(QStringLiteral("办公"), {R1->NodeId()}));

    // R1 has 10 m²: of the eleven hours a day, 8:00 to 11:00 heat, 12:00 to 18:00 cool, each side
    // its indoor and its outdoor air's part; heating summed with its sign as the books print it, the
    // room's full heating its sensible heating.
    const QStringList months = Export(CRunTimeMgr::ByMonth);
    ASSERT_EQ(months.size(), 2 + 12 + 1);
    EXPECT_EQ(months[0], QStringLiteral("办公"));
    // A month's column sums its hours: watt-hours, grams and cubic metres.
    EXPECT_EQ(months[1], QStringLiteral("时间,总冷全热(Wh),总冷显热(Wh),室内冷全热(Wh),室内冷显热(Wh),湿负荷(g),"
                                        "新风量(m^3),新风冷负荷(Wh),总热全热(Wh),总热显热(Wh),室内热全热(Wh),"
                                        "室内热显热(Wh),新风热负荷(Wh)"));
    EXPECT_EQ(months[2], QStringLiteral("1月,17360.00,8680.00,6510.00,2170.00,34100.00,40920.00,10850.00,"
                                        "-18600.00,-16120.00,-7440.00,-7440.00,-11160.00"));
    EXPECT_TRUE(months[3].startsWith(QStringLiteral("2月,15680.00,"))) << "28 days";
    EXPECT_EQ(months.last(), QStringLiteral("注：") + COperatingHourLoads::RuleNote());
    EXPECT_EQ(m_schemeHost.Name, QStringLiteral("办公"));
    EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("成功导出")});
    EXPECT_EQ(m_host.Opened, QStringList{m_csv});

    const QStringList days = Export(CRunTimeMgr::ByDay);
    ASSERT_EQ(days.size(), 2 + 365 + 1);
    EXPECT_TRUE(days[2].startsWith(QStringLiteral("1月1日,560.00,")));
    EXPECT_TRUE(days[2 + 364].startsWith(QStringLiteral("12月31日,560.00,")));

    const QStringList hours = Export(CRunTimeMgr::ByHour);
    ASSERT_EQ(hours.size(), 2 + 4015 + 1);
    // An hour's row holds that hour's values.
    EXPECT_EQ(hours[1], QStringLiteral("时间,总冷全热(W),总冷显热(W),室内冷全热(W),室内冷显热(W),湿负荷(g/h),"
                                       "新风量(m^3/h),新风冷负荷(W),总热全热(W),总热显热(W),室内热全热(W),"
                                       "室内热显热(W),新风热负荷(W)"));
    EXPECT_EQ(hours[2], QStringLiteral("1月1日8时,0.00,0.00,0.00,0.00,100.00,120.00,0.00,-150.00,-130.00,"
                                       "-60.00,-60.00,-90.00"));
    EXPECT_EQ(hours[6], QStringLiteral("1月1日12时,80.00,40.00,30.00,10.00,100.00,120.00,50.00,0.00,0.00,"
                                       "0.00,0.00,0.00"));
    EXPECT_TRUE(hours[2 + 4014].startsWith(QStringLiteral("12月31日18时,")));
    // Only the stored series' days reach the scheme file.
    EXPECT_EQ(m_schemes.SchemeAt(0)->Sum(0, 12), 80.0f);
}

TEST(SchemeCsvPath, ATypedCsvSuffixStaysAsTypedAnyOtherIsReplaced)
{
    const struct
    {
        const char* chosen;
        const char* saved;
    } cases[] = {{"/home/u/方案.csv", "/home/u/方案.csv"},   {"/home/u/方案.Csv", "/home/u/方案.Csv"},
                 {"/home/u/方案.CSV", "/home/u/方案.CSV"},   {"/home/u/方案", "/home/u/方案.CSV"},
                 {"/home/u/方案.txt", "/home/u/方案.CSV"},   {"/home/u.d/方案", "/home/u.d/方案.CSV"}};
    for (const auto& c : cases)
        EXPECT_EQ(CRunTimeMgr::CsvPath(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.saved)) << c.chosen;
}

TEST_F(SchemeCalcTest, EachSchemeIsCalculatedWithItsOwnPlan)
{
    // R1 is in both schemes: the first is off all year, the second runs its default hours.
    auto off = Scheme(QStringLiteral("停用"), {R1->NodeId()});
    off->HourFlags.fill(0);
    Add(m_schemes, std::move(off));
    Add(m_schemes, Scheme(QStringLiteral("运行"), {R1->NodeId(), S1->NodeId(), R2->NodeId()}));
    Add(m_schemes, Scheme(QStringLiteral("空")));

    const QStringList hours = Export(CRunTimeMgr::ByHour);
    ASSERT_EQ(hours.size(), 2 + 2 + 4015 + 2 + 4015 + 1);
    EXPECT_EQ(hours[0], QStringLiteral("停用"));
    EXPECT_EQ(hours[2], QStringLiteral("运行")) << "a plan that is all off has no hourly row";
    // R1 (10 m²) and R2 (20 m²) at the second scheme's hours; the storey id is ignored.
    EXPECT_TRUE(hours[4].startsWith(QStringLiteral("1月1日8时,0.00,0.00,0.00,0.00,300.00,360.00,0.00,-450.00,")))
        << hours[4].toStdString();
    // A scheme without rooms has rows of zeros.
    EXPECT_TRUE(hours[4 + 4015 + 2].startsWith(QStringLiteral("1月1日8时,0.00,")));
    EXPECT_EQ(m_engine.Rooms, (QStringList{R1->Caption(), R1->Caption(), R2->Caption()}));
    // Each room's structure replaces the one before: it never grows.
    EXPECT_EQ(m_engine.Buildings, (QList<int>{1, 1, 1}));
    EXPECT_EQ(m_form.Maximum, 3);
    EXPECT_EQ(m_form.Position, 3);
}

// The summary is UTF-8 behind its mark: a name GBK lacks a sign of stays whole (it was "m?"), and a
// name with a comma stays one cell.
TEST_F(SchemeCalcTest, NamesStandInTheSummaryAsWritten)
{
    Add(m_schemes, Scheme(QStringLiteral("会议室50m²"), {R1->NodeId()}));
    Add(m_schemes, Scheme(QStringLiteral("办公,一层"), {R1->NodeId()}));
    const QStringList months = Export(CRunTimeMgr::ByMonth);
    ASSERT_EQ(months.size(), 2 * (2 + 12) + 1);
    EXPECT_EQ(months[0], QStringLiteral("会议室50m²"));
    EXPECT_EQ(months[14], QStringLiteral("\"办公,一层\""));
}

TEST_F(SchemeCalcTest, AFailedOrStoppedRunWritesNoFile)
{
    Add(m_schemes, Scheme(QStringLiteral("甲"), {R1->NodeId(), R2->NodeId()}));
    m_engine.StopAt = 1;
    EXPECT_TRUE(Export(CRunTimeMgr::ByMonth).isEmpty());
    EXPECT_FALSE(m_written);
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(Dialogs().Messages.isEmpty());

    // A room that is no longer in the project.
    m_engine.StopAt = 0;
    m_schemes.SchemeAt(0)->RoomIds = {R1->NodeId(), 99999};
    EXPECT_TRUE(Export(CRunTimeMgr::ByMonth).isEmpty());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("计算错误。"));
    EXPECT_FALSE(QFile::exists(m_csv));
}

TEST_F(SchemeCalcTest, AFileNamingSomethingElseThanARoomOfTheProjectIsRefusedAndRoomsDeletedLeaveTheirSchemes)
{
    const QString file = m_dir.filePath(QStringLiteral("p.run"));
    const struct
    {
        QList<int> rooms;
        QString reason; // empty: loaded
    } cases[] = {
        {{R1->NodeId(), R6->NodeId()}, QString()}, // a disabled room is a room
        {{R1->NodeId(), 99999}, QStringLiteral("方案“甲”的房间（节点99999）不是本工程的房间")},
        {{S1->NodeId()}, QStringLiteral("方案“甲”的房间（节点%1）不是本工程的房间").arg(S1->NodeId())},
    };
    for (const auto& c : cases) {
        CRunTimeMgr written;
        Add(written, Scheme(QStringLiteral("甲"), c.rooms));
        written.SaveSchemeFile(file);
        Dialogs().MessageBoxes.clear();
        CRunTimeMgr loaded;
        EXPECT_EQ(loaded.LoadSchemeFile(file), c.reason.isEmpty()) << c.reason.toStdString();
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
            continue;
        }
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("运行模式读取错误：") + c.reason);
    }

    // A room deleted since the schemes were made leaves them before they are written.
    CRunTimeMgr schemes;
    Add(schemes, Scheme(QStringLiteral("甲"), {R1->NodeId(), R2->NodeId()}));
    const int deleted = R2->NodeId();
    ASSERT_TRUE(R2->DeleteNodeRows(true));
    schemes.KeepRooms(*CRunTimeMgr::ProjectRoomIds());
    EXPECT_EQ(schemes.SchemeAt(0)->RoomIds, QList<int>({R1->NodeId()}));
    EXPECT_FALSE(CRunTimeMgr::ProjectRoomIds()->contains(deleted));
}
