/*
 * Starts the main window on a freshly written demonstration project and drives it with simulated
 * clicks and keys. SetUp writes the project, opens it and fills m_user, which the window helpers
 * dereference, so it must run before them. Those helpers queue a dialog's handler in CModalSteps
 * before running the command that opens it, and Pending() then tells whether a step was left over.
 */
#include "tests/app/DemoWindowFixture.h"

#include "project/CSystemGlobalData.h"
#include "tests/app/TestApplication.h"
#include "tests/climate/forms/CModalSteps.h"
#include "report/forms/TOutputParamSet.h"
#include "tools/CDemoProject.h"
#include "widgets/TBMPButton.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TViewMaxLoadForm.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>

void DemoWindowFixture::SetUp()
{
    // The demonstration is written before the program's own objects exist.
    EnsureTestApplication();
    ASSERT_TRUE(m_folder.AddLibrary(QStringLiteral("librozadizo.so")));
    m_projectPath = m_folder.File(QStringLiteral("User/demo.VLZ"));
    if (Office)
        CDemoProject::WriteOffice(m_projectPath, DemoDesignType, std::make_unique<CFakeToolDialogs>());
    else
        CDemoProject::Write(m_projectPath, DemoDesignType, std::make_unique<CFakeToolDialogs>());
    if (BeforeOpening)
        BeforeOpening(m_projectPath);
    MainWindowFixture::SetUp();
    ShowWindow({m_projectPath});
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    m_window->resize(1366, 768);
    QApplication::setActiveWindow(m_window.get());
    m_user.emplace(*m_window);
}

QStringList DemoWindowFixture::MaximumLoads(CTreeItem* item, bool listShown)
{
    m_user->ClickItem(item);
    QStringList shown;
    CModalSteps steps;
    steps.On<TViewMaxLoadForm>([&shown](TViewMaxLoadForm& list) {
        shown = list.Lines();
        MainWindowUser::Key(&list, Qt::Key_Escape);
    });
    EXPECT_TRUE(m_user->Run(QStringLiteral("ToolButton1")));
    // With listShown false a leftover step is tolerated, and the result stays empty if the handler
    // never ran.
    if (listShown)
        EXPECT_EQ(steps.Pending(), 0);
    return shown;
}

double DemoWindowFixture::Load(const QStringList& lines, const QString& caption)
{
    for (const QString& line : lines)
        if (line.startsWith(caption))
            return line.mid(caption.size()).simplified().section(QLatin1Char(' '), 0, 0).toDouble();
    return std::nan("");
}

bool DemoWindowFixture::WriteBookToFile(const QString& path)
{
    m_dialogs->FileAnswers = {path};
    CModalSteps steps;
    steps.On<TOutputParamSet>([](TOutputParamSet& dialog) {
        QRadioButton* choice = dialog.RadioGroup1->Button(1);
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
    });
    // Run comes first in the condition, so Pending() is read only after the command has returned.
    return m_user->Run(QStringLiteral("Action_OutputAndSet")) && steps.Pending() == 0;
}
