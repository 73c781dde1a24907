/*
 * Replaces one room with the mirrored copy of another chosen from a tree. MirrorOKClick asks
 * first, then within one tree edit removes the target's content, copies the source into it through
 * MirrorCopy and has the storey mended; it commits only if each step succeeds. MirrorCopy visits
 * the copied nodes and turns their orientation with MirrorDirection, which is pure arithmetic on
 * an octant and a deviation. m_target must be set before the dialog is shown, because FormShow
 * leaves that room out of the choice.
 */
#include "pages/TMirrorForm.h"

#include "model/CCopiedNeighbours.h"
#include "model/CCopyFollower.h"
#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "model/CNodeFilter.h"
#include "model/CRoom.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CTreeEdit.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CTool.h"
#include "widgets/CBulkTree.h"
#include "widgets/CElementImages.h"
#include "widgets/ModalResult.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Turns the element's orientation; false when its row could not be written.
bool MirrorElement(int mode, CNodeData& node)
{
    CElementBase* element = node.LoadElement();
    if (!element)
        return false;
    const QVariant code = EleAttrsReadColumn(*element, QStringLiteral("Direction"));
    // Without a valid Direction there is nothing to turn, which counts as success; false is kept
    // for a missing element or a failed write.
    if (!code.isValid())
        return true;
    const QVariant deviation = EleAttrsReadColumn(*element, QStringLiteral("Direction_Angle"));
    // An element without a deviation is computed with 0. Multiples of 45 degrees mirror onto each
    // other, so the result needs no angle written back.
    const bool hasAngle = deviation.isValid();
    int direction = EleAttrReadInt(code.toString());
    double angle = deviation.toDouble();
    if (!TMirrorForm::MirrorDirection(mode, node.Type(), direction, angle))
        return true;
    node.KeepElementsForUndo(false);
    EleAttrsWriteColumn(*element, QStringLiteral("Direction"), direction);
    if (hasAngle)
        EleAttrsWriteColumn(*element, QStringLiteral("Direction_Angle"), angle);
    return element->UpdateRecord() == 1;
}
} // namespace

TMirrorForm::TMirrorForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("MirrorForm"));
    setWindowTitle(QStringLiteral("房间镜像"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(345, 401);

    auto* sourceGroup = new QGroupBox(QStringLiteral("房间源"), this);
    MirrorTreeView = new QTreeWidget(sourceGroup);
    MirrorTreeView->setHeaderHidden(true);
    MirrorTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MirrorTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    (new QVBoxLayout(sourceGroup))->addWidget(MirrorTreeView);

    RadioGroup1 = new QGroupBox(QStringLiteral("镜像方式"), this);
    m_modes = new QButtonGroup(this);
    auto* modes = new QHBoxLayout(RadioGroup1);
    const QString captions[] = {QStringLiteral("点镜像"), QStringLiteral("南北镜像"), QStringLiteral("东西镜像")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(captions[i], RadioGroup1);
        // The button's id is its index and also the mode number MirrorDirection switches on, so
        // the order of the captions must match its cases.
        m_modes->addButton(button, i);
        modes->addWidget(button);
    }
    SetMode(0);

    MirrorOK = new QPushButton(QStringLiteral("确定"), this);
    MirrorOK->setDefault(true);
    MirrorCancel = new QPushButton(QStringLiteral("取消"), this);
    connect(MirrorOK, &QPushButton::clicked, this, &TMirrorForm::MirrorOKClick);
    connect(MirrorCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MirrorOK);
    buttons->addWidget(MirrorCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sourceGroup, 1);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons);
}

int TMirrorForm::Mode() const
{
    return m_modes->checkedId();
}

void TMirrorForm::SetMode(int mode)
{
    if (QAbstractButton* button = m_modes->button(mode))
        button->setChecked(true);
}

void TMirrorForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TMirrorForm::FormShow()
{
    CNodeFilter filter(CRoom::TypeCode);
    filter.SetCallback([this](const CNodeData& node) { return &node != m_target; });
    CBulkTree::Fill(*MirrorTreeView, filter, CStorey::TypeCode, [this](QTreeWidgetItem* parent, const CTreeItem& source) {
        auto* item = new QTreeWidgetItem(QStringList(source.Text()));
        item->setIcon(0, CElementImages::Image(source.ImageIndex()));
        if (parent)
            parent->addChild(item);
        else
            MirrorTreeView->addTopLevelItem(item);
        return item;
    });
}

