// The project weather form from the main window: its command and the blank new project.
#include "app/TNewProject.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "climate/forms/WeatherLocationTree.h"
#include "model/TDM_Project.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {
const QString kShanghai = QStringLiteral("上海徐家汇");

void ChooseShanghaiAndConfirm(TProject_WeatherParamInput& form)
{
    QTreeWidgetItem* node = form.TreeView1->topLevelItem(0);
    for (const QString& text :
         {QStringLiteral("GB50736-2012"), QStringLiteral("中国"), QStringLiteral("上海"), kShanghai})
        node = FindChildNodeByText(node, text);
    ASSERT_NE(node, nullptr);
    form.TreeView1->setCurrentItem(node);
    form.BMPButton1->click();
}

using WeatherCommand = MainWindowFixture;
} // namespace

TEST_F(WeatherCommand, TheCommandStoresTheChosenCityAndTheStatusBarNamesIt)
{
    OpenSmallProject();
    CModalSteps steps;
    steps.On<TProject_WeatherParamInput>(ChooseShanghaiAndConfirm);
    Trigger("Action_WeatherParamInput");
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(CLIB_WeatherParameter::Current().City, kShanghai);
    EXPECT_EQ(TDM_Project::Current().QueryString(CSQLStatement("select City from WeatherParameter")),
              kShanghai);
    EXPECT_TRUE(m_window->StatusText(3).endsWith(kShanghai)) << m_window->StatusText(3).toStdString();
}

TEST_F(WeatherCommand, ABlankNewProjectOpensTheFormAfterwards)
{
    ShowWindow();
    QTemporaryDir location;
    CModalSteps steps;
    steps.On<TNewProject>([&](TNewProject& dialog) {
        dialog.SaveLocation = location.path();
        dialog.Edit1->setText(QStringLiteral("气象工程"));
        dialog.FlatButton2->click();
    });
    steps.On<TProject_WeatherParamInput>(ChooseShanghaiAndConfirm);
    Trigger("Action_NewProject");
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(TDM_Project::Current().QueryString(CSQLStatement("select City from WeatherParameter")),
              kShanghai);
}
