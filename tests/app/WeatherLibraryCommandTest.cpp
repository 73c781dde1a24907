// The main window's weather library commands without a project: the editor "气象数据" and the
// weather workbook written into the program folder.
#include "tests/app/MainWindowFixture.h"

#include "library/forms/TLIB_WeatherDataForm.h"
#include "platform/core/CProgramFolder.h"
#include "tests/support/ReadWorkbook.h"

#include <QApplication>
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
    m_window->Button1Click();
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty());
    const SWorkbook book = ReadWorkbook(CProgramFolder::Path() + QStringLiteral("气象资料数据.xlsx"));
    ASSERT_EQ(book.cells.size(), 1);
    // The first row of the shipped library: GB 50736-2012's Beijing.
    EXPECT_EQ(book.cells.first().value(QStringLiteral("A2")), QStringLiteral("GB50736-2012"));
    EXPECT_EQ(book.cells.first().value(QStringLiteral("D2")), QStringLiteral("北京"));
    EXPECT_EQ(book.cells.first().value(QStringLiteral("F2")), QStringLiteral("39.8"));
}
