/*
 * Builds the widgets of the room page once, then rearranges, shows and hides them to suit a design
 * type. BuildControls makes the groups as separate panels but puts just the top one into the page
 * layout; LayOut stacks the other six below it and decides which are visible, so it has to run
 * after BuildControls. LayOut can run again whenever the design type changes, since it moves
 * existing widgets and creates none. It also changes the column count of the condition grid, and
 * SetGridCell copes with that by creating a cell the first time it is written.
 */
#include "pages/TRoomForm.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CFieldDesignTypes.h"
#include "model/CRoom.h"
#include "model/NameTables.h"
#include "pages/CPageControls.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TSelectivityFram.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TControlStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace CPageControls;

// The caption lists are filled in the initializer list because BuildControls already reads entry 0
// of each for the first captions. The body order matters too: the controls must exist before the
// material edit, the grid and LayOut touch them.
TRoomForm::TRoomForm(QWidget* host)
    : TElementParamEdit(host),
      FreshAirLabelTexts{QStringLiteral("新风供应量:"), QStringLiteral("单位面积新风供应量:"),
                         QStringLiteral("直接输入新风量:"), QStringLiteral("换气次数:")},
      PeopleLabelTexts{QStringLiteral("人员密度:"), QStringLiteral("人员密度:"), QStringLiteral("直接输入房间人数:")}
{
    setObjectName(QStringLiteral("RoomForm"));
    BuildControls();
    EleMaterialEdit1->SetKind(QStringLiteral("RoomOccupation"));
    // The callback captures the form itself. The edit belongs to the form through its parent
    // chain, so a change of room use is passed straight to RoomUseChanged without any lookup of
    // the page.
    EleMaterialEdit1->OnMaterialChange = [this](int id, const QString& category, const QString& name) {
        RoomUseChanged(id, category, name);
    };
    // The arguments are column first, then row, so these three calls fill rows 0 to 2 of column 0.
    // They are marked fixed, which makes them captions the user cannot edit or select.
    SetGridCell(0, 0, QStringLiteral("温湿参数"), true);
    SetGridCell(0, 1, QStringLiteral("温度℃"), true);
    SetGridCell(0, 2, QStringLiteral("相对湿度%"), true);
    // Design type 0 is the starting arrangement. Until this call the six lower groups are children
    // of the form but sit in no layout, so they have no place on the page.
    LayOut(0);
    // Handlers are connected last, so the changes made while the page is built and first laid out
    // do not reach them.
    ConnectHandlers();
}

