/*
 * Checks the program's small shared windows: rename, load kind choice, load list, about box,
 * splash and wait note. RunModal drives the modal ones by queuing the test's steps and then
 * entering the dialog's own event loop, so the result compared is what exec returned. The fixture
 * puts a fake behind CTool that records messages instead of showing them. Wait notes are
 * CCutomProgres objects that reach the CWaitNoteWindow without being handed to it, so the tests
 * create the window first and let scopes start and end the notes.
 */
#include "platform/core/CCutomProgres.h"
#include "platform/core/CTool.h"
#include "tests/app/TestApplication.h"
#include "tests/support/CFakeToolDialogs.h"
#include "widgets/CUnbrokenUnits.h"
#include "widgets/CWaitNoteWindow.h"
#include "widgets/ModalResult.h"
#include "widgets/TAbout.h"
#include "widgets/TChangeNameForm.h"
#include "widgets/TLoadApplication.h"
#include "widgets/TLoadTypeChooseForm.h"
#include "widgets/TUnbrokenUnitsMemo.h"
#include "widgets/TViewMaxLoadForm.h"
#include "widgets/TWaitProgres.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the dialog modally; the steps act on it once its modal loop runs.
int RunModal(QDialog& dialog, const std::function<void()>& steps)
{
    // Must be queued before exec, which returns once the dialog has closed; the zero timer then
    // fires on an early turn of the modal loop. That same blocking keeps the captured references
    // valid.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        steps();
        if (dialog.isVisible()) // a step that failed must not leave the test waiting
            QTimer::singleShot(0, [&] { dialog.done(-1); });
    });
    return dialog.exec();
}

class SharedDialogs : public ::testing::Test
{
protected:
    // The fake has to be in place before a dialog reports anything, otherwise a real message box
    // would stop the run.
    SharedDialogs() : m_tool(std::make_unique<CFakeToolDialogs>()) { EnsureTestApplication(); }
    // The cast holds because the constructor put exactly this type into m_tool.
    CFakeToolDialogs& Dialogs() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }

    CTool m_tool;
};

} // namespace

TEST_F(SharedDialogs, RenameRefusesOnlyAnExactlyEmptyName)
{
    TChangeNameForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("更名"));
    form.NewName->setText(QString());
    const int result = RunModal(form, [&] {
        // An empty name is refused: one message is recorded and the dialog stays open, so the
        // second button can still end the same modal run with cancel.
        form.BMPButton2->click();
        EXPECT_TRUE(form.isVisible());
        form.BMPButton1->click();
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(Dialogs().Messages, QStringList({"信息栏不能为空!!!"}));

    // Two spaces are not an empty name: they are accepted, not trimmed, and add no second message.
    form.NewName->setText(QStringLiteral("  "));
    EXPECT_EQ(RunModal(form, [&] { form.BMPButton2->click(); }), mrOk);
    EXPECT_EQ(form.NewName->text(), QStringLiteral("  "));
    EXPECT_EQ(Dialogs().Messages.size(), 1);

    // Closing from the title bar counts as cancel even though the name in the box would be
    // accepted.
    EXPECT_EQ(RunModal(form, [&] { form.close(); }), mrCancel);
}

TEST_F(SharedDialogs, LoadKindChoiceAnswersOkWithTheKindOrCancel)
{
    TLoadTypeChooseForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("负荷类型选择"));
    ASSERT_EQ(form.ComboBox1->count(), 3);
    EXPECT_EQ(form.ComboBox1->itemText(2), QStringLiteral("潜热"));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    // The title bar's close button must not start the analysis.
    EXPECT_EQ(RunModal(form, [&] { form.close(); }), mrCancel);
    EXPECT_EQ(RunModal(form, [&] { form.Button2->click(); }), mrCancel);
    // The caller reads the chosen kind from the combo box after the dialog has closed, so the
    // index must survive the closing.
    EXPECT_EQ(RunModal(form,
                       [&] {
                           form.ComboBox1->setCurrentIndex(1);
                           form.Button1->click();
                       }),
              mrOk);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
}

