#pragma once
#include "pages/TElementParamEdit.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

class CRoom;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TBMPButton;
class TControlEdit;
class TControlStringGrid;
class TEleMaterialEdit;
class TScheduleFram;
class TSelectivityFram;

// The property page of a room (type 3). Its groups follow the design type, laid out anew on every
// LoadData: the load indexes for the two estimation types, the basic group with its indoor
// conditions, densities and fresh air for the cooling types, the heating classes for the heating
// types; the fan, duct and fresh-air state tabs only for the detailed cooling calculation.
//
// SaveData checks every box it stores before it changes the room: a box or grid cell that holds
// no number raises CPageInputError naming it, with the room and every row untouched. Then it copies
// the controls into the room and, when the room's area or lighting density changed, writes the
// lighting power into every lighting element below the room (the caller's transaction covers
// those rows and the room's own).
class TRoomForm : public TElementParamEdit
{
    Q_OBJECT
public:
    explicit TRoomForm(QWidget* host = nullptr);

    void LoadData() override;
    void SaveData() override;
    // The temperatures and humidities of the design type show in ControlStringGrid1.
    QWidget* ColumnControl(const QString& column) const override;

    CRoom* Room() const;
    // Design type the page was laid out for by the last LoadData.
    int DesignType() const { return m_designType; }

    // Caption of Label20: CRoom::ComfortLevel of the summer and winter air-conditioning
    // temperatures, as the grid shows them in the design types 2 to 5 (a cell that holds no number
    // reads 0) and as the room holds them in the others, whose grid shows other columns.
    QString ComfortCaption() const;
    // Label2 for a people-density unit, Label13 for a fresh-air unit (right edges with Label16).
    void CaptionPeopleLabel(int densityType);
    void CaptionFreshAirLabel(int supplyType);
    // Label_StoreyHeight red when the height is above the storey height, black otherwise.
    void ShowStoreyHeightWarning(double height);
    // The default value "WinterHeatGainCoefficient" as a number; raises Exception when it is
    // missing or no number.
    static double DefaultWinterHeatGainCoefficient();
    // Whether the basic group (densities, fresh air) belongs to the current layout.
    bool BasicGroupShown() const;

    // Operations and handlers of the page's controls, connected by ConnectHandlers.
    double GetPeopleCount(int densityType) const;
    double GetFreshAirVolume(int supplyType) const;
    // NewWindValue and, beside the people, Label_PeopleShare from the values shown.
    void ShowFreshAirVolume();
    void RoomUseChanged(int id, const QString& category, const QString& name);

    void Edit_InputTypeofPeopleDensityChange();
    void Edit_InputTypeofOutsideAirSupplyChange();
    void Edit_PeopleDensityChange();
    void Edit_OutsideAirSupplyChange();
    void SelectivityFram1Edit_AreaChange();
    void FormShow();
    void Edit_EnclosureCoolIndexChange();
    void ControlStringGrid1SetEditText(int column, int row, const QString& value);
    void Edit_HeightChange();
    // Label_StackCoefficient for the partition chosen.
    void ShowStackCoefficient();
    void CheckBox_Is_WHClick();
    void CheckBox2Click();
    void CkeckBox1_IsFenCengAirClick();
    void CheckBox3Click();
    void CheckBox5Click();
    void CheckBox_IsHouseholdMeteringClick();
    void CkeckBox_NewWindNodeClick();
    void EleMaterialEdit1Panel1Click();
    void ScheduleFram1FlatButton1Click();
    void ScheduleFram2FlatButton1Click();
    void ScheduleFram4FlatButton1Click();
    void BMPButton2Click();
    void Button1Click();

    // Data of the page.
    double StoreyHeight = 0;     // m, of the storey that holds the room
    int LoadedCountingFlag = 0;  // ACRoomQuantity (types 0-5) or HLRoomQuantity (6-8) as loaded
    const std::array<QString, 4> FreshAirLabelTexts;
    const std::array<QString, 3> PeopleLabelTexts;

    // Use, size and height.
    TEleMaterialEdit* EleMaterialEdit1;
    QCheckBox* CheckBox1; // 空调供冷房间 / 采暖房间
    QCheckBox* CheckBox4; // 空调供热房间
    QCheckBox* CkeckBox1_IsFenCengAir;
    TControlEdit* edt_FencengAir;
    QLabel* Label24;
    QLabel* Label20; // comfort level
    TSelectivityFram* SelectivityFram1;
    TControlEdit* Edit_Height;
    QLabel* Label_StoreyHeight;
    TBMPButton* BMPButton2; // 房间镜像
    QPushButton* Button1;   // 预览材料