// Must run exactly once, before LayOut: it creates the controls that LayOut uses and, at its end,
// the layout that LayOut fetches. Everything is created with a parent or handed to one, so Qt
// deletes the widgets with the form and the member pointers own nothing. Choice lists and captions
// get their first contents here, while the room's values are not read.
void TRoomForm::BuildControls()
{
    // Use, size and height, with the counting and winter boxes.
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel_Use"));
    auto* topLayout = new QGridLayout(top);
    topLayout->setContentsMargins(4, 4, 4, 2);
    topLayout->setVerticalSpacing(3);

    auto* useRow = new QHBoxLayout;
    useRow->addWidget(new QLabel(QStringLiteral("用途:"), top));
    EleMaterialEdit1 = new TEleMaterialEdit(top);
    EleMaterialEdit1->setObjectName(QStringLiteral("EleMaterialEdit1"));
    EleMaterialEdit1->setFixedWidth(260);
    useRow->addWidget(EleMaterialEdit1);
    BMPButton2 = new TBMPButton(QStringLiteral("房间镜像"), top);
    BMPButton2->setObjectName(QStringLiteral("BMPButton2"));
    BMPButton2->setFixedSize(72, 22);
    useRow->addWidget(BMPButton2);
    Button1 = new QPushButton(QStringLiteral("预览材料"), top);
    Button1->setObjectName(QStringLiteral("Button1"));
    useRow->addWidget(Button1);
    useRow->addStretch(1);
    topLayout->addLayout(useRow, 0, 0, 1, 2);

    auto* flagRow = new QHBoxLayout;
    CheckBox1 = Check(top, "CheckBox1", QStringLiteral("空调供冷房间"));
    CheckBox4 = Check(top, "CheckBox4", QStringLiteral("空调供热房间"));
    CheckBox3 = Check(top, "CheckBox3", QStringLiteral("考虑冬季内墙传热"));
    CheckBox5 = Check(top, "CheckBox5", QStringLiteral("地板辐射采暖"));
    CheckBox_IsHouseholdMetering = Check(top, "CheckBox_IsHouseholdMetering", QStringLiteral("分户计量房间"));
    CkeckBox1_IsFenCengAir = Check(top, "CkeckBox1_IsFenCengAir", QStringLiteral("分层空调"));
    edt_FencengAir = NumberBox(top, "edt_FencengAir", 50);
    Label24 = new QLabel(QStringLiteral("(%)"), top);
    Label20 = new QLabel(QStringLiteral("舒适度等级:"), top);
    Label20->setObjectName(QStringLiteral("Label20"));
    // The order of this list is the order on screen from left to right. The comfort label is added
    // after it so that a gap of 12 pixels sets it apart from the boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox4, CheckBox3, CheckBox5,
                                                      CheckBox_IsHouseholdMetering, CkeckBox1_IsFenCengAir,
                                                      edt_FencengAir, Label24})
        flagRow->addWidget(w);
    flagRow->addSpacing(12);
    flagRow->addWidget(Label20);
    flagRow->addStretch(1);
    topLayout->addLayout(flagRow, 1, 0, 1, 2);

    auto* sizeGroup = new QGroupBox(QStringLiteral("房间尺寸"), top);
    auto* sizeLayout = new QHBoxLayout(sizeGroup);
    sizeLayout->setContentsMargins(4, 2, 4, 2);
    SelectivityFram1 = new TSelectivityFram(sizeGroup);
    SelectivityFram1->setObjectName(QStringLiteral("SelectivityFram1"));
    sizeLayout->addWidget(SelectivityFram1);
    // The size group takes row 2, column 0 and the height fields take column 1 of the same row,
    // while the two rows above span both columns.
    topLayout->addWidget(sizeGroup, 2, 0);

    auto* heightLayout = new QGridLayout;
    heightLayout->addWidget(new QLabel(QStringLiteral("高"), top), 0, 0);
    Edit_Height = NumberBox(top, "Edit_Height", 70);
    heightLayout->addWidget(Edit_Height, 0, 1);
    heightLayout->addWidget(new QLabel(QStringLiteral("m"), top), 0, 2);
    Label_StoreyHeight = new QLabel(QStringLiteral("层高:0 m"), top);
    Label_StoreyHeight->setObjectName(QStringLiteral("Label_StoreyHeight"));
    heightLayout->addWidget(Label_StoreyHeight, 1, 0, 1, 3);
    // Row 2 is empty and absorbs spare height, which keeps the height field and the storey label
    // together at the top.
    heightLayout->setRowStretch(2, 1);
    topLayout->addLayout(heightLayout, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    // Column 2 holds nothing. It takes the spare width, so the size group is not stretched when
    // the page is wider than its contents.
    topLayout->setColumnStretch(2, 1);

    // The condition grid (fixed first column and row) with the room type beside it.
    Panel_Conditions = new QWidget(this);
    Panel_Conditions->setObjectName(QStringLiteral("Panel_Conditions"));
    auto* conditionsRow = new QHBoxLayout(Panel_Conditions);
    conditionsRow->setContentsMargins(0, 0, 0, 0);
    // Three rows by four columns. This is the widest form of the grid; LayOut reduces it to three
    // columns for the heating design types.
    ControlStringGrid1 = new TControlStringGrid(3, 4, Panel_Conditions);
    ControlStringGrid1->setObjectName(QStringLiteral("ControlStringGrid1"));
    ControlStringGrid1->SetControlMode(MFLOAT);
    ControlStringGrid1->horizontalHeader()->hide();
    ControlStringGrid1->verticalHeader()->hide();
    // The headers are hidden but still control the cell sizes. The row height of 22 is used again
    // for the fixed height below, and the column width of 90 is used again in LayOut, so a change
    // here has to be made there as well.
    ControlStringGrid1->verticalHeader()->setDefaultSectionSize(22);
    ControlStringGrid1->horizontalHeader()->setDefaultSectionSize(90);
    ControlStringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ControlStringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Three rows of 22 plus 4 pixels for the frame gives 70. With both scroll bars switched off, a
    // smaller height would cut off the last row with no way to reach it.
    ControlStringGrid1->setFixedHeight(3 * 22 + 4);

    // The room type has a panel of its own so that LayOut can hide it while the grid beside it
    // stays. Being a child of Panel_Conditions, it also disappears whenever that panel is hidden.
    Panel_RoomType = new QWidget(Panel_Conditions);
    Panel_RoomType->setObjectName(QStringLiteral("Panel_RoomType"));
    auto* roomTypeLayout = new QHBoxLayout(Panel_RoomType);
    roomTypeLayout->setContentsMargins(4, 2, 4, 2);
    roomTypeLayout->addWidget(new QLabel(QStringLiteral("房间类型:"), Panel_RoomType));
    ComboBox_RoomType = List(Panel_RoomType, "ComboBox_RoomType", RoomChoiceNames(QStringLiteral("RoomType")));
    roomTypeLayout->addWidget(ComboBox_RoomType);
    conditionsRow->addWidget(ControlStringGrid1);
    conditionsRow->addWidget(Panel_RoomType, 0, Qt::AlignTop);
    conditionsRow->addStretch(1);

    Panel_Totals = new QWidget(this);
    Panel_Totals->setObjectName(QStringLiteral("Panel_Totals"));
    QGridLayout* totals = PairGrid(Panel_Totals);
    Edit_TotalCoolIndex = NumberPair(totals, 0, 0, QStringLiteral("总冷指标(W/m^2):"), "Edit_TotalCoolIndex");
    Edit_TotalHeatIndex = NumberPair(totals, 0, 1, QStringLiteral("总热指标(W/m^2):"), "Edit_TotalHeatIndex");
    totals->setColumnStretch(4, 1);

    Panel_Indexes = new QWidget(this);
    Panel_Indexes->setObjectName(QStringLiteral("Panel_Indexes"));
    auto* indexes = new QVBoxLayout(Panel_Indexes);
    // With no margins or spacing the two inner grids follow each other closely and read as one
    // block, although they are separate widgets.
    indexes->setContentsMargins(0, 0, 0, 0);
    indexes->setSpacing(0);
    auto* enclosure = new QWidget(Panel_Indexes);
    QGridLayout* enclosureGrid = PairGrid(enclosure);
    Edit_EnclosureCoolIndex = NumberPair(enclosureGrid, 0, 0, QStringLiteral("围护冷指标(W/m^2):"), "Edit_EnclosureCoolIndex");
    Edit_EnclosureHeatIndex = NumberPair(enclosureGrid, 0, 1, QStringLiteral("围护热指标(W/m^2):"), "Edit_EnclosureHeatIndex");
    enclosureGrid->setColumnStretch(4, 1);
    indexes->addWidget(enclosure);
    // The people, fresh air and other indexes are nested in a panel inside Panel_Indexes. LayOut
    // can therefore show the enclosure pair alone, but hiding the outer panel hides both parts.
    Panel_IndexesLower = new QWidget(Panel_Indexes);
    Panel_IndexesLower->setObjectName(QStringLiteral("Panel_IndexesLower"));
    QGridLayout* lower = PairGrid(Panel_IndexesLower);
    Edit_PeopleCoolIndex = NumberPair(lower, 0, 0, QStringLiteral("人员冷指标(W/m^2):"), "Edit_PeopleCoolIndex");
    Edit_PeopleHeatIndex = NumberPair(lower, 0, 1, QStringLiteral("人员热指标(W/m^2):"), "Edit_PeopleHeatIndex");
    Edit_OutsideAirCoolIndex = NumberPair(lower, 1, 0, QStringLiteral("新风冷指标(W/m^2):"), "Edit_OutsideAirCoolIndex");
    Edit_OutsideAirHeatIndex = NumberPair(lower, 1, 1, QStringLiteral("新风热指标(W/m^2):"), "Edit_OutsideAirHeatIndex");
    Edit_OthersCoolIndex = NumberPair(lower, 2, 0, QStringLiteral("其他冷指标(W/m^2):"), "Edit_OthersCoolIndex");
    Edit_PthersHeatIndex = NumberPair(lower, 2, 1, QStringLiteral("其他热指标(W/m^2):"), "Edit_PthersHeatIndex");
    lower->setColumnStretch(4, 1);
    indexes->addWidget(Panel_IndexesLower);

    // The basic group with the tab control beside it.
    Panel_Basic = new QWidget(this);
    Panel_Basic->setObjectName(QStringLiteral("Panel_Basic"));
    auto* basicRow = new QHBoxLayout(Panel_Basic);
    basicRow->setContentsMargins(4, 2, 4, 2);
    GroupBox_Basic = new QGroupBox(QStringLiteral("基本信息"), Panel_Basic);
    GroupBox_Basic->setObjectName(QStringLiteral("GroupBox_Basic"));
    auto* basic = new QGridLayout(GroupBox_Basic);
    basic->setContentsMargins(6, 4, 6, 4);
    basic->setVerticalSpacing(3);
    Label16 = Caption(GroupBox_Basic, QStringLiteral("照明标准(W/m^2):"));
    Label16->setObjectName(QStringLiteral("Label16"));
    Edit_LightingPower = NumberBox(GroupBox_Basic, "Edit_LightingPower");
    basic->addWidget(Label16, 0, 0);
    basic->addWidget(Edit_LightingPower, 0, 1);
    // Entry 0 is only the caption to start with. The list has three entries, and entries 0 and 1
    // hold the same text, so the caption looks alike for both.
    Label2 = Caption(GroupBox_Basic, PeopleLabelTexts[0]);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit_PeopleDensity = NumberBox(GroupBox_Basic, "Edit_PeopleDensity");
    Edit_InputTypeofPeopleDensity =
        List(GroupBox_Basic, "Edit_InputTypeofPeopleDensity", RoomChoiceNames(QStringLiteral("InputTypeofPeopleDensity")));
    basic->addWidget(Label2, 1, 0);
    basic->addWidget(Edit_PeopleDensity, 1, 1);
    basic->addWidget(Edit_InputTypeofPeopleDensity, 1, 2);
    // This caption also starts at entry 0, here of a list with four entries. The label is kept in
    // a member, as its text can differ with the way the fresh air is entered.
    Label13 = Caption(GroupBox_Basic, FreshAirLabelTexts[0]);
    Label13->setObjectName(QStringLiteral("Label13"));
    Edit_OutsideAirSupply = NumberBox(GroupBox_Basic, "Edit_OutsideAirSupply");
    Edit_InputTypeofOutsideAirSupply =
        List(GroupBox_Basic, "Edit_InputTypeofOutsideAirSupply",
             RoomChoiceNames(QStringLiteral("InputTypeofOutsideAirSupply")));
    basic->addWidget(Label13, 2, 0);
    basic->addWidget(Edit_OutsideAirSupply, 2, 1);
    basic->addWidget(Edit_InputTypeofOutsideAirSupply, 2, 2);
    NewWindValue = new QLabel(QStringLiteral("新风量(m^3/h):"), GroupBox_Basic);
    NewWindValue->setObjectName(QStringLiteral("NewWindValue"));
    basic->addWidget(NewWindValue, 3, 1, 1, 2);
    ScheduleFram1 = new TScheduleFram(GroupBox_Basic);
    ScheduleFram1->setObjectName(QStringLiteral("ScheduleFram1"));
    // This frame gets its own caption because it sits among the fresh air fields. The two schedule
    // frames on the fan tab keep the caption they were created with.
    ScheduleFram1->Label1->setText(QStringLiteral("新风时间表:"));
    ScheduleFram1->Edit_ScheduleName->setMinimumWidth(150);
    basic->addWidget(ScheduleFram1, 4, 0, 1, 3);
    Edit_Noise = NumberBox(GroupBox_Basic, "Edit_Noise");
    basic->addWidget(Caption(GroupBox_Basic, QStringLiteral("噪声标准(dB(A)):")), 5, 0);
    basic->addWidget(Edit_Noise, 5, 1);
    Edit_MaximumAirVelocity = NumberBox(GroupBox_Basic, "Edit_MaximumAirVelocity");
    basic->addWidget(Caption(GroupBox_Basic, QStringLiteral("室内最大风速(m/s):")), 6, 0);
    basic->addWidget(Edit_MaximumAirVelocity, 6, 1);
    CheckBox2 = Check(GroupBox_Basic, "CheckBox2", QStringLiteral("冬季热负荷折扣系数"));
    ControlEdit1 = NumberBox(GroupBox_Basic, "ControlEdit1");
    // The tick box stands in the caption column, aligned right, and so acts as the caption of the
    // number box next to it.
    basic->addWidget(CheckBox2, 7, 0, Qt::AlignRight);
    basic->addWidget(ControlEdit1, 7, 1);
    Label_PeopleShare = new QLabel(GroupBox_Basic);
    Label_PeopleShare->setObjectName(QStringLiteral("Label_PeopleShare"));
    Label_PeopleShare->setWordWrap(true);
    // Starts hidden and without text. LayOut does not change its visibility, so a new arrangement
    // leaves it as it was; word wrap lets a long text use the three columns below the fields.
    Label_PeopleShare->hide();
    basic->addWidget(Label_PeopleShare, 8, 0, 1, 3);
    basicRow->addWidget(GroupBox_Basic);

    AdvPageControl1 = new QTabWidget(Panel_Basic);
    AdvPageControl1->setObjectName(QStringLiteral("AdvPageControl1"));
    // Both tabs always fit: no scroll arrows, which would stay disabled on an editable page.
    AdvPageControl1->setUsesScrollButtons(false);
    // Created without a parent because addTab hands the page to the tab widget, which owns it from
    // then on. The same holds for the second tab.
    auto* fanTab = new QWidget;
    auto* fan = new QGridLayout(fanTab);
    fan->setVerticalSpacing(3);
    Edit_WindQuantity = NumberPair(fan, 0, 0, QStringLiteral("风量(m^3/h):"), "Edit_WindQuantity");
    Edit_WindFanTemRise = NumberPair(fan, 1, 0, QStringLiteral("风机温升(℃):"), "Edit_WindFanTemRise");
    Edit_WindPipeTemRise = NumberPair(fan, 2, 0, QStringLiteral("风管温升(℃):"), "Edit_WindPipeTemRise");
    ScheduleFram2 = new TScheduleFram(fanTab);
    ScheduleFram2->setObjectName(QStringLiteral("ScheduleFram2"));
    ScheduleFram2->Edit_ScheduleName->setMinimumWidth(150);
    fan->addWidget(ScheduleFram2, 3, 0, 1, 2);
    Maintenance_Gain = NumberPair(fan, 4, 0, QStringLiteral("通过围护结构的湿量(g/h):"), "Maintenance_Gain");
    ScheduleFram4 = new TScheduleFram(fanTab);
    ScheduleFram4->setObjectName(QStringLiteral("ScheduleFram4"));
    ScheduleFram4->Edit_ScheduleName->setMinimumWidth(150);
    fan->addWidget(ScheduleFram4, 5, 0, 1, 2);
    fan->setRowStretch(6, 1);
    AdvPageControl1->addTab(fanTab, QStringLiteral(" 风管/风机和围护结构 "));

    auto* stateTab = new QWidget;
    auto* state = new QGridLayout(stateTab);
    state->setVerticalSpacing(3);
    CkeckBox_NewWindNode = Check(stateTab, "CkeckBox_NewWindNode", QStringLiteral("自定义"));
    state->addWidget(CkeckBox_NewWindNode, 0, 0, 1, 2);
    ControlEditSum1 = NumberPair(state, 1, 0, QStringLiteral("夏季干球温度℃:"), "ControlEditSum1");
    ControlEditWin2 = NumberPair(state, 2, 0, QStringLiteral("冬季干球温度℃:"), "ControlEditWin2");
    ControlEditSum3 = NumberPair(state, 3, 0, QStringLiteral("夏季相对湿度(%):"), "ControlEditSum3");
    ControlEditWin4 = NumberPair(state, 4, 0, QStringLiteral("冬季相对湿度(%):"), "ControlEditWin4");
    state->setRowStretch(5, 1);
    AdvPageControl1->addTab(stateTab, QStringLiteral("  新风处理状态点 "));
    // Aligned to the top so the tab widget keeps its own height and does not stretch to that of
    // the taller basic group.
    basicRow->addWidget(AdvPageControl1, 0, Qt::AlignTop);
    basicRow->addStretch(1);

    // The three heating-only groups.
    // The three heating-only groups side by side; the long entries show whole in the open list.
    Panel_HeatingClass = new QWidget(this);
    Panel_HeatingClass->setObjectName(QStringLiteral("Panel_HeatingClass"));
    auto* heatingRow = new QHBoxLayout(Panel_HeatingClass);
    heatingRow->setContentsMargins(0, 0, 0, 0);
    GroupBox_BuildingType = new QGroupBox(QStringLiteral("建筑物及房间类别"), Panel_HeatingClass);
    GroupBox_BuildingType->setObjectName(QStringLiteral("GroupBox_BuildingType"));
    Edit_BuildingType = List(GroupBox_BuildingType, "Edit_BuildingType", RoomChoiceNames(QStringLiteral("BuildingType")));
    (new QHBoxLayout(GroupBox_BuildingType))->addWidget(Edit_BuildingType);

    GroupBox_PartitionType = new QGroupBox(QStringLiteral("内部隔断情况"), Panel_HeatingClass);
    GroupBox_PartitionType->setObjectName(QStringLiteral("GroupBox_PartitionType"));
    Edit_PartitionType = List(GroupBox_PartitionType, "Edit_PartitionType", RoomChoiceNames(QStringLiteral("PartitionType")));
    // The coefficient the choice gives the room's doors and windows, under the list.
    Label_StackCoefficient = new QLabel(GroupBox_PartitionType);
    Label_StackCoefficient->setObjectName(QStringLiteral("Label_StackCoefficient"));
    auto* partition = new QVBoxLayout(GroupBox_PartitionType);
    partition->setSpacing(2);
    partition->addWidget(Edit_PartitionType);
    partition->addWidget(Label_StackCoefficient);

    GroupBox_Industry = new QGroupBox(QStringLiteral("工业建筑修正"), Panel_HeatingClass);
    GroupBox_Industry->setObjectName(QStringLiteral("GroupBox_Industry"));
    // The gradient under the tick: the three groups side by side fit the page's column also where
    // the element bar beside it is wider (in English).
    auto* industry = new QGridLayout(GroupBox_Industry);
    industry->setVerticalSpacing(2);
    Edit_IsIndustryBuilding = Check(GroupBox_Industry, "Edit_IsIndustryBuilding", QStringLiteral("工业建筑"));
    industry->addWidget(Edit_IsIndustryBuilding, 0, 0, 1, 2);
    industry->addWidget(new QLabel(QStringLiteral("温度梯度℃/m:"), GroupBox_Industry), 1, 0);
    Edit_TemperatureGradient = NumberBox(GroupBox_Industry, "Edit_TemperatureGradient");
    industry->addWidget(Edit_TemperatureGradient, 1, 1);
    for (QComboBox* list : {Edit_BuildingType, Edit_PartitionType}) {
        // The closed box is sized by a number of characters, 18 for the building type and 12 for
        // the partition, and not by its longest entry. Otherwise one long entry would widen the
        // whole row of groups.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(list == Edit_BuildingType ? 18 : 12);
        // Measured from the entries, so the lists must already be filled. If the widest entry
        // needs 300 pixels, the open list is at least 324 wide, with the extra 24 leaving room
        // beside the text.
        list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 24);
    }
    for (QGroupBox* group : {GroupBox_BuildingType, GroupBox_PartitionType, GroupBox_Industry})
        heatingRow->addWidget(group);

    Panel_WinterGain = new QWidget(this);
    Panel_WinterGain->setObjectName(QStringLiteral("Panel_WinterGain"));
    auto* winter = new QHBoxLayout(Panel_WinterGain);
    winter->setContentsMargins(4, 2, 4, 2);
    CheckBox_Is_WH = Check(Panel_WinterGain, "CheckBox_Is_WH", QStringLiteral("自定义冬季得热修正系数"));
    WinterHeatGainCoefficient = NumberBox(Panel_WinterGain, "WinterHeatGainCoefficient");
    Label_WinterHeatGainCoefficient = new QLabel(Panel_WinterGain);
    Label_WinterHeatGainCoefficient->setObjectName(QStringLiteral("Label_WinterHeatGainCoefficient"));
    winter->addWidget(CheckBox_Is_WH);
    winter->addWidget(WinterHeatGainCoefficient);
    winter->addWidget(Label_WinterHeatGainCoefficient);
    winter->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);
    // The form's size is locked to what the layout asks for, so it shrinks and grows as LayOut
    // hides and shows groups. Resizing the form from outside has no lasting effect.
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addWidget(top);
}

