#include "platform/core/CCutomProgres.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitNoteDisplayBase.h"
#include "platform/core/CWaitCursor.h"
#include "tests/support/CFakeToolDialogs.h"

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
