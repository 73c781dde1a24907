/*
 * Feeds texts, keystrokes and pastes to a checked edit box and a checked grid, and compares what
 * is shown, what is committed and what is refused. The control mode decides the rule: MINTEGER and
 * MFLOAT ask for text that converts, MFIGURE colours characters outside a list, and MSTRING takes
 * any text. Typing and pasting can be refused outright, while text set by code stays visible and
 * turns red when invalid. Most tests walk a table of cases and build a new widget for each row, so
 * no committed value carries over.
 */
#include "tests/app/TestApplication.h"
#include "widgets/TControlEdit.h"
#include "widgets/TControlStringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class InputControls : public ::testing::Test
{
protected:
    // Runs before the test body, in which the widgets are built; Qt needs the application object
    // first.
    InputControls() { EnsureTestApplication(); }
};

void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {})
{
    // Both events go straight to the target, so the release reaches it even when the press has
    // moved the focus elsewhere.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types every character of the text as its own keystroke; "\b" is backspace.
void Type(QWidget* target, const QString& keys)
{
    for (const QChar ch : keys) {
        if (ch == QLatin1Char('\b'))
            Press(target, Qt::Key_Backspace);
        else
            Press(target, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    }
}

bool ShownRed(const TControlEdit& edit)
{
    return edit.palette().color(QPalette::Text) == QColor(255, 0, 0);
}

} // namespace

// A number is committed only while its text converts and lies within the bounds; otherwise the
// box shows red and reads as the last committed value (0 moved into the bounds when none).
TEST_F(InputControls, ReadingKeepsTheLastValidValue)
{
    struct Case
    {
        EControlMode mode;
        QString min, max;
        QStringList texts; // set by code in this order
        double asDouble;
        int asInt;
        bool red;
    };
    // AsInt cuts off the fraction: 7.5 reads as 7 and -0.5 as 0. An empty text or a lone "-" in an
    // integer box is not red but commits nothing, so 12 stays. With bounds -10 to -2 and nothing
    // committed, 0 is moved down to -2. The MSTRING rows show no red: 3 reads as 5 with both
    // bounds set, and 46 with only a maximum reads as 46.
    const Case cases[] = {
        {MFLOAT, "", "", {"abc"}, 0, 0, true},
        {MFLOAT, "5", "", {"abc"}, 5, 5, true},
        {MFLOAT, "5", "", {"3"}, 5, 5, true},
        {MFLOAT, "5", "", {"8", "3"}, 8, 8, true},
        {MFLOAT, "", "45", {"7.5", "46"}, 7.5, 7, true},
        {MFLOAT, "", "45", {"45"}, 45, 45, false},
        {MFLOAT, "", "", {"2.5e1"}, 25, 25, false},
        {MFLOAT, "", "", {"-0.5"}, -0.5, 0, false},
        {MFLOAT, "", "", {"1", " 5"}, 1, 1, true},
        {MFLOAT, "", "", {"1", "inf"}, 1, 1, true},
        {MINTEGER, "", "", {"12", ""}, 12, 12, false},
        {MINTEGER, "", "", {"12", "-"}, 12, 12, false},
        {MINTEGER, "-10", "-2", {""}, -2, -2, false},
        {MSTRING, "5", "45", {"3"}, 5, 5, false},
        {MSTRING, "", "45", {"46"}, 46, 46, false},
        {MSTRING, "", "", {"名称"}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 min '%2' max '%3' texts %4")
                         .arg(c.mode)
                         .arg(c.min, c.max, c.texts.join('|'))
                         .toStdString());
        TControlEdit edit;
        // Mode and bounds are set before the texts, so that every text is judged against them when
        // it arrives.
        edit.SetControlMode(c.mode);
        edit.SetMinValue(c.min);
        edit.SetMaxValue(c.max);
        for (const QString& text : c.texts)
            edit.setText(text);
        EXPECT_DOUBLE_EQ(edit.AsDouble(), c.asDouble);
        EXPECT_FLOAT_EQ(edit.AsFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(edit.AsInt(), c.asInt);
        EXPECT_EQ(ShownRed(edit), c.red);
        EXPECT_EQ(edit.ShowsError(), c.red);
        EXPECT_EQ(edit.text(), c.texts.last()); // what was typed stays visible
    }
}

TEST_F(InputControls, FigureModeColoursCharactersOutsideTheList)
{
    TControlEdit edit;
    edit.SetControlMode(MFIGURE);
    // Digits are accepted besides the listed characters. The whole text is looked at, so "a1-" is
    // red although it ends well, and "123" after "12a" takes the red away again.
    edit.SetCanInputCharacter("-,");
    const std::pair<QString, bool> cases[] = {
        {"12-3,4", false}, {"12a", true}, {"123", false}, {"a1-", true}};
    for (const auto& [text, red] : cases) {
        edit.setText(text);
        EXPECT_EQ(ShownRed(edit), red) << text.toStdString();
    }
}

TEST_F(InputControls, TypingIsCheckedAsAWholeText)
{
    struct Case
    {
        EControlMode mode;
        QString start;
        int selectionStart, selectionLength; // selectionLength 0: caret at selectionStart
        QString keys;
        QString text;
        int caret;
    };
    // Each key is judged by the text it would produce. In the first row "2." is selected and "a"
    // would give "1a5", so nothing changes and the caret stays at 3, the end of the selection. For
    // "1.5" in an integer box the point is refused and the 5 still follows, giving "15".
    const Case cases[] = {
        {MFLOAT, "12.5", 1, 2, "a", "12.5", 3}, // refused: text, caret and selection stay
        {MFLOAT, "12.5", 4, 0, "a", "12.5", 4},
        {MFLOAT, "", 0, 0, "-5", "-5", 2},    // a number starts with its sign
        {MINTEGER, "", 0, 0, "-a3", "-3", 2}, // the digit after the sign is checked with it
        {MINTEGER, "", 0, 0, "1.5", "15", 2},
        {MFLOAT, "1e5", 3, 0, "\b", "1e5", 3}, // a deletion that leaves "1e" is undone
        {MFLOAT, "12", 2, 0, "\b", "1", 1},
        {MFLOAT, "5", 0, 0, "-", "-5", 1},
        {MFIGURE, "", 0, 0, "1a-", "1a-", 3}, // nothing refused, only coloured
        {MSTRING, "", 0, 0, "ab-.", "ab-.", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("mode %1 start '%2' keys '%3'").arg(c.mode).arg(c.start, c.keys).toStdString());
        TControlEdit edit;
        edit.SetControlMode(c.mode);
        edit.setText(c.start);
        if (c.selectionLength > 0)
            edit.setSelection(c.selectionStart, c.selectionLength);
        else
            edit.setCursorPosition(c.selectionStart);
        Type(&edit, c.keys);
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_EQ(edit.cursorPosition(), c.caret);
        // The selection is compared only when the key was refused; an accepted key would have
        // replaced it.
        if (c.selectionLength > 0 && edit.text() == c.start) {
            EXPECT_EQ(edit.selectionStart(), c.selectionStart);
            EXPECT_EQ(edit.selectedText().length(), c.selectionLength);
        }
    }
}

TEST_F(InputControls, ValueAboveTheMaximumShowsRedAndIsNotCommitted)
{
    TControlEdit edit;
    edit.SetControlMode(MFLOAT);
    edit.SetMaxValue("45");
    // The "4" is valid and committed. The "6" is let in because 46 is still a number, but it lies
    // above 45, so the box turns red and keeps 4. Deleting it makes the text valid again.
    Type(&edit, "46");
    EXPECT_TRUE(ShownRed(edit));
    EXPECT_FALSE(edit.CheckMax());
    EXPECT_DOUBLE_EQ(edit.AsDouble(), 4); // the last valid text, "4"
    Type(&edit, "\b");
    EXPECT_FALSE(ShownRed(edit));
    EXPECT_DOUBLE_EQ(edit.AsDouble(), 4);
}

TEST_F(InputControls, PasteIsCheckedAloneAndThenAsTheWholeText)
{
    struct Case
    {
        EControlMode mode;
        QString start, clipboard, text;
    };
    // "1.5" fails on its own in an integer box. Pasted behind "1.5" in a float box it passes
    // alone, but the joined text does not convert. In MFIGURE a paste with an unlisted character
    // is refused, whereas typing it would only colour the text.
    const Case cases[] = {
        {MINTEGER, "", "1.5", ""},     {MFLOAT, "", "1.5", "1.5"},
        {MFLOAT, "1.5", "1.5", "1.5"}, // "1.51.5" does not convert
        {MINTEGER, "1", "2", "12"},    {MINTEGER, "5", "x", "5"},
        {MFIGURE, "1", "2-3", "12-3"}, {MFIGURE, "1", "2a", "1"},
        {MSTRING, "a", "b c", "ab c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 paste '%2'").arg(c.mode).arg(c.clipboard).toStdString());
        TControlEdit edit;
        edit.SetControlMode(c.mode);
        edit.SetCanInputCharacter("-");
        // setText leaves the caret at the end, so the paste is appended.
        edit.setText(c.start);
        QApplication::clipboard()->setText(c.clipboard);
        Press(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), c.text);
    }
}

