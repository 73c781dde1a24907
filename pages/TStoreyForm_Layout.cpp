#include "pages/TStoreyForm.h"

#include "pages/CPageControls.h"
#include "pages/TEleMaterialEdit.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace CPageControls;

TStoreyForm::TStoreyForm(QWidget* host) : TElementParamEdit(host)
{
    setObjectName(QStringLiteral("StoreyForm"));
    BuildControls();
    EleMaterialEdit1->SetKind(QStringLiteral("StoreyOccupation"));
    ConnectHandlers();
}

namespace {
// A panel of one row, filled left to right.
QWidget* Row(QWidget* page, const char* name)
{
    auto* row = new QWidget(page);
    row->setObjectName(QString::fromLatin1(name));
    (new QHBoxLayout(row))->setContentsMargins(4, 2, 4, 2);
    return row;
}

void Fill(QWidget* row, std::initializer_list<QWidget*> widgets)
{
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
}
} // namespace

void TStoreyForm::BuildControls()
{
    auto* group = new QGroupBox(QStringLiteral("楼层基本信息"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    QGridLayout* grid = PairGrid(group);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(5);
    EleMaterialEdit1 = new TEleMaterialEdit(group);
    EleMaterialEdit1->setObjectName(QStringLiteral("EleMaterialEdit1"));
    EleMaterialEdit1->setFixedWidth(240);
    grid->addWidget(Caption(group, QStringLiteral("楼层用途:")), 0, 0);
    grid->addWidget(EleMaterialEdit1, 0, 1, 1, 3, Qt::AlignLeft);
    Edit_StoreyHeight = NumberPair(grid, 1, 0, QStringLiteral("层高(m)："), "Edit_StoreyHeight");
    Edit_StoreyArea = NumberPair(grid, 1, 1, QStringLiteral("建筑面积(m^2):"), "Edit_StoreyArea");
    Label3 = Caption(group, QStringLiteral("空调面积(m^2):"));
    Label3->setObjectName(QStringLiteral("Label3"));
    ControlEdit1 = NumberBox(group, "ControlEdit1");
    ControlEdit1->setReadOnly(true);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(ControlEdit1, 2, 1, Qt::AlignLeft);
    Check_IsBelowGroundStorey = Check(group, "Check_IsBelowGroundStorey", QStringLiteral("地下层"));
    grid->addWidget(Check_IsBelowGroundStorey, 2, 3);
    Check_IsACStorey = Check(group, "Check_IsACStorey", QStringLiteral("空调层"));
    Check_IsHeatingStorey = Check(group, "Check_IsHeatingStorey", QStringLiteral("采暖层"));
    Check_IsACStorey->hide();
    Check_IsHeatingStorey->hide();

    QWidget* options = Row(this, "Panel_Winter");
    CheckBox1 = Check(options, "CheckBox1", QStringLiteral("冬季热负荷折扣系数"));
    CheckBox2 = Check(options, "CheckBox2", QStringLiteral("考虑冬季内墙传热"));
    CheckBox4 = Check(options, "CheckBox4", QStringLiteral("地板辐射采暖"));
    Fill(options, {CheckBox1, CheckBox2, CheckBox4});

    QWidget* buttons = Row(this, "Panel_Buttons");
    Add_Storey = Button(buttons, "Add_Storey", QStringLiteral("批量添加房间"));
    BMPButton2 = Button(buttons, "BMPButton2", QStringLiteral("从图纸导入"));
    BMPButton3 = Button(buttons, "BMPButton3", QStringLiteral("材料预览"));
    Fill(buttons, {Add_Storey, BMPButton2, BMPButton3});

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addWidget(group, 0, Qt::AlignLeft);
    page->addWidget(options, 0, Qt::AlignLeft);
    page->addWidget(buttons, 0, Qt::AlignLeft);
}

void TStoreyForm::ConnectHandlers()
{
    connect(Edit_StoreyArea, &QLineEdit::editingFinished, this, &TStoreyForm::Edit_StoreyAreaExit);
    // Clicks by the user only: LoadData ticks the boxes without handing anything down.
    connect(CheckBox1, &QCheckBox::clicked, this, &TStoreyForm::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TStoreyForm::CheckBox2Click);
    connect(CheckBox4, &QCheckBox::clicked, this, &TStoreyForm::CheckBox4Click);
    connect(Add_Storey, &TBMPButton::OnClick, this, &TStoreyForm::Add_StoreyClick);
    connect(BMPButton2, &TBMPButton::OnClick, this, &TStoreyForm::BMPButton2Click);
    connect(BMPButton3, &TBMPButton::OnClick, this, &TStoreyForm::BMPButton3Click);
}
