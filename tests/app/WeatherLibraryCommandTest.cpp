// The main window's weather library commands without a project: the editor "气象数据" and the
// weather workbook written into the program folder.
#include "tests/app/MainWindowFixture.h"

#include "library/forms/TLIB_WeatherDataForm.h"
#include "platform/core/CProgramFolder.h"
#include "tests/support/ReadWorkbook.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

TEST_F(MainWindowFixture, WeatherLibraryCommandOpensTheEditorOnTheSystemData)
{
    ShowWindow();
    int libraries = -1;
    QTimer::singleShot(0, [&libraries] {
        if (auto* form = qobject_cast<TLIB_WeatherDataForm*>(QApplication::activeModalWidget())) {
            libraries = form->TreeView1->topLevelItem(0)->childCount();
            form->reject();
        }
    });
    Trigger("Action_Weather");
    EXPECT_GE(libraries, 1);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
}

TEST_F(MainWindowFixture, WeatherWorkbookIsWrittenIntoTheProgramFolder)
{
    ShowWindow();
    auto* button = m_window->findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("数据库导出"));
    EXPECT_TRUE(button->isHidden());
    button->click(); // hidden: no hand reaches it
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
    const SWorkbook book = ReadWorkbook(CProgramFolder::Path() + QStringLiteral("气象资料数据.xlsx"));
    ASSERT_EQ(book.cells.size(), 1);
    // The first row of the shipped library: GB 50736-2012's Beijing.
    EXPECT_EQ(book.cells.first().value(QStringLiteral("A2")), QStringLiteral("GB50736-2012"));
    EXPECT_EQ(book.cells.first().value(QStringLiteral("D2")), QStringLiteral("北京"));
    EXPECT_EQ(book.cells.first().value(QStringLiteral("F2")), QStringLiteral("39.8"));
}

TEST_F(MainWindowFixture, TheHiddenLibraryCheckShowsTheSkylightLoadOfEachHour)
{
    ShowWindow();
    auto* button = m_window->findChild<QPushButton*>(QStringLiteral("Button2"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isHidden());
    button->click(); // hidden: no hand reaches it
    ASSERT_EQ(m_dialogs->Messages.size(), 1);
    const QStringList hours = m_dialogs->Messages.first().split(QLatin1Char(','));
    ASSERT_EQ(hours.size(), 25); // "%s,%f" from an empty text: a leading comma, then 24 values
    EXPECT_TRUE(hours.first().isEmpty());
    double noon = hours[13].toDouble();
    EXPECT_GT(noon, 0.0);                 // the sun shines on the skylight at noon
    EXPECT_GE(noon, hours[3].toDouble()); // more than at night
}