TEST_F(InputControls, EnterAndArrowsMoveTheFocusInAForm)
{
    // Where the box sits in its window.
    enum Place { OnForm, InGroupBox, OnTabPage, InViewCell };
    struct Case
    {
        Place place;
        int key;
        int caret;
        bool moves;
    };
    // Enter moves on from any caret position. Right and Down move on only from the end of the
    // text, which is position 2 in "12", so that they still work as caret keys inside it. In a
    // view's cell the focus stays put for both keys tried.
    const Case cases[] = {
        {OnForm, Qt::Key_Return, 0, true},   {OnForm, Qt::Key_Enter, 1, true},  {OnForm, Qt::Key_Right, 2, true},
        {OnForm, Qt::Key_Right, 1, false},   {OnForm, Qt::Key_Down, 2, true},   {OnForm, Qt::Key_Down, 0, false},
        {InGroupBox, Qt::Key_Return, 2, true}, {InGroupBox, Qt::Key_Right, 2, true},
        {InGroupBox, Qt::Key_Right, 1, false}, {OnTabPage, Qt::Key_Return, 0, true},
        {OnTabPage, Qt::Key_Down, 2, true},  {InViewCell, Qt::Key_Return, 2, false},
        {InViewCell, Qt::Key_Right, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("place %1 key %2 caret %3").arg(c.place).arg(c.key).arg(c.caret).toStdString());
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        QWidget* owner = &form;
        switch (c.place) {
        case OnForm:
            break;
        case InGroupBox: {
            auto* box = new QGroupBox(QStringLiteral("参数"));
            owner = new QWidget;
            (new QVBoxLayout(box))->addWidget(owner);
            layout->addWidget(box);
            break;
        }
        case OnTabPage: {
            auto* tabs = new QTabWidget;
            owner = new QWidget;
            tabs->addTab(owner, QStringLiteral("页1"));
            layout->addWidget(tabs);
            break;
        }
        case InViewCell: {
            auto* view = new QTreeWidget;
            layout->addWidget(view);
            // Item views parent their cell editors to the viewport, so a box placed here looks
            // like a cell editor.
            owner = view->viewport();
            break;
        }
        }
        auto* edit = new TControlEdit(owner);
        edit->SetControlMode(MFLOAT);
        edit->setText("12");
        // Created after the box, so it follows the box in Qt's default tab order and is where the
        // focus should arrive.
        auto* next = new QLineEdit(&form);
        layout->addWidget(next);
        if (c.place == OnForm)
            layout->insertWidget(0, edit);
        form.show();
        edit->setFocus();
        edit->setCursorPosition(c.caret);
        // Asks the form and not the application, because the form remembers its focus widget even
        // when its window is not active.
        ASSERT_EQ(form.focusWidget(), edit);
        Press(edit, c.key);
        EXPECT_EQ(form.focusWidget(), c.moves ? static_cast<QWidget*>(next) : edit);
        EXPECT_EQ(edit->text(), "12");
    }
}

