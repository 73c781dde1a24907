#pragma once
#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QLabel;
class TControlEdit;
class TViewPictureButtonFrame;

// The group "遮阳设置" of the outside window and door pages: the shading type, the inside shading
// material and, in "外遮阳参数", the outside shading (the opening B x H, the overhang sticking out
// l at f from the window, the fins sticking out m at g) with the legend button beside B.
//
// The shading rule shows the rows the selected type needs and gives the group its height in
// pixels; while no type is selected nothing changes. The window and door pages differ only in
// those pixels (SMetrics).
class TShieldGroup : public QGroupBox
{
    Q_OBJECT
public:
    struct SMetrics
    {
        int Heights[4];  // of the group, for the types 0 to 3
        int TypeTop;     // the shading type row
        int MaterialTop; // the inside material row; type 2 puts the outside group here
        int OutsideTop;  // the outside group below the material row (type 3)
    };
    static const SMetrics WindowMetrics;
    static const SMetrics DoorMetrics;

    // A box of the outside shading with its column and caption.
    struct SOutsideBox
    {
        TControlEdit* Box;
        QString Column;
        QString Caption;
    };

    TShieldGroup(const SMetrics& metrics, QWidget* parent);

    // "0-涤棉平纹布-白色" to "7-活动百叶窗-灰白色".
    static QStringList InsideMaterialEntries();

    // Runs on every change of the shading type; pages run it again at the end of loading.
    void ApplyShieldType();
    // B, H, l, m, f, g.
    const std::vector<SOutsideBox>& OutsideBoxes() const { return m_outsideBoxes; }

    QLabel* Label_ShieldType;
    QComboBox* Edit_ShieldType;
    QLabel* Label9;
    QComboBox* Edit_InsideShieldMaterials;
    QGroupBox* GroupBox1; // 外遮阳参数
    TControlEdit* Edit_OutsideShield_B;
    TControlEdit* Edit_OutsideShield_H;
    TControlEdit* Edit_OutsideShield_f;
    TControlEdit* Edit_OutsideShield_g;
    TControlEdit* Edit_OutsideShield_l;
    TControlEdit* Edit_OutsideShield_m;
    TViewPictureButtonFrame* ViewPictureButtonFrame1;

private:
    const SMetrics& m_metrics;
    std::vector<SOutsideBox> m_outsideBoxes;
};
