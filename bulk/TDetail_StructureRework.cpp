/*
 * Replaces the constructions of many envelope elements at once, grouped by the construction they
 * have now. Choosing a kind refills the tree through PrepareKind; ApplyFilter then ticks the
 * elements that match the name and orientation, and RebuildList turns the ticked ones into rows,
 * one per distinct construction. The rows in ListView1 and the entries of m_rows share their
 * index, so they must be cleared and extended together. A choice in the chooser changes only
 * m_rows and the second column, and FlatButton2Click writes the ticked, changed rows to the
 * project.
 */
#include "bulk/TDetail_StructureRework.h"

#include "bulk/CConstructionReplace.h"
#include "bulk/TConstructionRows.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "pages/TEleMaterialEdit.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "widgets/CBulkTree.h"
#include "widgets/CWholeNames.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// What RebuildList keeps of a library record while it looks up constructions by material ID.
struct SConstruction
{
    QString Category;
    QString Name;
};

// Walls and curtain walls face the compass; roofs may also lie flat.
bool HasCompassDirection(int type)
{
    return type == 9 || type == 12 || type == 17 || type == 20;
}

// Both types here also count as having a compass direction, so for them the horizontal box is
// offered in addition to the others.
bool MayBeHorizontal(int type)
{
    return type == 17 || type == 20;
}

// "%x%" with the wildcards of LIKE in x taken literally.
QString ContainsPattern(QString text)
{
    // The backslash must be doubled first, or the ones added before % and _ would be doubled too.
    // The text 50%_a becomes %50\%\_a%, which finds names containing exactly 50%_a when the query
    // declares the backslash as its escape character.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}
} // namespace

