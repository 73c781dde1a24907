// Plug-ins found, flagged and run: test plug-ins copied into a plug-in folder under the names the
// scan rules are about.
#include "app/CMainCalcHost.h"
#include "calc/CSchemePlugInBase.h"
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "plugin/CPlug.h"
#include "plugin/CPlugHostFunctions.h"
#include "plugin/CPlugManage.h"
#include "tests/support/TextBytes.h"
#include "plugin/CPlugRunner.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/TestApplication.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CFileVariants.h"
#include "widgets/CSysOutputManage.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <elf.h>
#include <link.h>

namespace {
// The end of a shared object's loadable segments in its file: what the loader maps.
quint64 LoadableEnd(const QByteArray& elf)
{
    // The header is copied out rather than cast in place, since the bytes need not be aligned for
    // it. The sizes are not checked: the caller must pass a whole shared object.
    ElfW(Ehdr) header;
    std::memcpy(&header, elf.constData(), sizeof header);
    quint64 end = 0;
    // The program headers are read as a packed array from e_phoff, each sizeof segment bytes long.
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, elf.constData() + header.e_phoff + i * sizeof segment, sizeof segment);
        // A segment ends in the file at offset plus file size, for example 4096 + 512 = 4608. The
        // size in memory may be larger, but that part is zero-filled and needs no bytes in the
        // file.
        if (segment.p_type == PT_LOAD)
            end = std::max<quint64>(end, segment.p_offset + segment.p_filesz);
    }
    return end;
}

// Gives each test an empty program folder of its own and dialogs that record messages instead of
// showing them. Tests place plug-ins first and then construct a CPlugManage, because the
// constructor does the scan.
class PlugManageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The program folder is global state; TearDown resets it so that no later test looks into
        // a deleted folder.
        CProgramFolder::SetPath(m_dir.path());
        auto dialogs = std::make_unique<CFakeToolDialogs>();
        // The plain pointer is taken before ownership moves to CTool, and it is good only as long
        // as m_tool lives.
        m_dialogs = dialogs.get();
        m_tool = std::make_unique<CTool>(std::move(dialogs));
    }
    void TearDown() override { CProgramFolder::SetPath(QString()); }

    QString Folder() const { return m_dir.path() + QStringLiteral("/PlugIn/"); }
    // The test plug-in its target built (tests/plugin/CMakeLists.txt) at the relative path.
    void Place(const char* plugIn, const QString& relative)
    {
        const QString target = Folder() + relative;
        // Creates the sub-folders of the relative path as well, and the plug-in folder itself on
        // the first call.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        // QFile::copy does not overwrite, so placing two plug-ins under one name fails here.
        ASSERT_TRUE(QFile::copy(TestPlugIn(QString::fromLatin1(plugIn)), target)) << target.toStdString();
    }
    void WriteFile(const QString& path, const QStringList& lines) { CGbkCodec::WriteLines(path, lines); }
    // Reads the calls that the test plug-in has recorded. Opening the same path again reaches the
    // library already loaded in the process, and so the same log; a plug-in without the export
    // gives a text that matches no expected log.
    static QString Log(const CPlug& plug)
    {
        QLibrary library(plug.Path());
        auto log = reinterpret_cast<const char* (*)()>(library.resolve("TestCallLog"));
        return log ? QString::fromUtf8(log()) : QStringLiteral("<no log>");
    }
    // Decides what the plug-in's Config answers from now on. The setting lives in the loaded
    // library, so it lasts until it is set again.
    static void SetConfigResult(const CPlug& plug, bool result)
    {
        QLibrary library(plug.Path());
        auto set = reinterpret_cast<void (*)(bool)>(library.resolve("TestSetConfigResult"));
        ASSERT_NE(set, nullptr);
        set(result);
    }

    // Members are destroyed in reverse order: the tool with its dialogs first, the folder last.
    QTemporaryDir m_dir;
    CFakeToolDialogs* m_dialogs = nullptr;
    std::unique_ptr<CTool> m_tool;
};
} // namespace

