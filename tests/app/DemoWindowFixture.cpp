#include "tests/app/DemoWindowFixture.h"

#include "project/CSystemGlobalData.h"
#include "tests/app/TestApplication.h"
#include "tools/CDemoProject.h"

#include <QApplication>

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
    MainWindowFixture::SetUp();
    ShowWindow({m_projectPath});
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    m_window->resize(1366, 768);
    QApplication::setActiveWindow(m_window.get());
    m_user.emplace(*m_window);
}
