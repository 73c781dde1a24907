#pragma once
#include "pages/TElementParamEdit.h"

class CStorey;
class CStoreyDrawingImport;
class QCheckBox;
class TCADModelingForm;
class QLabel;
class TBMPButton;
class TControlEdit;
class TEleMaterialEdit;

// The property page of a storey (type 2): its use, height and floor area, the area of its counted
// rooms, the below-ground flag and the winter options it hands down to its rooms and their inside
// walls at once when the user ticks one (CWinterOptionPushDown). The floor area shows at least the
// counted room area and cannot be left below it.
//
// SaveData reads every box before anything changes (a box without a number raises CPageInputError
// naming it); a box left as shown keeps its exact value. Then the rooms whose height is the storey's
// old height take the new one, in the commit's transaction (a failure rolls the commit back and the
// storey object keeps its old values), and the rooms loaded before are given back once it commits.
// A page on a storey without tree node (a bulk dialog's template) writes no other row.
class TStoreyForm : public TElementParamEdit
{
    Q_OBJECT
public:
    explicit TStoreyForm(QWidget* host = nullptr);

    void LoadData() override;
    void SaveData() override;

    CStorey* Storey() const;
    int DesignType() const { return m_designType; }

    // Handlers of the page's controls.
    void Edit_StoreyAreaExit();
    void CheckBox1Click();  // 冬季热负荷折扣系数
    void CheckBox2Click();  // 考虑冬季内墙传热
    void CheckBox4Click();  // 地板辐射采暖
    void Add_StoreyClick(); // 批量添加房间
    // 从图纸导入: the modelling window on the storey's drawing, naming rooms and walls as the tree
    // does; its "确定" asks about the project rooms edited in the drawing while the window is open
    // ("取消" goes back to it), then the rooms and walls go into the project
    // (CStoreyDrawingImport) and the storey into the project's CAD model.
    void BMPButton2Click();
    // What the window's "确定" does before it closes: the drawing's rooms into the project. False
    // where the project was left as it was (declined, or refused and told), the window staying open.
    bool CarryDrawingIntoProject(TCADModelingForm& window, CStoreyDrawingImport& import);
    // After the window closed on "确定": the storey into the CAD model and its file, and the notices.
    void KeepDrawing(TCADModelingForm& window, CStoreyDrawingImport& import);
    // Before the window shows: names the storey's rooms its drawing has no outline for.
    static void TellUntracedRooms(CNodeData& node, int storeyId);
    void BMPButton3Click(); // 材料预览

    TEleMaterialEdit* EleMaterialEdit1; // 楼层用途
    TControlEdit* Edit_StoreyHeight;
    TControlEdit* Edit_StoreyArea;
    QLabel* Label3;
    TControlEdit* ControlEdit1; // counted room area, read only
    QCheckBox* Check_IsBelowGroundStorey;
    QCheckBox* Check_IsACStorey;      // never shown, loaded and stored
    QCheckBox* Check_IsHeatingStorey; // never shown, loaded and stored
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox4;
    TBMPButton* Add_Storey;
    TBMPButton* BMPButton2;
    TBMPButton* BMPButton3;

private:
    void BuildControls();
    void ConnectHandlers();
    // The counted rooms' area after rooms came in without the page being loaded again; the floor
    // area box is raised to it when below.
    void ShowCountedRoomArea();

    int m_designType = 3;
};