// Places eight files of which only two may be listed. The rest fail by name or by folder, except
// bad.so, which has a good name but lacks the version function.
TEST_F(PlugManageTest, ScanTakesNamesEndingInPlgOrSoInSubFoldersAndRefusesPlugInsWithoutAVersion)
{
    Place("testplug_full", QStringLiteral("a/tool.so"));       // in a sub-folder
    Place("testplug_bare", QStringLiteral("tool.SO"));         // letter case counts: not a plug-in
    Place("testplug_bare", QStringLiteral("tool.so.old"));     // the ending counts, not the substring
    Place("testplug_bare", QStringLiteral("readme.so.txt"));
    Place("testplug_bare", QStringLiteral("z.plg"));
    Place("testplug_bare", QStringLiteral("readme.txt"));
    Place("testplug_bare", QStringLiteral(".hidden/x.so"));    // hidden folders are not entered
    Place("testplug_noversion", QStringLiteral("bad.so"));

    // Files that fail the name rules are passed over in silence, and the refused plug-in is
    // reported by a message box, so there are no notes.
    CPlugManage plugs(Folder());
    EXPECT_TRUE(plugs.Notes().isEmpty()) << plugs.Notes().join('\n').toStdString();
    ASSERT_EQ(plugs.Count(), 2);
    // The list is in path order, a/tool.so before z.plg, and the indexes below depend on it.
    EXPECT_TRUE(plugs.Get(0)->Path().endsWith(QStringLiteral("a/tool.so")));
    EXPECT_EQ(plugs.Get(0)->Name(), QStringLiteral("FullPlug"));
    EXPECT_EQ(plugs.Get(0)->Version(), 7);
    EXPECT_EQ(plugs.Get(0)->CalculateType(), 3);
    EXPECT_TRUE(plugs.Get(1)->Path().endsWith(QStringLiteral("z.plg")));
    EXPECT_EQ(plugs.Get(1)->Name(), QStringLiteral("BarePlug"));
    // With two plug-ins the indexes are 0 and 1; both sides beyond them give null instead of
    // reading outside the list.
    EXPECT_EQ(plugs.Get(2), nullptr);
    EXPECT_EQ(plugs.Get(-1), nullptr);
    // The full plug-in learnt its ID; the one without a version was named once.
    EXPECT_TRUE(Log(*plugs.Get(0)).contains(QStringLiteral("SetPlugID(0)")));
    // One box in all: the refusal is shown for bad.so and for none of the skipped files.
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes[0].caption, QStringLiteral("异常"));
    EXPECT_EQ(m_dialogs->MessageBoxes[0].message, QStringLiteral("错误，该插件接口不符合要求"));
    // Without PlugConfig.data every plug-in stays off.
    EXPECT_FALSE(plugs.Get(0)->Enabled);
    EXPECT_FALSE(plugs.Get(1)->Enabled);
}

// A plug-in whose name function gives NULL is listed, and its settings file named, by its file.
TEST_F(PlugManageTest, APlugInWithoutANameIsNamedByItsFile)
{
    // The file name stands in for the name with its ending kept, so the settings file gets .config
    // added to the whole of it.
    Place("testplug_noname", QStringLiteral("无名.plg"));
    CPlugManage plugs(Folder());
    ASSERT_EQ(plugs.Count(), 1);
    EXPECT_EQ(plugs.Get(0)->Name(), QStringLiteral("无名.plg"));
    EXPECT_TRUE(plugs.Get(0)->PlugConfigPath().endsWith(QStringLiteral("无名.plg.config")))
        << plugs.Get(0)->PlugConfigPath().toStdString();
}