TEST_F(SharedDialogs, LoadListShowsTheGivenLinesAndItsMemoGrowsWithTheWindow)
{
    TViewMaxLoadForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("负荷数据显示"));
    EXPECT_TRUE(form.Memo1->isReadOnly());
    form.SetLines({QStringLiteral("====================国际单位制[W]===================="),
                   QStringLiteral("房间1 1200")});
    EXPECT_EQ(form.Lines(),
              QStringList({"====================国际单位制[W]====================", "房间1 1200"}));
    // No lines must come back as an empty list; splitting an empty text in the plain way would
    // give one empty line.
    form.SetLines({});
    EXPECT_TRUE(form.Lines().isEmpty());

    form.show();
    const QSize before = form.Memo1->size();
    form.resize(1000, 800);
    // The layout passes the new size on to the memo through events, so they are processed before
    // the sizes are compared.
    QApplication::processEvents();
    EXPECT_GT(form.Memo1->width(), before.width());
    EXPECT_GT(form.Memo1->height(), before.height());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    // A window's modality takes effect when it is shown, so the form is hidden before it runs
    // modally.
    form.hide();
    EXPECT_EQ(RunModal(form, [&] { form.Button1->click(); }), mrOk);
}

// A line laid out in a width breaks before a unit, never at its slash; what is read back is the
// line as written.
TEST_F(SharedDialogs, UnitsAreNotBrokenAtTheirSlash)
{
    // Long enough to wrap at many widths, with the unit near its end, so that the break moves
    // across the slash as the width grows.
    const QString line = QStringLiteral("新风冷负荷: 2511.75  新风冷指标(W/m^2): 62.79");
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    // The lines the text is laid out in at the width.
    const auto lines = [&](const QString& text, int width) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine next = layout.createLine(); next.isValid(); next = layout.createLine())
            next.setLineWidth(width);
        layout.endLayout();
        QStringList shown;
        for (int i = 0; i < layout.lineCount(); ++i)
            shown << CUnbrokenUnits::Plain(text.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength()));
        return shown;
    };
    const auto brokenAtASlash = [](const QStringList& shown) {
        return std::any_of(shown.cbegin(), shown.cend(),
                           [](const QString& part) { return part.trimmed().endsWith(QLatin1Char('/')); });
    };
    // Any width the unit fits in: a narrower one breaks it anywhere, as every word.
    const int narrowest = qCeil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("(W/m^2):"))) + 2;
    // Counts the widths at which the untreated line does break at the slash. If it stayed 0, the
    // loop would prove nothing about the treated one.
    int brokenAsWritten = 0;
    for (int width = narrowest; width < 400; ++width) {
        brokenAsWritten += brokenAtASlash(lines(line, width)) ? 1 : 0;
        EXPECT_FALSE(brokenAtASlash(lines(CUnbrokenUnits::Shown(line), width)))
            << width << ": " << lines(CUnbrokenUnits::Shown(line), width).join('|').toStdString();
    }
    ASSERT_GT(brokenAsWritten, 0) << "the slash is a break as written";
    // A slash standing between spaces is no unit and is left unchanged.
    EXPECT_EQ(CUnbrokenUnits::Shown(QStringLiteral("a / b")), QStringLiteral("a / b"));

    TViewMaxLoadForm form;
    form.SetLines({line});
    // The memo holds the treated text, so code that wants the original has to use Lines and not
    // read the memo directly.
    EXPECT_EQ(form.Memo1->toPlainText(), CUnbrokenUnits::Shown(line));
    EXPECT_EQ(form.Lines(), QStringList{line});
}