TDetail_StructureRework::TDetail_StructureRework(QWidget* owner) : TProgramDialog(owner, NoCancel), Orientations(this)
{
    setObjectName(QStringLiteral("Detail_StructureRework"));
    setWindowTitle(QStringLiteral("围护结构详细批量修改"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("宋体"), 9));
    resize(812, 592);

    auto* target = new QGroupBox(QStringLiteral("修改对象"), this);
    Element_Box = new QComboBox(target);
    Element_Box->setObjectName(QStringLiteral("Element_Box"));
    for (int index = 0; index < EnvelopeKindCount; ++index)
        Element_Box->addItem(EnvelopeKindName(index), EnvelopeElementType(index));
    // Connected after the items are added: the first item moves the index from -1 to 0, and the
    // handler would then run before the tree and the list exist.
    connect(Element_Box, &QComboBox::currentIndexChanged, this, &TDetail_StructureRework::Element_BoxChange);
    CheckTreeView1 = new TCheckTreeView(target);
    CWholeNames::Attach(CheckTreeView1);
    CheckTreeView1->setObjectName(QStringLiteral("CheckTreeView1"));
    CheckTreeView1->ApplyToParent = true;
    CheckTreeView1->ApplyToChild = true;
    CheckTreeView1->setHeaderHidden(true);
    CheckTreeView1->OnManualStatueChanged = [this](QTreeWidgetItem* item) { CheckTreeView1ManualStatueChanged(item); };
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("类型："), target));
    kindRow->addWidget(Element_Box, 1);
    auto* targetLayout = new QVBoxLayout(target);
    targetLayout->addLayout(kindRow);
    targetLayout->addWidget(CheckTreeView1, 1);

    auto* advanced = new QGroupBox(QStringLiteral("高级设置"), this);
    NodeName = new QLineEdit(advanced);
    NodeName->setObjectName(QStringLiteral("NodeName"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("名称包含："), advanced));
    nameRow->addWidget(NodeName, 1);
    auto* orientation = new QGroupBox(QStringLiteral("建筑元素选择"), advanced);
    auto* boxes = new QGridLayout(orientation);
    // 东 南 西 北 水平 over 东南 东北 西南 西北.
    for (int i = 0; i < COrientationBoxes::Count; ++i) {
        // The last box ends the first row at column 4; the others go four to a row, so box 5 lands
        // in row 1, column 1.
        const bool horizontal = i == COrientationBoxes::Count - 1;
        boxes->addWidget(Orientations.Box(i), horizontal ? 0 : i / 4, horizontal ? 4 : i % 4);
    }
    Orientations.Enable(true, false);
    BMPButton3 = new TBMPButton(QStringLiteral("进行筛选"), advanced);
    BMPButton3->setObjectName(QStringLiteral("BMPButton3"));
    connect(BMPButton3, &TBMPButton::OnClick, this, &TDetail_StructureRework::BMPButton3Click);
    auto* filterRow = new QHBoxLayout;
    filterRow->addStretch(1);
    filterRow->addWidget(BMPButton3);
    auto* advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->addLayout(nameRow);
    advancedLayout->addWidget(orientation);
    advancedLayout->addLayout(filterRow);

    ListView1 = new TConstructionRows(QStringLiteral("原材料"), QStringLiteral("新材料"), this);
    ListView1->setColumnWidth(0, 220);
    ListView1->setMinimumWidth(448);
    ListView1->OnSelectItem = [this](int row) { ListView1SelectItem(row); };
    // The panel and its frame are made by the list; these members only give the dialog direct
    // access to them.
    Panel1 = ListView1->Panel1;
    EleMaterialEdit1 = ListView1->EleMaterialEdit1;
    EleMaterialEdit1->OnMaterialChange = [this](int id, const QString& category, const QString& name) {
        MaterialChanged(id, category, name);
    };

    const SOkCancelRow buttons = MakeOkCancelRow(this, {.OkName = QStringLiteral("FlatButton2"),
                                                        .CancelName = QStringLiteral("BMPButton1"),
                                                        .OkDefault = false,
                                                        .CancelResult = mrCancel});
    FlatButton2 = buttons.Ok;
    FlatButton2->SetText(QStringLiteral(" 修改"));
    BMPButton1 = buttons.Cancel;
    BMPButton1->SetText(QStringLiteral("关闭"));
    connect(FlatButton2, &TBMPButton::OnClick, this, &TDetail_StructureRework::FlatButton2Click);

    // Set once and used for each filling, since it reads m_type and the typed name when it runs.
    // Nodes of other types pass uncounted, which keeps the levels above the elements from being
    // rejected here; m_passed counts only elements of the kind that pass the name test.
    m_filter.SetCallback([this](const CNodeData& node) {
        if (node.Type() != m_type)
            return true;
        if (!NodeName->text().isEmpty() && !node.Caption().contains(NodeName->text()))
            return false;
        ++m_passed;
        return true;
    });

    auto* right = new QVBoxLayout;
    right->addWidget(advanced);
    right->addWidget(ListView1, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(target, 1);
    columns->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons.Row);
}

