#include "platform/core/CCutomProgres.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitNoteDisplayBase.h"
#include "platform/core/CWaitCursor.h"
#include "tests/support/CFakeToolDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(EnsureSuffix, AppendsTheSuffixOnlyWhenMissing)
{
    struct Case
    {
        const char* text;
        const char* suffix;
        const char* expected;
    };
    const Case cases[] = {
        {"plan", ".dat", "plan.dat"},
        {"plan.dat", ".dat", "plan.dat"},
        {"plan.DAT", ".dat", "plan.DAT"},
        {"Office.vlz", ".VLZ", "Office.vlz"},
        {"at", ".dat", "at.dat"},
        {"", ".dat", ".dat"},
        {"plan.dat.bak", ".dat", "plan.dat.bak.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnsureSuffix(c.text, c.suffix), QString(c.expected)) << c.text << " + " << c.suffix;
}

TEST(CWaitCursor, NestedCursorsRestoreInReverseOrder)
{
    CTool tool(std::make_unique<CFakeToolDialogs>());
    auto& fake = static_cast<CFakeToolDialogs&>(tool.Dialogs());
    {
        CWaitCursor outer;
        EXPECT_EQ(fake.WaitDepth, 1);
        {
            CWaitCursor inner;
            EXPECT_EQ(fake.WaitDepth, 2);
        }
        EXPECT_EQ(fake.WaitDepth, 1);
    }
    EXPECT_EQ(fake.WaitDepth, 0);
}

TEST(CWaitCursor, DoesNothingWithoutATool)
{
    ASSERT_FALSE(CTool::Exists());
    EXPECT_NO_THROW({ CWaitCursor cursor; });
}

// The note "正在保存气象资料" stayed over the refusal box and its 确定: a dialog shown under a wait
// note has the note out of its way, and the note comes back after it.
TEST(CToolDialogs, AWaitNoteStepsAsideWhileADialogIsShown)
{
    struct SDisplay : CWaitNoteDisplayBase
    {
        void ShowNote(const QString& note) override
        {
            Note = note;
            Visible = true;
        }
        void CloseNote() override { Visible = false; }
        QString Note;
        bool Visible = false;
    } display;
    struct SDialogs : CFakeToolDialogs
    {
        explicit SDialogs(const SDisplay& display) : Display(display) {}
        int ShowInfor(const QString& caption, const QString& message, int style, int icon, const QString& first,
                      const QString& second, int defaultButton) override
        {
            NoteOverDialog << Display.Visible;
            return CFakeToolDialogs::ShowInfor(caption, message, style, icon, first, second, defaultButton);
        }
        void ShowMessage(const QString& message) override
        {
            NoteOverDialog << Display.Visible;
            CFakeToolDialogs::ShowMessage(message);
        }
        const SDisplay& Display;
        QList<bool> NoteOverDialog;
    };
    auto* dialogs = new SDialogs(display);
    CTool tool{std::unique_ptr<CToolDialogsBase>(dialogs)};
    {
        CCutomProgres wait(QStringLiteral("正在保存气象资料"));
        CCutomProgres inner{QString()};
        tool.ShowMessageBox(QStringLiteral("错误"), QStringLiteral("夏季大气压的值无效，请改正后再保存。"), 6, 1);
        tool.ShowMessage(QStringLiteral("另一条"));
        EXPECT_TRUE(display.Visible);
        EXPECT_EQ(display.Note, QStringLiteral("正在保存气象资料"));
    }
    EXPECT_FALSE(display.Visible);
    tool.ShowMessage(QStringLiteral("没有等待提示时"));
    EXPECT_FALSE(display.Visible);
    EXPECT_EQ(dialogs->NoteOverDialog, (QList<bool>{false, false, false}));
}

// No save dialog asked before it replaced a file: a name whose file exists comes back only after
// "是" to the question naming the file written (the suffix the caller appends, the files beside);
// "否", which Enter takes, shows the dialog again on that name.
TEST(CToolSaveDialogs, AFileThereIsReplacedOnlyAfterAYesNamingIt)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    for (const char* name : {"year.qsw", "book.csv", "load.csv"}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    const QString question = QStringLiteral("文件已经存在，是否覆盖?\n");
    const struct
    {
        const char* name;
        QStringList chosen; // what the dialog gives, in turn; a null text cancels
        QList<int> answers;
        int filter = 1; // of "8760h逐时气象文件(*.qsw);;CSV文件(*.csv)"
        CTool::SaveFiles files;
        QStringList asked; // the questions' texts
        QString written;   // the name handed back; null when none
    } cases[] = {
        {"no file there", {path("new")}, {}, 1, {}, {}, path("new")},
        {"the suffix the caller appends",
         {path("year"), QString()},
         {7},
         1,
         {},
         {question + path("year.qsw")},
         {}},
        {"another name after 否",
         {path("year.qsw"), path("other.qsw")},
         {7},
         1,
         {},
         {question + path("year.qsw")},
         path("other.qsw")},
        {"是", {path("year")}, {6}, 1, {}, {question + path("year.qsw")}, path("year")},
        {"the suffix of the filter chosen",
         {path("book"), QString()},
         {7},
         2,
         {},
         {question + path("book.csv")},
         {}},
        {"files written together",
         {path("load"), QString()},
         {7},
         1,
         [](const QString& chosen, int) {
             return QStringList{chosen + ".bmp", chosen + ".csv"};
         },
         {QStringLiteral("以下文件已经存在，是否覆盖?\n") + path("load.csv")},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTool tool(std::make_unique<CFakeToolDialogs>());
        auto& fake = static_cast<CFakeToolDialogs&>(tool.Dialogs());
        fake.FileAnswers = c.chosen;
        fake.FilterAnswers = {c.filter};
        fake.MessageBoxAnswers = c.answers;
        QString fileName = path("proposed");
        int filter = 1;
        const bool chosen = tool.GetSaveFileNameAndFilter(
            QStringLiteral("导出"), QStringLiteral("8760h逐时气象文件(*.qsw);;CSV文件(*.csv)"), fileName,
            filter, c.files ? CTool::Replacing(c.files) : nullptr);
        QStringList asked;
        for (const auto& box : fake.MessageBoxes) {
            asked << box.message;
            EXPECT_EQ(box.caption, QStringLiteral("文件已存在"));
            EXPECT_EQ(box.defaultButton, 2) << "Enter keeps the file";
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(chosen, !c.written.isNull());
        EXPECT_EQ(fileName, chosen ? c.written : path("proposed"));
        if (fake.FileDialogs.size() > 1)
            EXPECT_EQ(fake.FileDialogs[1].proposed, c.chosen[0]) << "the dialog shows again on the name kept";
    }
    QFile kept(path("year.qsw"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}