// The list of the plug-ins switched on names them in whatever code another program wrote it: Latin
// letters in UTF-8 alone (which GBK reads as Chinese inside the words), the program's GBK, UTF-8 and
// UTF-16 of both.
TEST_F(PlugManageTest, ThePlugInListInEveryCodeSwitchesOnThePlugInsItNames)
{
    // A plug-in without a name takes that of its file, so one test plug-in can carry any name that
    // the list has to match.
    Place("testplug_noname", QStringLiteral("Zürich-Café.plg"));
    Place("testplug_noname", QStringLiteral("系统1.plg"));
    const struct
    {
        const char* what;
        QString text;
        TextBytes::Code code;
        bool latin, chinese; // switched on
    } cases[] = {
        {"Latin letters in UTF-8", QStringLiteral("Zürich-Café.plg\r\n"), TextBytes::Code::Utf8, true, false},
        {"Chinese in GBK", QStringLiteral("系统1.plg\r\n"), TextBytes::Code::Gbk, false, true},
        {"both in GBK", QStringLiteral("系统1.plg\r\nZürich-Café.plg\r\n"), TextBytes::Code::Gbk, true, true},
        {"both in UTF-8", QStringLiteral("系统1.plg\r\nZürich-Café.plg\r\n"), TextBytes::Code::Utf8, true, true},
        {"both in UTF-16", QStringLiteral("系统1.plg\r\nZürich-Café.plg\r\n"), TextBytes::Code::Utf16LE, true, true},
    };
    // Each case writes the list anew and builds a new manager, because the Enabled flags are set
    // when it is constructed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(CPlugManage::PlugConfigFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(TextBytes::Of(c.text, c.code));
        // Closing flushes the text to the disk before the manager reads it.
        file.close();
        CPlugManage plugs(Folder());
        ASSERT_EQ(plugs.Count(), 2);
        // The expected flag is chosen by the first letter, so the test does not depend on the
        // order in which the scan lists the two.
        for (int i = 0; i < plugs.Count(); ++i)
            EXPECT_EQ(plugs.Get(i)->Enabled, plugs.Get(i)->Name().startsWith('Z') ? c.latin : c.chinese)
                << plugs.Get(i)->Name().toStdString();
    }
}

// The two flags have separate sources: Enabled comes from the program's list at construction,
// Output from the project's list when it is loaded.
TEST_F(PlugManageTest, EnabledAndOutputFlagsComeFromTheNameFilesIgnoringLetterCase)
{
    Place("testplug_full", QStringLiteral("full.so"));
    Place("testplug_bare", QStringLiteral("bare.so"));
    // The name differs from FullPlug in letter case only. "Other" belongs to no plug-in and has no
    // effect.
    WriteFile(CPlugManage::PlugConfigFile(), {QStringLiteral("fullplug"), QStringLiteral("Other")});
    CPlugManage plugs(Folder());
    ASSERT_EQ(plugs.Count(), 2);
    EXPECT_FALSE(plugs.Get(0)->Enabled); // bare.so comes first
    EXPECT_TRUE(plugs.Get(1)->Enabled);

    const QString project = m_dir.path() + QStringLiteral("/project/");
    QDir().mkpath(project);
    // Set by hand, so the next call has a flag that it could wrongly clear.
    plugs.Get(0)->Output = true;
    plugs.LoadOutputConfig(project); // no file: flags stay
    EXPECT_TRUE(plugs.Get(0)->Output);
    // Writes the names of the plug-ins whose Output is set, here only BarePlug, under their own
    // spelling.
    plugs.SaveOutputConfig(project);
    QString text;
    ASSERT_TRUE(CFileTextDecoder::ReadTextFile(project + QStringLiteral("OutPutConfig.data"), text));
    EXPECT_EQ(text, QStringLiteral("BarePlug\r\n"));

    WriteFile(project + QStringLiteral("OutPutConfig.data"), {QStringLiteral("FULLPLUG")});
    // A file that is there replaces all flags: BarePlug is not in it and loses its flag, FullPlug
    // gains one.
    plugs.LoadOutputConfig(project);
    EXPECT_FALSE(plugs.Get(0)->Output);
    EXPECT_TRUE(plugs.Get(1)->Output);
}

