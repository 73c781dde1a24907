#include "pages/TBuildingForm.h"

#include "climate/forms/TScheduleFram.h"
#include "pages/CPageControls.h"
#include "pages/CPageScheduleFrame.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace CPageControls;

TBuildingForm::TBuildingForm(QWidget* host) : TElementParamEdit(host)
{
    setObjectName(QStringLiteral("BuildingForm"));
    BuildControls();
    ConnectHandlers();
}

namespace {
// A panel holding one winter option, shown or hidden with it.
QWidget* OptionPanel(QWidget* parent, const char* name, QCheckBox*& box, const char* boxName,
                     const QString& caption)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 12, 0);
    box = Check(panel, boxName, caption);
    layout->addWidget(box);
    return panel;
}

// A titled group of caption-and-box rows.
QGridLayout* Group(QWidget* page, QGroupBox*& group, const char* name, const QString& title)
{
    group = new QGroupBox(title, page);
    group->setObjectName(QString::fromLatin1(name));
    group->setMinimumWidth(420);
    QGridLayout* grid = PairGrid(group);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(5);
    return grid;
}
} // namespace

void TBuildingForm::BuildControls()
{
    QGridLayout* basic =
        Group(this, GroupBox1_Building, "GroupBox1_Building", QStringLiteral("大楼基本信息"));
    ControlEdit1 = NumberPair(basic, 0, 0, QStringLiteral("占地面积(m^2):"), "ControlEdit1");
    ControlEdit2 = NumberPair(basic, 1, 0, QStringLiteral("地上建筑面积(m^2):"), "ControlEdit2");
    ControlEdit3 = NumberPair(basic, 2, 0, QStringLiteral("地下建筑面积(m^2):"), "ControlEdit3");
    ControlEdit4 = NumberPair(basic, 3, 0, QStringLiteral("建筑总高度(m):"), "ControlEdit4");
    lbl1 = new QLabel(QStringLiteral("地上楼层总高度:0.0"), GroupBox1_Building);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    basic->addWidget(lbl1, 3, 2);
    Label8 = Caption(GroupBox1_Building, QStringLiteral("空调面积(m^2):"));
    Label8->setObjectName(QStringLiteral("Label8"));
    ControlEdit8 = NumberBox(GroupBox1_Building, "ControlEdit8");
    ControlEdit8->setReadOnly(true);
    basic->addWidget(Label8, 4, 0);
    basic->addWidget(ControlEdit8, 4, 1, Qt::AlignLeft);
    basic->setColumnMinimumWidth(2, 130);

    QGridLayout* pump = Group(this, GroupBox2_Pump, "GroupBox2_Pump", QStringLiteral("水泵/水管"));
    edt_WaterYield = NumberPair(pump, 0, 0, QStringLiteral("水量(m^3/h):"), "edt_WaterYield");
    edt_WaterPumpTemRise = NumberPair(pump, 1, 0, QStringLiteral("水泵温升(℃):"), "edt_WaterPumpTemRise");
    edt_WaterPipeTemRise = NumberPair(pump, 2, 0, QStringLiteral("水管温升(℃):"), "edt_WaterPipeTemRise");
    schdlfrm1 = new TScheduleFram(GroupBox2_Pump);
    schdlfrm1->setObjectName(QStringLiteral("schdlfrm1"));
    schdlfrm1->Edit_ScheduleName->setMinimumWidth(150);
    pump->addWidget(schdlfrm1, 3, 0, 1, 3, Qt::AlignLeft);

    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* lower = new QVBoxLayout(Panel5);
    lower->setContentsMargins(4, 2, 4, 2);
    lower->setSpacing(6);
    auto* options = new QHBoxLayout;
    Panel2 = OptionPanel(Panel5, "Panel2", CheckBox2, "CheckBox2", QStringLiteral("考虑冬季内墙传热"));
    Panel3 = OptionPanel(Panel5, "Panel3", CheckBox1, "CheckBox1", QStringLiteral("冬季热负荷折扣系数"));
    Panel4 = OptionPanel(Panel5, "Panel4", CheckBox3, "CheckBox3", QStringLiteral("地板辐射采暖"));
    for (QWidget* panel : {Panel2, Panel3, Panel4})
        options->addWidget(panel);
    options->addStretch(1);
    lower->addLayout(options);
    auto* buttons = new QHBoxLayout;
    BMPButton1 = Button(Panel5, "BMPButton1", QStringLiteral("大楼旋转"));
    Add_Storey = Button(Panel5, "Add_Storey", QStringLiteral("批量添加楼层"));
    BMPButton3 = Button(Panel5, "BMPButton3", QStringLiteral("材料预览"));
    for (TBMPButton* button : {BMPButton1, Add_Storey, BMPButton3})
        buttons->addWidget(button);
    buttons->addStretch(1);
    lower->addLayout(buttons);
    Label10 = new QLabel(QStringLiteral("本大楼已经旋转0度"), Panel5);
    Label10->setObjectName(QStringLiteral("Label10"));
    lower->addWidget(Label10);
    auto* silo = new QHBoxLayout;
    Label9 = new QLabel(QStringLiteral("建筑物内形成热压作用的竖井计算温度℃:"), Panel5);
    Label9->setObjectName(QStringLiteral("Label9"));
    Edit_SiloTemperature = NumberBox(Panel5, "Edit_SiloTemperature");
    silo->addWidget(Label9);
    silo->addWidget(Edit_SiloTemperature);
    silo->addStretch(1);
    lower->addLayout(silo);

    // The pump group collapses when hidden: the options sit below the lowest group shown.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addWidget(GroupBox1_Building, 0, Qt::AlignLeft);
    page->addWidget(GroupBox2_Pump, 0, Qt::AlignLeft);
    page->addWidget(Panel5, 0, Qt::AlignLeft);
}

void TBuildingForm::ConnectHandlers()
{
    connect(ControlEdit2, &QLineEdit::editingFinished, this, &TBuildingForm::ControlEdit2Exit);
    connect(ControlEdit3, &QLineEdit::editingFinished, this, &TBuildingForm::ControlEdit3Exit);
    connect(ControlEdit4, &QLineEdit::editingFinished, this, &TBuildingForm::ControlEdit4Exit);
    // Clicks by the user only: LoadData ticks the boxes without handing anything down.
    connect(CheckBox2, &QCheckBox::clicked, this, &TBuildingForm::CheckBox2Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TBuildingForm::CheckBox1Click);
    connect(CheckBox3, &QCheckBox::clicked, this, &TBuildingForm::CheckBox3Click);
    connect(BMPButton1, &TBMPButton::OnClick, this, &TBuildingForm::BMPButton1Click);
    connect(Add_Storey, &TBMPButton::OnClick, this, &TBuildingForm::Add_StoreyClick);
    connect(BMPButton3, &TBMPButton::OnClick, this, &TBuildingForm::BMPButton3Click);
    CPageScheduleFrame::Connect(this, schdlfrm1, &TBuildingForm::schdlfrm1FlatButton1Click);
}