TEST_F(InputControls, GridCellsAreCheckedWhenEdited)
{
    struct Case
    {
        EControlMode mode;
        QString text;
        bool error;
        QString stored;
    };
    // Characters that do not fit are dropped and the rest is stored: "9.5.1x" loses the second
    // point and the x and becomes "9.51". However many are dropped, one edit raises one error.
    const Case cases[] = {
        {MINTEGER, "1a0", true, "10"},  {MFLOAT, "9.5.1x", true, "9.51"}, {MINTEGER, "-12", false, "-12"},
        {MINTEGER, "2.5", true, "25"},  {MFLOAT, "2.5", false, "2.5"},    {MSTRING, "abc", false, "abc"},
        {MFIGURE, "x-1", false, "x-1"}, {MINTEGER, "", false, ""}, // a cell can be cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 text '%2'").arg(c.mode).arg(c.text).toStdString());
        TControlStringGrid grid(2, 2);
        grid.SetControlMode(c.mode);
        // Puts in a first value before the signal is connected, so the count covers just the edit
        // under test and the empty text has something to clear.
        grid.SetEditText(1, 0, "7");
        int errors = 0;
        QObject::connect(&grid, &TControlStringGrid::OnInputError, [&] { ++errors; });
        grid.SetEditText(1, 0, c.text);
        EXPECT_EQ(errors, c.error ? 1 : 0);
        EXPECT_EQ(grid.Cell(1, 0), c.stored);
    }
}

TEST_F(InputControls, GridEditorCommitsThroughTheCheckWithoutAMessage)
{
    TControlStringGrid grid(2, 2);
    grid.show();
    int errors = 0;
    QObject::connect(&grid, &TControlStringGrid::OnInputError, [&] { ++errors; });
    // QTableWidget takes the row first and Cell takes the column first, so the item at row 1,
    // column 0 is read back as Cell(0, 1).
    grid.setItem(1, 0, new QTableWidgetItem("7"));
    const std::pair<QString, QString> edits[] = {{"1a0", "10"}, {"", ""}};
    for (const auto& [typed, stored] : edits) {
        grid.setCurrentCell(1, 0);
        grid.editItem(grid.item(1, 0));
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        Press(editor, Qt::Key_Return);
        QApplication::processEvents(); // the editor commits and closes through queued calls
        // processEvents does not carry out deferred deletions here, so they are sent explicitly.
        // Otherwise the next round's findChild could return the old, closed editor.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(grid.Cell(0, 1), stored);
    }
    EXPECT_EQ(errors, 1);

    // A paste sent to the grid itself opens no message box.
    QWidget* modal = nullptr;
    // Queued before the paste because a message box would block inside Press with its own event
    // loop. The timer would then fire in that loop, note the box and close it, so the test fails
    // instead of hanging.
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget();
        if (modal)
            modal->close();
    });
    Press(&grid, Qt::Key_V, Qt::ControlModifier);
    // Without a message box the timer has not fired yet; it runs here and finds no modal widget.
    QApplication::processEvents();
    EXPECT_EQ(modal, nullptr);
}
