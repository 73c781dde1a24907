#include "pages/TShieldGroup.h"

#include "library/forms/TViewPictureButtonFrame.h"
#include "model/NameTables.h"
#include "pages/CPageControls.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using namespace CPageControls;

const TShieldGroup::SMetrics TShieldGroup::WindowMetrics{{41, 65, 186, 203}, 16, 38, 60};
const TShieldGroup::SMetrics TShieldGroup::DoorMetrics{{41, 58, 186, 198}, 14, 36, 58};

namespace {
constexpr int kWidth = 444;
constexpr int kCaptionWidth = 110;
constexpr int kRowHeight = 20;
// Fits below the material row at the smallest height of type 3.
constexpr int kOutsideHeight = 136;
} // namespace

TShieldGroup::TShieldGroup(const SMetrics& metrics, QWidget* parent)
    : QGroupBox(QStringLiteral("遮阳设置"), parent), m_metrics(metrics)
{
    setObjectName(QStringLiteral("GroupBox2"));
    setFixedSize(kWidth, metrics.Heights[0]);

    // Rows at fixed places: the rule moves the outside group into the material row's place.
    Label_ShieldType = Caption(this, QStringLiteral("遮阳类型:"));
    Label_ShieldType->setGeometry(6, metrics.TypeTop, kCaptionWidth, kRowHeight);
    Edit_ShieldType = List(this, "Edit_ShieldType",
                           {QStringLiteral("0-无遮阳设施"), QStringLiteral("1-只有内遮阳"),
                            QStringLiteral("2-只有外遮阳"), QStringLiteral("3-设内外遮阳")});
    Edit_ShieldType->setGeometry(kCaptionWidth + 12, metrics.TypeTop, 150, kRowHeight);
    Label9 = Caption(this, QStringLiteral("内遮阳材料及颜色:"));
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(6, metrics.MaterialTop, kCaptionWidth, kRowHeight);
    Edit_InsideShieldMaterials = List(this, "Edit_InsideShieldMaterials", InsideMaterialEntries());
    Edit_InsideShieldMaterials->setGeometry(kCaptionWidth + 12, metrics.MaterialTop, 210, kRowHeight);

    GroupBox1 = new QGroupBox(QStringLiteral("外遮阳参数"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(6, metrics.OutsideTop, kWidth - 12, kOutsideHeight);
    auto* grid = PairGrid(GroupBox1);
    grid->setContentsMargins(6, 4, 6, 4);
    // The legend stands beside B.
    Edit_OutsideShield_B = NumberBox(GroupBox1, "Edit_OutsideShield_B", 60);
    ViewPictureButtonFrame1 = new TViewPictureButtonFrame(GroupBox1);
    ViewPictureButtonFrame1->setObjectName(QStringLiteral("ViewPictureButtonFrame1"));
    auto* withLegend = new QHBoxLayout;
    withLegend->setSpacing(4);
    withLegend->addWidget(Edit_OutsideShield_B);
    withLegend->addWidget(ViewPictureButtonFrame1);
    withLegend->addStretch(1);
    grid->addWidget(Caption(GroupBox1, QStringLiteral("窗洞宽度B:")), 0, 0);
    grid->addLayout(withLegend, 0, 1);
    Edit_OutsideShield_H = NumberPair(grid, 0, 1, QStringLiteral("窗洞高度H:"), "Edit_OutsideShield_H");
    Edit_OutsideShield_f =
        NumberPair(grid, 1, 0, QStringLiteral("水平板到窗边距离f:"), "Edit_OutsideShield_f");
    Edit_OutsideShield_g =
        NumberPair(grid, 1, 1, QStringLiteral("垂直板到窗边距离g:"), "Edit_OutsideShield_g");
    Edit_OutsideShield_l = NumberPair(grid, 2, 0, QStringLiteral("水平板突出长度l:"), "Edit_OutsideShield_l");
    Edit_OutsideShield_m = NumberPair(grid, 2, 1, QStringLiteral("垂直板突出长度m:"), "Edit_OutsideShield_m");
    for (TControlEdit* box : {Edit_OutsideShield_H, Edit_OutsideShield_f, Edit_OutsideShield_g,
                              Edit_OutsideShield_l, Edit_OutsideShield_m})
        box->setFixedWidth(60);
    grid->setColumnStretch(4, 1);

    m_outsideBoxes = {
        {Edit_OutsideShield_B, QStringLiteral("OutsideShield_B"), QStringLiteral("窗洞宽度B")},
        {Edit_OutsideShield_H, QStringLiteral("OutsideShield_H"), QStringLiteral("窗洞高度H")},
        {Edit_OutsideShield_l, QStringLiteral("OutsideShield_l"), QStringLiteral("水平板突出长度l")},
        {Edit_OutsideShield_m, QStringLiteral("OutsideShield_m"), QStringLiteral("垂直板突出长度m")},
        {Edit_OutsideShield_f, QStringLiteral("OutsideShield_f"), QStringLiteral("水平板到窗边距离f")},
        {Edit_OutsideShield_g, QStringLiteral("OutsideShield_g"), QStringLiteral("垂直板到窗边距离g")},
    };

    connect(Edit_ShieldType, &QComboBox::currentIndexChanged, this, &TShieldGroup::ApplyShieldType);
    ApplyShieldType();
}

QStringList TShieldGroup::InsideMaterialEntries()
{
    QStringList entries;
    for (int material = 0; material < InsideShadeMaterialCount; ++material)
        entries << QStringLiteral("%1-%2").arg(material).arg(InsideShadeMaterialName(material));
    return entries;
}

void TShieldGroup::ApplyShieldType()
{
    const int type = Edit_ShieldType->currentIndex();
    if (type < 0 || type > 3)
        return;
    const bool inside = type == 1 || type == 3;
    const bool outside = type >= 2;
    Label9->setVisible(inside);
    Edit_InsideShieldMaterials->setVisible(inside);
    GroupBox1->setVisible(outside);
    setFixedHeight(m_metrics.Heights[type]);
    if (type == 2)
        GroupBox1->move(GroupBox1->x(), Edit_InsideShieldMaterials->y());
    else if (type == 3)
        GroupBox1->move(GroupBox1->x(), m_metrics.OutsideTop);
}