    QWidget* Panel_Conditions; // the grid with the room type beside it
    TControlStringGrid* ControlStringGrid1;

    QWidget* Panel_RoomType;
    QComboBox* ComboBox_RoomType;

    QWidget* Panel_Totals;
    TControlEdit* Edit_TotalCoolIndex;
    TControlEdit* Edit_TotalHeatIndex;

    QWidget* Panel_Indexes;      // enclosure row, and below it the lower part
    QWidget* Panel_IndexesLower; // people, fresh air, others
    TControlEdit* Edit_EnclosureCoolIndex;
    TControlEdit* Edit_EnclosureHeatIndex;
    TControlEdit* Edit_PeopleCoolIndex;
    TControlEdit* Edit_PeopleHeatIndex;
    TControlEdit* Edit_OutsideAirCoolIndex;
    TControlEdit* Edit_OutsideAirHeatIndex;
    TControlEdit* Edit_OthersCoolIndex;
    TControlEdit* Edit_PthersHeatIndex;

    // The group "基本信息" with the tab control beside it.
    QWidget* Panel_Basic;
    QGroupBox* GroupBox_Basic;
    QLabel* Label16; // 照明标准(W/m^2): the right edge the unit labels line up with
    TControlEdit* Edit_LightingPower;
    QLabel* Label2;
    TControlEdit* Edit_PeopleDensity;
    QComboBox* Edit_InputTypeofPeopleDensity;
    QLabel* Label13;
    TControlEdit* Edit_OutsideAirSupply;
    QComboBox* Edit_InputTypeofOutsideAirSupply;
    QLabel* NewWindValue;
    // Where several people elements of the room count, the share of its persons each takes
    // (CPeopleShare); hidden otherwise.
    QLabel* Label_PeopleShare;
    TScheduleFram* ScheduleFram1;
    TControlEdit* Edit_Noise;
    TControlEdit* Edit_MaximumAirVelocity;
    QCheckBox* CheckBox2;
    TControlEdit* ControlEdit1;

    QTabWidget* AdvPageControl1;
    TControlEdit* Edit_WindQuantity;
    TControlEdit* Edit_WindFanTemRise;
    TControlEdit* Edit_WindPipeTemRise;
    TScheduleFram* ScheduleFram2;
    TControlEdit* Maintenance_Gain;
    TScheduleFram* ScheduleFram4;
    QCheckBox* CkeckBox_NewWindNode;
    TControlEdit* ControlEditSum1;
    TControlEdit* ControlEditWin2;
    TControlEdit* ControlEditSum3;
    TControlEdit* ControlEditWin4;

    // Winter options.
    QCheckBox* CheckBox3; // 考虑冬季内墙传热 (types 0-5)
    QCheckBox* CheckBox5; // 地板辐射采暖 (types 6-8)
    QCheckBox* CheckBox_IsHouseholdMetering;
    QWidget* Panel_WinterGain;
    QCheckBox* CheckBox_Is_WH;
    TControlEdit* WinterHeatGainCoefficient;
    QLabel* Label_WinterHeatGainCoefficient;

    // Heating classes.
    QWidget* Panel_HeatingClass;
    QGroupBox* GroupBox_BuildingType;
    QComboBox* Edit_BuildingType;
    QGroupBox* GroupBox_PartitionType;
    QComboBox* Edit_PartitionType;
    // "C_r=1.00" of the partition chosen; a "定制" room's from 参数初始化.
    QLabel* Label_StackCoefficient;
    QGroupBox* GroupBox_Industry;
    QCheckBox* Edit_IsIndustryBuilding;
    TControlEdit* Edit_TemperatureGradient;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void LayOut(int designType);
    // A grid cell with its text centred; a fixed cell (first row and column) takes no input.
    void SetGridCell(int column, int row, const QString& text, bool fixed = false);
    // Every number SaveData stores, checked before anything changes; raises CPageInputError.
    void CheckInput() const;
    // StoreyHeight of the storey row that owns the room; 0 when there is none.
    static double ReadStoreyHeight(const CRoom& room);
    // The boxes of the area frame with their columns: length, width, area.
    std::vector<std::pair<TControlEdit*, QString>> AreaBoxes() const;
    // Whether a cell of the condition grid still shows as none the value its column lacks.
    bool CellUntouched(const char* column, const QString& text) const;
    // Connects the controls to the handlers above; the constructor's last step.
    void ConnectHandlers();

    int m_designType = 0;
    // The units the density and supply boxes show their numbers in, as loaded and as changed since:
    // the page's own, for the room may be given back while the page is shown.
    int m_densityUnit = -1;
    int m_supplyUnit = -1;
};