void TDetail_StructureRework::showEvent(QShowEvent* event)
{
    // Not again when the window comes back from being minimised: what was ticked and chosen stays.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TDetail_StructureRework::FormShow()
{
    // Setting an index that is already current emits no signal, so the handler is called directly
    // in that case. Either way the kind is prepared afresh on showing.
    if (Element_Box->currentIndex() == 0)
        Element_BoxChange();
    else
        Element_Box->setCurrentIndex(0); // changes the kind
}

void TDetail_StructureRework::Element_BoxChange()
{
    const int type = Element_Box->currentData().toInt();
    Orientations.Enable(HasCompassDirection(type), MayBeHorizontal(type));
    PrepareKind();
}

// Order matters here. m_passed and m_type must be set before Fill, whose callback counts with one
// and compares with the other, and m_table before ApplyFilter, whose queries name it. The old rows
// are dropped as well, because their element IDs belong to the previous kind.
void TDetail_StructureRework::PrepareKind()
{
    ListView1->HideChooser();
    m_passed = 0;
    m_type = Element_Box->currentData().toInt();
    m_table = ElementTableName(m_type);
    m_filter.SetType(m_type, true);
    CBulkTree::Fill(*CheckTreeView1, m_filter, -1, [this](QTreeWidgetItem* parent, const CTreeItem& source) {
        return CheckTreeView1->AddItem(parent, source.Text(), 0);
    });
    if (QTreeWidgetItem* first = CheckTreeView1->topLevelItem(0))
        first->setExpanded(true);
    ListView1->ClearRows();
    m_rows.clear();
    // When no element passes, there is nothing to tick or change, so the tree and the button are
    // disabled.
    CheckTreeView1->setEnabled(m_passed > 0);
    FlatButton2->setEnabled(m_passed > 0);
    ApplyFilter();
}

// Selects the IDs of the elements to tick. Orientation counts only while a box is enabled, and the
// name only when one is typed; with both, the conditions are joined by AND, and with neither, each
// element of the table is selected. The typed name is bound as a value, so quotes in it cannot
// break the statement.
CSQLStatement TDetail_StructureRework::FilterStatement() const
{
    CSQLStatement statement(QStringLiteral("select ID from %1").arg(m_table));
    QStringList conditions;
    if (Orientations.AnyEnabled())
        conditions << COrientationBoxes::DirectionCondition(Orientations.TickedCodes());
    if (!NodeName->text().isEmpty()) {
        conditions << QStringLiteral("Name like ? escape '\\'");
        statement.Values << ContainsPattern(NodeName->text());
    }
    if (!conditions.isEmpty())
        statement.Text += QStringLiteral(" where ") + conditions.join(QStringLiteral(" AND "));
    return statement;
}

void TDetail_StructureRework::BMPButton3Click()
{
    ApplyFilter();
}

// Replaces the ticks in the tree by those of the filter, without refilling the tree. The query
// yields element IDs, while tree items are matched by node ID, so each ID is first looked up among
// the project's nodes; an ID without a node is passed over.
void TDetail_StructureRework::ApplyFilter()
{
    // Clears the earlier ticks first, or elements that no longer match would stay ticked beside
    // the new ones.
    if (QTreeWidgetItem* first = CheckTreeView1->topLevelItem(0))
        CheckTreeView1->SetChildNodeStatue(first, 0);
    CDbQuery& query = TDM_Project::Current().qryTemp;
    OpenQueryGuarded(query, FilterStatement());
    CNodeData& root = CTreeView2DB::Current().Root();
    QSet<int> nodeIds;
    for (query.First(); !query.Eof(); query.Next())
        if (const CNodeData* node = root.FindNode(m_type, query.AsInt(QStringLiteral("ID"))))
            nodeIds.insert(node->NodeId());
    for (QTreeWidgetItem* item : CBulkTree::Items(*CheckTreeView1)) {
        const CNodeData* node = CBulkTree::NodeOf(item);
        if (node && nodeIds.contains(node->NodeId()))
            CheckTreeView1->SetCheck(item, false); // false ticks
    }
    // Runs once after all ticks are set, so the rows are grouped from the finished selection.
    RebuildList();
}

void TDetail_StructureRework::CheckTreeView1ManualStatueChanged(QTreeWidgetItem*)
{
    RebuildList();
}

// Rebuilds the rows from the ticked elements and the stored constructions. Constructions chosen
// but not yet written are lost, and so are the ticks of the rows.
void TDetail_StructureRework::RebuildList()
{
    const QList<QTreeWidgetItem*> items = CBulkTree::Items(*CheckTreeView1);
    CProgressScope progress(static_cast<int>(items.size()) + 3, QStringLiteral("请稍候......"));
    ListView1->ClearRows();
    m_rows.clear();
    // No row is being edited any more; a late report from the chooser is then ignored by
    // MaterialChanged instead of reaching a row that is gone.
    m_editRow = -1;

    CDbQuery query(TDM_Project::Current().ProjectCon);
    // Both tables are read whole into hashes, so the loop over the tree needs no query per
    // element.
    QHash<int, int> materialOf;
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID, material_id from %1").arg(m_table)));
    for (query.First(); !query.Eof(); query.Next())
        materialOf.insert(query.AsInt(QStringLiteral("ID")), query.AsInt(QStringLiteral("material_id")));
    QHash<int, SConstruction> library;
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID, catergory, Name from %1_Lib").arg(m_table)));
    for (query.First(); !query.Eof(); query.Next())
        library.insert(query.AsInt(QStringLiteral("ID")),
                       {query.AsString(QStringLiteral("catergory")), query.AsString(QStringLiteral("Name"))});
    progress.Step(2);

    for (QTreeWidgetItem* item : items) {
        progress.Step();
        const CNodeData* node = CBulkTree::NodeOf(item);
        // Only fully ticked elements of the current kind count; items without a node and the
        // levels above the elements are skipped.
        if (!node || node->Type() != m_type || TCheckTreeView::State(item) != 1)
            continue;
        CElementMessage element;
        // An element missing from the table gets material 0. Known tells whether the library has a
        // record of the ID.
        element.MaterialId = materialOf.value(node->GetElementId(), 0);
        const auto found = library.constFind(element.MaterialId);
        element.Known = found != library.constEnd();
        if (element.Known) {
            element.Category = found->Category;
            element.Name = found->Name;
        }
        // Known constructions are grouped by category and name, not by ID: elements with materials
        // 5 and 9 share a row if both records have the same category and name. Unknown ones have
        // no name to compare, so they are grouped by material ID. A known and an unknown one never
        // share a row.
        const auto same = std::find_if(m_rows.begin(), m_rows.end(), [&element](const CElementMessage& row) {
            return row.Known == element.Known && (element.Known ? row.Category == element.Category && row.Name == element.Name
                                                                : row.MaterialId == element.MaterialId);
        });
        if (same != m_rows.end()) {
            // The row keeps the MaterialId of its first element, which is the record the chooser
            // opens with.
            same->ElementIds << node->GetElementId();
            continue;
        }
        element.ElementIds << node->GetElementId();
        // Both columns start with the same text; FlatButton2Click takes a row as changed only once
        // they differ.
        ListView1->AddRow(element.Text(), element.Text());
        m_rows << element;
    }
}

void TDetail_StructureRework::ListView1SelectItem(int row)
{
    ListView1->HideChooser();
    // Set before ShowChooser, so that a choice reported by the chooser reaches this row. Having no
    // selection, or a row out of range, leaves -1 and the chooser hidden.
    m_editRow = row >= 0 && row < RowCount() ? row : -1;
    if (m_editRow >= 0)
        ListView1->ShowChooser(m_editRow, m_table, m_rows[m_editRow].MaterialId);
}

// Records the choice for the whole group but writes nothing to the project yet. The first column
// keeps the old construction, so the user sees both and the difference marks the row as changed.
void TDetail_StructureRework::MaterialChanged(int id, const QString& category, const QString& name)
{
    if (m_editRow < 0)
        return;
    CElementMessage& row = m_rows[m_editRow];
    row.MaterialId = id;
    row.Category = category;
    row.Name = name;
    row.Known = true;
    ListView1->SetConstruction(m_editRow, row.Text());
}

void TDetail_StructureRework::FlatButton2Click()
{
    int changed = 0;
    {
        CProgressScope progress(RowCount(), QStringLiteral("数据修改中......"));
        CConstructionReplace replace;
        for (int row = 0; row < RowCount(); ++row) {
            progress.Step();
            // A row needs both a tick and a different construction. If one ticked row of 3
            // elements was changed and another was left as it was, only those 3 are passed on.
            if (!ListView1->IsTicked(row) || ListView1->Construction(row) == ListView1->Text(row))
                continue;
            for (int elementId : m_rows[row].ElementIds)
                if (elementId != 0)
                    changed += replace.SetById(m_type, elementId, m_rows[row].MaterialId, m_rows[row].Name);
        }
        // One commit follows after all rows; an exception in the loop leaves before it is reached.
        replace.Commit();
    }
    // With nothing changed, the list keeps its ticks and choices.
    if (changed < 1)
        return;
    CTool::Current().ShowMessage(QStringLiteral("成功修改了%1个围护结构").arg(changed));
    // Reads the stored constructions again and regroups, so two rows that were given the same
    // construction now appear as one, unticked.
    RebuildList();
}

void TDetail_StructureRework::BMPButton1Click()
{
    done(mrCancel);
}