// A damaged or foreign file among the plug-ins is named and skipped, and the others load. Before,
// a truncated one killed the program inside the loader (SIGBUS) at every start.
TEST_F(PlugManageTest, DamagedForeignOrNonRegularPlugInFilesAreNamedAndSkipped)
{
    using Header = ElfW(Ehdr);
    QFile source(TestPlugIn(QStringLiteral("testplug_bare")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    Header header;
    std::memcpy(&header, good.constData(), sizeof header);
    // Overwrites as many bytes as the value's type has, so each value must be cast to its field's
    // type; a plain int would spill into the next field or fall short. Each call starts from a
    // copy of the good file, so a case has one fault only.
    const auto patched = [&good](size_t offset, auto value) {
        QByteArray bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    const QString notShared = QStringLiteral("不是共享库文件");
    const QString foreign = QStringLiteral("是为其他机器或系统编译的共享库");
    const QString noHeaders = QStringLiteral("文件不完整或已损坏（程序头不在文件内）");
    const QString cutSegment = QStringLiteral("文件不完整（被截断或已损坏，段超出文件末尾）");
    const QString notRegular = QStringLiteral("不是普通文件（设备、管道或套接字），不能读取");
    struct SCase
    {
        QString name;
        QByteArray bytes;
        QString cause;
    };
    // The causes follow the order of checks. A file too short for the header is no shared library;
    // 64 bytes hold the header but none of the program headers; 3000 bytes hold those but not all
    // segments. A count of 0xffff means 65535 program headers of 56 bytes, 3669960 bytes that are
    // not there.
    const SCase cases[] = {
        {"cut0.so", good.left(0), notShared},
        {"cut20.so", good.left(20), notShared},
        {"cut64.so", good.left(sizeof header), noHeaders},
        {"cut300.so", good.left(300), noHeaders},
        // Inside the loadable segments: the loader would touch pages past the end.
        {"cut3000.so", good.left(3000), cutSegment},
        {"cutdata.so", good.left(qsizetype(LoadableEnd(good)) - 1), cutSegment},
        {"class.so", patched(EI_CLASS, char(header.e_ident[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64)), foreign},
        {"order.so", patched(EI_DATA, char(header.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB)), foreign},
        {"machine.so", patched(offsetof(Header, e_machine), decltype(header.e_machine)(header.e_machine ^ 0x100)), foreign},
        {"program.so", patched(offsetof(Header, e_type), decltype(header.e_type)(ET_EXEC)), notShared},
        {"phoff.so", patched(offsetof(Header, e_phoff), decltype(header.e_phoff)(-1)), noHeaders},
        {"phnum.so", patched(offsetof(Header, e_phnum), decltype(header.e_phnum)(0xffff)), noHeaders},
        {"notes.plg", "a text that names itself a plug-in", notShared},
    };
    // Placing the good plug-in also creates the folder into which the damaged files are written
    // next.
    Place("testplug_bare", QStringLiteral("good.so"));
    QStringList expected;
    for (const SCase& c : cases) {
        QFile file(Folder() + c.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        expected << QStringLiteral("插件文件%1未载入：%2").arg(Folder() + c.name, c.cause);
    }
    // The description becomes the file name, so a slash in it is replaced; it would otherwise
    // point into another folder.
    for (const FileVariants::SMaker& maker : FileVariants::NonRegularFiles()) {
        const QString path = Folder() + QString::fromLatin1(maker.what).replace('/', '_') + ".so";
        ASSERT_TRUE(maker.make(path));
        expected << QStringLiteral("插件文件%1未载入：%2").arg(path, notRegular);
    }

    CPlugManage plugs(Folder());
    // Only good.so is left, which shows that the bad files neither stop the scan nor are listed.
    ASSERT_EQ(plugs.Count(), 1);
    EXPECT_EQ(plugs.Get(0)->Name(), QStringLiteral("BarePlug"));
    QStringList notes = plugs.Notes();
    // Both lists are sorted because the notes come in the order of the scan and the expected ones
    // in the order of the cases.
    notes.sort();
    expected.sort();
    EXPECT_EQ(notes, expected);
    // Damaged files are told through the notes alone; no box holds up the start.
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}

// Cut past its loadable segments (what debuggers read), the plug-in still loads; with a bit of its
// header flipped or cut anywhere else it loads or is named, never worse.
TEST_F(PlugManageTest, EveryCutOrHeaderFlipOfAPlugInLoadsOrIsNamed)
{
    QFile source(TestPlugIn(QStringLiteral("testplug_bare")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    const qsizetype header = sizeof(ElfW(Ehdr));
    QList<QByteArray> variants;
    // Only the header bytes are flipped, and the untouched rest of the file is put back behind
    // them.
    for (const QByteArray& flipped : FileVariants::BitFlips(good.left(header), 2 * header))
        variants << flipped + good.mid(header);
    for (qsizetype offset : FileVariants::CutOffsets(good.size()))
        variants << good.left(offset);
    // Added last on purpose: it has the highest number in its name, and the check below finds it
    // at the end of the list.
    variants << good.left(qsizetype(LoadableEnd(good)));
    // Place is not used in this test, so the folder has to be made here.
    ASSERT_TRUE(QDir().mkpath(Folder()));
    for (int i = 0; i < variants.size(); ++i) {
        // Three digits with leading zeros make the order of names that of the variants, v009
        // before v010. This holds up to 1000 variants.
        QFile file(Folder() + QStringLiteral("v%1.so").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(variants[i]);
    }
    CPlugManage plugs(Folder());
    // Each file must be found on one of the two sides; one that vanished without a note would
    // break the sum.
    EXPECT_EQ(plugs.Count() + plugs.Notes().size(), variants.size()) << plugs.Notes().join('\n').toStdString();
    EXPECT_TRUE(plugs.Get(plugs.Count() - 1)->Path().endsWith(
        QStringLiteral("v%1.so").arg(variants.size() - 1, 3, 10, QLatin1Char('0'))))
        << "cut at the end of its segments, a plug-in loads";
    // A damaged file that does load must still answer like the plug-in it was made from.
    for (int i = 0; i < plugs.Count(); ++i)
        EXPECT_EQ(plugs.Get(i)->Name(), QStringLiteral("BarePlug"));
}

// The name files that are no regular files hung the start ("PlugConfig.data") or the opening of
// a project ("OutPutConfig.data"): they are named and change no flag. Cut or flipped, they are
// read as the names they still hold.
TEST_F(PlugManageTest, NameFilesThatCannotBeReadAreNamedAndDamagedOnesReadAsTheyStand)
{
    Place("testplug_full", QStringLiteral("full.so"));
    const QString project = m_dir.path() + QStringLiteral("/project/");
    ASSERT_TRUE(QDir().mkpath(project));
    const QString output = project + QStringLiteral("OutPutConfig.data");
    std::vector<FileVariants::SMaker> makers = FileVariants::NonRegularFiles();
    // One byte over the limit is the smallest size that has to be refused. The file is sparse, so
    // it takes hardly any disk space.
    makers.push_back({"larger than any names file", [](const QString& path) {
                          return FileVariants::MakeSparseFile(path, CFileTextDecoder::MaxTextFileBytes + 1);
                      }});
    for (const FileVariants::SMaker& maker : makers) {
        SCOPED_TRACE(maker.what);
        // The files of the previous maker must go first, as the next one is made at the same path.
        QFile::remove(CPlugManage::PlugConfigFile());
        QFile::remove(output);
        ASSERT_TRUE(maker.make(CPlugManage::PlugConfigFile()));
        ASSERT_TRUE(maker.make(output));
        CPlugManage plugs(Folder());
        ASSERT_EQ(plugs.Count(), 1);
        // The one note is about PlugConfig.data; the plug-in itself loads, but stays off because
        // no list could be read.
        ASSERT_EQ(plugs.Notes().size(), 1);
        EXPECT_TRUE(plugs.Notes()[0].startsWith(QStringLiteral("文件%1未读取：").arg(CPlugManage::PlugConfigFile())));
        EXPECT_FALSE(plugs.Get(0)->Enabled);
        // The flag is on before the failed load, so that clearing it would be noticed.
        plugs.Get(0)->Output = true;
        // LoadOutputConfig returns its complaint as text instead of adding it to the notes; an
        // empty text means that it had none.
        EXPECT_TRUE(plugs.LoadOutputConfig(project).startsWith(QStringLiteral("文件%1未读取：").arg(output)));
        EXPECT_TRUE(plugs.Get(0)->Output);
    }

    // Removes what the last maker left, so that ordinary files can be written at these paths.
    QFile::remove(CPlugManage::PlugConfigFile());
    QFile::remove(output);
    // The wanted name stands second, so cuts and flips also strike the line before it and the line
    // ends.
    const QByteArray names = "Other\r\nFullPlug\r\n";
    QList<QByteArray> variants = FileVariants::BitFlips(names, 16);
    for (qsizetype offset : FileVariants::CutOffsets(names.size()))
        variants << names.left(offset);
    // One manager serves all variants, since each load sets the flag anew.
    CPlugManage plugs(Folder());
    for (const QByteArray& variant : variants) {
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(variant);
        file.close();
        bool named = false;
        // Works out the expected answer separately: split at LF, drop one CR, compare in lower
        // case. Cut after 15 bytes the list still ends in FullPlug, after 14 it ends in FullPlu
        // and names nothing. Flipping the bit of 'F' that makes it 'f' changes nothing.
        for (QByteArray line : variant.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            named = named || line.toLower() == "fullplug";
        }
        EXPECT_EQ(plugs.LoadOutputConfig(project), QString());
        // A byte beyond ASCII is decoded as GBK, which may swallow a stray lead byte.
        if (std::all_of(variant.begin(), variant.end(), [](char c) { return uchar(c) < 0x80; })) {
            EXPECT_EQ(plugs.Get(0)->Output, named) << variant.toStdString();
        }
    }
}

// Compares the plug-in's own call log with the order a run must keep, once with Config refusing
// and once with it agreeing.
TEST_F(PlugManageTest, ARunCallsTheExportsInOrderAndConfigFalseCancelsIt)
{
    Place("testplug_full", QStringLiteral("full.so"));
    CPlugManage plugs(Folder());
    ASSERT_EQ(plugs.Count(), 1);
    CPlug& plug = *plugs.Get(0);
    int previews = 0;
    const auto preview = [&previews](CQORReport&) { ++previews; };
    // Without a project the settings file has no folder.
    const QString paths = QStringLiteral("SetWorkPath(%1,FullPlug.config);").arg(CPlug::MiddleDllPath());
    // Loading the plug-in has already left entries in the log, so only what follows this length
    // belongs to the run.
    const QString before = Log(plug);

    SetConfigResult(plug, false);
    EXPECT_FALSE(CPlugRunner::Run(plug, nullptr, preview));
    // After Config has answered false nothing more is called, in particular not GetReport.
    EXPECT_EQ(Log(plug).mid(before.size()), QStringLiteral("OutPutOrMainForm(1);") + paths + QStringLiteral("Config;"));

    const QString second = Log(plug);
    SetConfigResult(plug, true);
    EXPECT_TRUE(CPlugRunner::Run(plug, nullptr, preview));
    // When Config agrees, the paths are handed over a second time before GetReport, which receives
    // the plug-in's folder.
    EXPECT_EQ(Log(plug).mid(second.size()), QStringLiteral("OutPutOrMainForm(1);") + paths + QStringLiteral("Config;") +
                                                paths + QStringLiteral("GetReport(%1);").arg(plug.PlugFolder()));
    // A null report is not previewed; Exe is for plug-ins without a report.
    EXPECT_EQ(previews, 0);
}

// The plug-in has neither a settings window nor a report, and a run still succeeds. The preview
// fails the test if it is called at all.
TEST_F(PlugManageTest, APlugInWithoutOptionalExportsStillRuns)
{
    Place("testplug_bare", QStringLiteral("bare.so"));
    CPlugManage plugs(Folder());
    ASSERT_EQ(plugs.Count(), 1);
    EXPECT_FALSE(plugs.Get(0)->PlugHasConfig());
    EXPECT_FALSE(plugs.Get(0)->PlugHasReport());
    EXPECT_TRUE(CPlugRunner::Run(*plugs.Get(0), nullptr, [](CQORReport&) { FAIL(); }));
}

TEST_F(PlugManageTest, AHostFunctionThatFailsReturnsNothingAndSaysWhy)
{
    // No project data module: the query raises inside, and the plug-in gets false.
    char names[DIDIVOV_SLOT_BYTES * 4] = {};
    char values[DIDIVOV_SLOT_BYTES * 4] = {};
    EXPECT_FALSE(CPlugHostFunctions::GetProjectParameters(names, values));
    ASSERT_FALSE(m_dialogs->Messages.isEmpty());
    // The message carries the name of the function, so a user can tell which call of the plug-in
    // went wrong.
    EXPECT_TRUE(m_dialogs->Messages.last().startsWith(QStringLiteral("插件数据接口GetProjectParameters失败")));
    // Functions without a tree or selection answer their "nothing" values.
    EXPECT_EQ(CPlugHostFunctions::GetCurrentNodeId(), -1);
    // Text functions answer with an empty string and not with null, so a plug-in can read the
    // result unchecked.
    EXPECT_STREQ(CPlugHostFunctions::GetNodeCaption(5), "");
    EXPECT_STREQ(CPlugHostFunctions::GetPlugPath(0, 0), "");
    EXPECT_TRUE(CPlugHostFunctions::GetRunTimeFlag(0, 0)); // no scheme selection: every hour runs
}

// The capacity counts the terminating zero, so a slot of 255 holds 254 bytes at most, and a
// two-byte character that does not fit whole is dropped.
TEST(PlugHostTextTest, TextsAreCutBeforeTheSlotEndAtACharacterBoundary)
{
    const struct
    {
        QString text;
        int capacity;
        int bytes;
    } cases[] = {
        {QStringLiteral("ab"), 255, 2},
        {QString(200, QChar(0x623F)), 255, 254}, // 房 × 200: 127 whole characters
        {QStringLiteral("a房"), 3, 1},           // the character would end past the terminator's place
        {QStringLiteral("a房"), 4, 3},
        {QStringLiteral("abc"), 1, 0},
    };
    for (const auto& c : cases) {
        // Larger than the largest capacity of 255, so the byte just past the slot can be checked
        // in each case.
        char buffer[300];
        std::memset(buffer, 'x', sizeof buffer);
        CPlugHostFunctions::CopyText(c.text, buffer, c.capacity);
        // For "a房" three bytes of text and the zero need a capacity of 4; with 3 only the letter
        // is kept.
        EXPECT_EQ(static_cast<int>(std::strlen(buffer)), c.bytes) << c.text.toStdString();
        EXPECT_EQ(buffer[c.capacity], 'x') << "nothing written past the slot";
        // What is read back must be the beginning of the original text; half a character at the
        // cut would decode to something else.
        EXPECT_EQ(CGbkCodec::FromGbk(QByteArray(buffer)), c.text.left(CGbkCodec::FromGbk(QByteArray(buffer)).size()));
    }
}

// Unlike the menu and the output dialog, the scheme window filters by Enabled alone.
TEST_F(PlugManageTest, TheSchemeWindowOffersEveryEnabledPlugInWhateverTheDesignType)
{
    Place("testplug_full", QStringLiteral("full.so"));
    Place("testplug_bare", QStringLiteral("bare.so"));
    Place("testplug_bare", QStringLiteral("off.so"));
    // The name bareplug switches on both bare.so and off.so, since the two files hold the same
    // plug-in.
    WriteFile(CPlugManage::PlugConfigFile(), {QStringLiteral("fullplug"), QStringLiteral("bareplug")});
    CPlugManage plugs(Folder());
    ASSERT_EQ(plugs.Count(), 3);
    // The list of names cannot tell the two apart, so off.so, third in path order, is switched off
    // by hand.
    plugs.Get(2)->Enabled = false;
    CSystemGlobalData global;
    global.DesignType = 5; // the scheme window's type; the test plug-ins serve type 3
    EnsureTestApplication();
    CSysOutputManage output;
    CMainCalcHost host(output, nullptr);
    QStringList names;
    // Index and name together show that each entry keeps its place in the manager's list.
    for (const CSchemePlugInBase* plugIn : host.SchemePlugIns())
        names << QStringLiteral("%1:%2").arg(plugIn->Index()).arg(plugIn->Name());
    EXPECT_EQ(names, (QStringList{QStringLiteral("0:BarePlug"), QStringLiteral("1:FullPlug")}));
}