// What is copied from the load list is the text as written: "W/m^2" is found again where it is pasted.
TEST_F(SharedDialogs, LoadTextCopiedReadsAsWritten)
{
    const QStringList lines{QStringLiteral("新风冷负荷: 2511.75  新风冷指标(W/m^2): 62.79"),
                            QStringLiteral("总冷指标(W/m^2): 120.50")};
    TViewMaxLoadForm form;
    form.SetLines(lines);
    form.show();
    form.Memo1->setFocus();
    // Goes through the keyboard so that the memo's own copying is tested; Lines would give the
    // original text without touching that path.
    QTest::keyClick(form.Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.Memo1, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    // One newline between lines and none at the end.
    EXPECT_EQ(copied, lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(copied.contains(QStringLiteral("W/m^2")));
}

TEST_F(SharedDialogs, AboutBoxClosesWithOk)
{
    TAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于DID-IVOV"));
    // The link may carry more after the address, but it has to begin with the address shown on the
    // label.
    EXPECT_TRUE(TAbout::MailLink().startsWith(QStringLiteral("mailto:") + about.Label8->text()));
    EXPECT_EQ(RunModal(about, [&] { about.BMPButton1->click(); }), mrOk);
}

TEST_F(SharedDialogs, SplashShowsAtOnceAndTakesNoInput)
{
    TLoadApplication splash;
    // No call to show comes before this: constructing the splash is enough to display it.
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.isEnabled());
    EXPECT_EQ(splash.Image1->pixmap().size(), QSize(522, 366));
}

// The line a start waits with when a program of another account holds the user's data folder was
// cut after "请稍候（". The note shows whole, within the screen, and the window goes back to its
// size for a short note.
TEST_F(SharedDialogs, AWaitNoteShowsItsLineWhole)
{
    CWaitNoteWindow display;
    // A single long line, a text six times as long as one sentence, and a short note. The short
    // one must come last, because the size check after the loop looks at the window it leaves
    // behind.
    const QString notes[] = {
        QStringLiteral("账户administrator的程序（进程号4194304）正在使用您的用户数据目录，请稍候（最多120秒）……"),
        QStringLiteral("正在准备用户数据，请稍候（最多120秒）……").repeated(6),
        QStringLiteral("正在装载工程..."),
    };
    for (const QString& note : notes) {
        SCOPED_TRACE(note.toStdString());
        display.ShowNote(note);
        const TWaitProgres* window = display.Window();
        ASSERT_NE(window, nullptr);
        const QLabel* label = window->Label1;
        // Measures the height the note needs in the label's own width, wrapping it even if the
        // label itself would not.
        const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), label->alignment() | Qt::TextWordWrap, note);
        // For a label that does not wrap, the measurement above would hide a line that is too
        // wide, so its full width is compared here.
        if (!label->wordWrap()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(note), label->contentsRect().width());
        }
        EXPECT_LE(text.height(), label->contentsRect().height());
        EXPECT_TRUE(window->rect().contains(label->geometry()));
        EXPECT_LE(window->width(), window->screen()->availableGeometry().width());
        // 547 is the width for a short note; longer notes may widen the window but not shrink it.
        EXPECT_GE(window->width(), 547);
    }
    EXPECT_EQ(display.Window()->size(), QSize(547, 70));
    display.CloseNote();
}

TEST_F(SharedDialogs, NestedWaitNotesStackAndTheWindowIsReused)
{
    CWaitNoteWindow display;
    // Window may be null, so this covers that case as well as a window that exists but is hidden.
    const auto shown = [&]() -> QString {
        TWaitProgres* window = display.Window();
        return window && window->isVisible() ? window->Label1->text() : QStringLiteral("<hidden>");
    };
    {
        CCutomProgres outer(QStringLiteral("A"), 7);
        EXPECT_EQ(outer.Tag(), 7);
        EXPECT_EQ(shown(), QStringLiteral("A"));
        {
            CCutomProgres inner(QStringLiteral("B"));
            EXPECT_EQ(shown(), QStringLiteral("B"));
            {
                // An empty note joins the stack like the others, but the window goes on showing
                // the last note that has a text, here B.
                CCutomProgres empty{QString()};
                EXPECT_EQ(shown(), QStringLiteral("B"));
                EXPECT_EQ(CCutomProgres::Notes(), QStringList({"A", "B", ""}));
            }
            EXPECT_EQ(shown(), QStringLiteral("B"));
        }
        // Ending B uncovers A again: scopes end in reverse order, so the stack unwinds from the
        // top.
        EXPECT_EQ(shown(), QStringLiteral("A"));
    }
    EXPECT_EQ(shown(), QStringLiteral("<hidden>"));
    // Ending the last note hides the window without destroying it; the pointer is kept to show
    // that the next note uses the same one.
    TWaitProgres* first = display.Window();
    ASSERT_NE(first, nullptr);

    // Unwinding through an exception ends the note as well.
    try {
        CCutomProgres note(QStringLiteral("C"));
        EXPECT_EQ(shown(), QStringLiteral("C"));
        // The note is destroyed during unwinding, before the handler is entered, so the window is
        // already hidden when the checks below run.
        throw std::runtime_error("fail");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(shown(), QStringLiteral("<hidden>"));
    EXPECT_EQ(display.Window(), first);
    // Checks the stack itself as well, since a note left on it would come back when a later one
    // ends.
    EXPECT_TRUE(CCutomProgres::Notes().isEmpty());
}