// Applies a design type to the existing controls: first the order of the groups, then their
// visibility, then the new page size. Values typed into the edits are left alone, as the widgets
// are only moved, hidden or shown.
void TRoomForm::LayOut(int designType)
{
    m_designType = designType;
    // Design types 6, 7 and 8 count as heating, which here affects just the number of grid
    // columns. Visibility of the heating groups comes from the field table instead.
    const bool heating = designType >= 6 && designType <= 8;
    const bool detailed = designType == 3;

    // The groups stacked in their order; design type 2 puts the basic group above the indexes.
    auto* page = static_cast<QVBoxLayout*>(layout());
    const std::vector<QWidget*> order =
        designType == 2
            ? std::vector<QWidget*>{Panel_Conditions, Panel_Totals, Panel_Basic, Panel_Indexes,
                                    Panel_HeatingClass, Panel_WinterGain}
            : std::vector<QWidget*>{Panel_Conditions, Panel_Totals, Panel_Indexes, Panel_Basic,
                                    Panel_HeatingClass, Panel_WinterGain};
    // All six groups are taken out before any is put back, so they end up in the wanted order. The
    // top panel is not in the list and therefore stays first. On the first call none of them is in
    // the layout yet, and removing them does nothing.
    for (QWidget* group : order)
        page->removeWidget(group);
    for (QWidget* group : order)
        page->addWidget(group, 0, Qt::AlignLeft);

    // Each group shows while the fields it holds are offered in the design type.
    const auto offered = [designType](const char* column) {
        // One field stands for a whole group: the lighting power decides for the basic panel, for
        // example. A field moved to another group, or offered in other design types than its
        // neighbours, needs a look at the calls below.
        return CFieldDesignTypes::Offered(CRoom::TypeCode, column, designType);
    };
    // The grid holds both summer and winter conditions, so either one is enough to keep it
    // visible.
    Panel_Conditions->setVisible(offered("SummerACTemperature") || offered("WinterHeatingTemperature"));
    // Going from four columns to three deletes the cells of the last column together with their
    // text. Going back to four adds an empty column, which has to be written again through
    // SetGridCell.
    ControlStringGrid1->setColumnCount(heating ? 3 : 4);
    // The width follows the columns because the scroll bars are off: design type 7 gives 3 * 90 +
    // 4 = 274 pixels, design type 2 gives 4 * 90 + 4 = 364.
    ControlStringGrid1->setFixedWidth(ControlStringGrid1->columnCount() * 90 + 4);
    Panel_RoomType->setVisible(offered("RoomType"));
    Panel_Totals->setVisible(offered("TotalCoolIndex"));
    // In design type 1 the totals can be read but not edited; setting it on each call enables them
    // again when the type changes.
    Panel_Totals->setEnabled(designType != 1);
    Panel_Indexes->setVisible(offered("EnclosureCoolIndex"));
    Panel_IndexesLower->setVisible(offered("PeopleCoolIndex"));
    Panel_Basic->setVisible(offered("LightingPower"));
    AdvPageControl1->setVisible(offered("WindQuantity"));
    Panel_HeatingClass->setVisible(offered("BuildingType"));
    Panel_WinterGain->setVisible(offered("WinterHeatGainCoefficient"));

    CkeckBox1_IsFenCengAir->setVisible(offered("IsFenCengAir"));
    // The comfort label depends on design type 3 directly and not on an offered field.
    Label20->setVisible(detailed);
    CheckBox_IsHouseholdMetering->setVisible(offered("IsHouseholdMetering"));
    CheckBox4->setVisible(offered("ACHRoomQuantity"));
    CheckBox3->setVisible(offered("IsWinter_Heat_Transfer"));
    CheckBox5->setVisible(offered("IsHeating_Flood_Solar"));
    // Recomputes the layout at once instead of waiting for the event loop, so that adjustSize
    // works from the groups that are visible now.
    layout()->activate();
    adjustSize();
}


// Writes one cell, creating it on first use. The fixed flag counts only at creation: a later call
// for the same cell changes its text and leaves flags and background as they are.
void TRoomForm::SetGridCell(int column, int row, const QString& text, bool fixed)
{
    QTableWidgetItem* cell = ControlStringGrid1->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        if (fixed) {
            // Enabled is the only flag left, so the cell looks active but can be neither selected
            // nor edited. The button colour marks it as a heading.
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(palette().button());
        }
        // The table takes ownership of the new cell here, and deletes it when its column is
        // removed. Qt expects the row first, the reverse of this method's own arguments.
        ControlStringGrid1->setItem(row, column, cell);
    }
    cell->setText(text);
}
