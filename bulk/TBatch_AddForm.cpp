/*
 * Lets the user tick parent nodes in a filtered tree, fill in a template page and create one
 * element under each ticked parent. SetType comes first: it stores the type and its parent type,
 * which the titles, the filters and the final add all read. Showing the dialog runs FormShow,
 * which sets up the orientation boxes and calls ApplyFilters; the filter button calls it again.
 * ApplyFilters fills the tree through Passes, whose count decides whether anything can be added.
 * FlatButton2Click then saves the template, collects the ticked parents, asks its questions and
 * hands over to CBatchElementAdd.
 */
#include "bulk/TBatch_AddForm.h"

#include "bulk/CBatchElementAdd.h"
#include "bulk/COrientationBoxes.h"
#include "model/CElementManage.h"
#include "model/CNodeData.h"
#include "model/CNodeFilter.h"
#include "model/CTreeItem.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "pages/TElementParamEdit.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "widgets/CBulkTree.h"
#include "widgets/CWholeNames.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// The types for which FormShow enables the orientation boxes; only kSkyWindow also passes true for
// the second argument.
constexpr int kOutsideWindow = 10;
constexpr int kOutsideDoor = 11;
constexpr int kSkyWindow = 18;
} // namespace

TBatch_AddForm::TBatch_AddForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("Batch_AddForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont face(QStringLiteral("宋体"));
    face.setPixelSize(12);
    setFont(face);
    resize(722, 477);

    GroupBox1 = new QGroupBox(this);
    CheckTreeView1 = new TCheckTreeView(GroupBox1);
    CWholeNames::Attach(CheckTreeView1);
    CheckTreeView1->setObjectName(QStringLiteral("CheckTreeView1"));
    CheckTreeView1->ApplyToParent = true;
    CheckTreeView1->ApplyToChild = true;
    CheckTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckTreeView1->setHeaderHidden(true);
    (new QVBoxLayout(GroupBox1))->addWidget(CheckTreeView1);

    auto* filters = new QGroupBox(QStringLiteral("筛选设置"), this);
    filters->setObjectName(QStringLiteral("GroupBox2"));
    NodeName = new QLineEdit(filters);
    NodeName->setObjectName(QStringLiteral("NodeName"));
    m_orientation = std::make_unique<COrientationBoxes>(filters);
    BMPButton2 = new TBMPButton(QStringLiteral("筛选"), filters);
    BMPButton2->setObjectName(QStringLiteral("BMPButton2"));
    connect(BMPButton2, &TBMPButton::OnClick, this, &TBatch_AddForm::BMPButton2Click);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("名称包含"), filters));
    name->addWidget(NodeName, 1);
    auto* boxes = new QGridLayout;
    // Three boxes to a row: box 5 lands in row 1, column 2, both counted from 0.
    for (int i = 0; i < COrientationBoxes::Count; ++i)
        boxes->addWidget(m_orientation->Box(i), i / 3, i % 3);
    auto* filterLayout = new QVBoxLayout(filters);
    filterLayout->addLayout(name);
    filterLayout->addWidget(new QLabel(QStringLiteral("朝向限定"), filters));
    filterLayout->addLayout(boxes);
    filterLayout->addWidget(BMPButton2, 0, Qt::AlignRight);

    // Stays empty here; SetType has the template page of the chosen type put into it.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    FlatButton2 = new TBMPButton(QStringLiteral("添加"), this);
    FlatButton2->setObjectName(QStringLiteral("FlatButton2"));
    BMPButton1 = new TBMPButton(QStringLiteral("取消"), this);
    BMPButton1->setObjectName(QStringLiteral("BMPButton1"));
    BMPButton1->SetCancel(true);
    connect(FlatButton2, &TBMPButton::OnClick, this, &TBatch_AddForm::FlatButton2Click);
    connect(BMPButton1, &TBMPButton::OnClick, this, &TBatch_AddForm::BMPButton1Click);

    auto* left = new QVBoxLayout;
    left->addWidget(GroupBox1, 1);
    left->addWidget(filters);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 0);
    top->addWidget(Panel1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FlatButton2);
    buttons->addWidget(BMPButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    filters->setFixedWidth(240);
    GroupBox1->setMinimumWidth(240);
}

// Defined here because the unique_ptr needs the complete COrientationBoxes to delete it, and the
// header only declares that class.
TBatch_AddForm::~TBatch_AddForm() = default;

// Call this before the dialog is shown: FormShow and ApplyFilters work from m_type and
// m_parentType, which are both -1 until then. The constructor gives Panel1 no layout, so the
// alignment is set only after Show has returned a page.
void TBatch_AddForm::SetType(int type)
{
    m_type = type;
    m_parentType = CElementManage::Current().GetParentType(type);
    // Pages of few fields sit at the top, as in the main window, not in the middle of the panel.
    if (TElementParamEdit* page = m_template.Show(type, Panel1))
        Panel1->layout()->setAlignment(page, Qt::AlignTop);
}