void TMirrorForm::MirrorOKClick()
{
    const QList<QTreeWidgetItem*> selected = MirrorTreeView->selectedItems();
    CNodeData* source = selected.isEmpty() ? nullptr : CBulkTree::NodeOf(selected.first());
    if (!source || source->Type() != CRoom::TypeCode || !m_target) {
        CTool::Current().ShowMessage(QStringLiteral("请选择镜像的房间源!"));
        return;
    }
    CNodeDeletion replaced = CNodeDeletion::Overwriting({m_target});
    replaced.Incoming(*m_target, *source);
    if (!replaced.AskToReplace(QStringLiteral("是否以房间“%1”的镜像替换房间“%2”?")
                                   .arg(source->NodePath(), m_target->NodePath())))
        return;
    QStringList leftByName;
    bool mirrored = false;
    {
        // The block ends the edit before a message appears or the dialog closes; when Commit was
        // not reached, the edit goes out of scope uncommitted.
        CTreeEdit edit;
        // The target stands where it stood: what lies beyond it is read before its elements go.
        CCopiedNeighbours neighbours;
        neighbours.KeepPlace(*m_target);
        // The room now holds its source's roofs and 地面 where it stands: they follow the storeys
        // around it, as the user says.
        const CNodeData* storey = m_target->GetStoreyNode();
        // The chain stops at the first failure. The old content goes before the copy arrives, and
        // mending comes last because it deals with the roofs and floors just copied. A room
        // without a storey skips the mending.
        mirrored = replaced.Run() && MirrorCopy(Mode(), *source, *m_target, &leftByName, &neighbours) &&
                   (!storey || CStackMending(CTreeView2DB::Current().Root(), {storey}).AskAndMend());
        if (mirrored)
            edit.Commit();
    }
    if (!mirrored) {
        CTool::Current().ShowMessage(QStringLiteral("房间镜像未能完成，工程未作任何修改。"));
        return;
    }
    done(mrOk);
    replaced.TellReplaced();
    if (!leftByName.isEmpty())
        CTool::Current().ShowMessage(CCopiedNeighbours::Notice(leftByName));
}

bool TMirrorForm::MirrorCopy(int mode, CNodeData& source, CNodeData& target, QStringList* leftByName,
                             CCopiedNeighbours* linking)
{
    CTreeEdit edit;
    CCopiedNeighbours own;
    // Called on its own, the copy uses its own neighbour record; a caller that noted the target's
    // place beforehand passes that record in.
    CCopiedNeighbours& neighbours = linking ? *linking : own;
    // The target stands where it stood, not over its source.
    if (!neighbours.CopyContent(source, target, false))
        return false;
    bool written = true;
    // Only the last node's result is kept, so the callback answers true to end the walk at the
    // first failure; a later success would otherwise overwrite it.
    target.Traverse([mode, &written](CNodeData* node) {
        written = MirrorElement(mode, *node);
        return !written;
    });
    if (!written)
        return false;
    // Mirrored, the room no longer stands as it was traced.
    CCopyFollower::Copied(source, target, true);
    edit.Commit();
    if (leftByName)
        *leftByName = neighbours.LeftByName();
    return true;
}

bool TMirrorForm::MirrorDirection(int mode, int type, int& direction, double& angle)
{
    const bool turns = type == 9 || type == 12 || type == 17 || type == 20;
    // On false, direction and angle are left as they came, and MirrorElement writes nothing.
    if (!turns || direction < 1 || direction > 8 || mode < 0 || mode > 2)
        return false;
    // Azimuth clockwise from south, degrees.
    double azimuth = (direction - 1) * 45.0 + angle;
    // For direction 2 with deviation 10 the azimuth is 55. Mode 0 gives 235, so direction 6 and 10
    // degrees; mode 1 gives 125, so direction 3 and 35 degrees; mode 2 gives -55, taken to 305, so
    // direction 7 and 35 degrees.
    switch (mode) {
    case 0:
        azimuth += 180;
        break;
    case 1: // north and south exchange: mirrored about the east-west axis
        azimuth = 180 - azimuth;
        break;
    default: // east and west exchange: mirrored about the north-south axis
        azimuth = -azimuth;
        break;
    }
    azimuth = std::fmod(azimuth, 360.0);
    // The remainder keeps the sign, so -55 stays -55 and needs a full turn added.
    if (azimuth < 0)
        azimuth += 360.0;
    // A deviation a rounding error short of 45 degrees belongs to the next octant.
    const int octant = static_cast<int>(std::floor(azimuth / 45.0 + 1e-9));
    // The 1e-9 can put the octant's start just above the azimuth; the difference is then a tiny
    // negative number, held at 0.
    angle = std::max(0.0, azimuth - octant * 45.0);
    // An azimuth a hair under 360 yields octant 8, which the remainder brings round to direction
    // 1.
    direction = octant % 8 + 1;
    return true;
}