void TBatch_AddForm::showEvent(QShowEvent* event)
{
    // Not again when the window comes back from being minimised: what was ticked and chosen stays.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TBatch_AddForm::FormShow()
{
    const bool opening = m_type == kOutsideWindow || m_type == kOutsideDoor || m_type == kSkyWindow;
    // Comes before ApplyFilters, which asks the boxes whether any is enabled and ignores
    // orientation when none is.
    m_orientation->Enable(opening, m_type == kSkyWindow);
    setWindowTitle(QStringLiteral("添加") + ElementTypeName(m_type));
    GroupBox1->setTitle(QStringLiteral("请选择%1节点").arg(ElementTypeName(m_parentType)));
    ApplyFilters();
}

void TBatch_AddForm::BMPButton2Click()
{
    ApplyFilters();
}

QSet<int> TBatch_AddForm::OrientedParents() const
{
    QSet<int> ids;
    CDbQuery query(TDM_Project::Current().ProjectCon);
    const QString text = QStringLiteral("select ID from %1 where %2")
                             .arg(GetElementTableName(m_parentType),
                                  COrientationBoxes::DirectionCondition(m_orientation->TickedCodes()));
    CTool::OpenQuery(query, CSQLStatement(text));
    for (query.First(); !query.Eof(); query.Next())
        ids.insert(query.Field(0).toInt());
    return ids;
}

// Called by the tree filter for its nodes while ApplyFilters fills the tree. Nodes of other types
// pass uncounted, so that the levels above the parents are not rejected here. A parent must meet
// both filters to be counted: if 4 of 10 face a ticked orientation and 3 of those contain the
// typed text, m_passed ends at 3. An empty text restricts nothing.
bool TBatch_AddForm::Passes(const CNodeData& node)
{
    if (node.Type() != m_parentType)
        return true;
    if (m_orientationOn && !m_oriented.contains(node.GetElementId()))
        return false;
    const QString part = NodeName->text();
    if (!part.isEmpty() && !node.Caption().contains(part))
        return false;
    ++m_passed;
    return true;
}

void TBatch_AddForm::ApplyFilters()
{
    m_orientationOn = m_orientation->AnyEnabled();
    // Read once per filling, so that Passes only looks up an ID in the set instead of querying for
    // each node. This and the reset of m_passed must precede Fill, which runs Passes.
    m_oriented = m_orientationOn ? OrientedParents() : QSet<int>();
    m_passed = 0;
    CNodeFilter filter;
    filter.SetType(m_type, false);
    filter.SetCallback([this](const CNodeData& node) { return Passes(node); });
    CBulkTree::Fill(*CheckTreeView1, filter, -1, [this](QTreeWidgetItem* parent, const CTreeItem& item) {
        return CheckTreeView1->AddItem(parent, item.Text(), 0);
    });
    // Ticks do not carry over from one filtering to the next; the user chooses again among the
    // parents now listed.
    CBulkTree::UntickAll(*CheckTreeView1);
    if (QTreeWidgetItem* first = CheckTreeView1->topLevelItem(0))
        first->setExpanded(true);
    // With no parent left to tick, both the tree and the add button are disabled until a filtering
    // lets one through.
    CheckTreeView1->setEnabled(m_passed > 0);
    FlatButton2->setEnabled(m_passed > 0);
}

void TBatch_AddForm::FlatButton2Click()
{
    // A box of the template that cannot be stored is named, and nothing is added.
    if (!m_template.Save())
        return;
    const QList<CNodeData*> parents = CBulkTree::TickedNodes(*CheckTreeView1, m_parentType);
    if (parents.isEmpty()) {
        CTool::Current().ShowMessage(QStringLiteral("请选择%1节点").arg(ElementTypeName(m_parentType)));
        return;
    }
    m_added = 0;
    // The element is dereferenced in the calls below, so a template without one ends the attempt
    // here.
    if (!m_template.Element())
        return;
    // Both questions are asked before AddUnder, so a refusal leaves the project as it was and the
    // dialog open with its ticks and template values.
    if (!CBatchElementAdd::AcceptZeroArea(parents, m_type, *m_template.Element()))
        return;
    if (!CBatchElementAdd::AcceptSecondOfKind(parents, m_type))
        return;
    m_added = CBatchElementAdd::AddUnder(parents, m_type, *m_template.Element());
    // Zero means that nothing was created; the dialog stays open so that the user can change the
    // choice and try again.
    if (m_added == 0) {
        CTool::Current().ShowMessage(
            QStringLiteral("未能添加%1，工程未作任何修改。").arg(ElementTypeName(m_type)));
        return;
    }
    done(mrOk);
}

void TBatch_AddForm::BMPButton1Click()
{
    done(mrCancel);
}
