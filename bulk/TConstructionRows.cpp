/*
 * Keeps a two-column list of constructions and lays a floating chooser over the second cell of a
 * row. The list does not decide when the chooser appears: a change of selection is passed to
 * OnSelectItem, and the owner answers with ShowChooser or HideChooser. The choice made in the
 * chooser is also the owner's to handle, which it writes back through SetConstruction. Scrolling
 * or emptying the list hides the chooser.
 */
#include "bulk/TConstructionRows.h"

#include "pages/TEleMaterialEdit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

namespace {
constexpr int kRowHeight = 24;
} // namespace

TConstructionRows::TConstructionRows(const QString& textHeader, const QString& constructionHeader, QWidget* dialog)
    : QTableWidget(0, 2, dialog)
{
    setObjectName(QStringLiteral("ListView1"));
    setHorizontalHeaderLabels({textHeader, constructionHeader});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setStretchLastSection(true);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);

    Panel1 = new QFrame(dialog);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    EleMaterialEdit1 = new TEleMaterialEdit(Panel1);
    EleMaterialEdit1->setObjectName(QStringLiteral("EleMaterialEdit1"));
    auto* inner = new QHBoxLayout(Panel1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(EleMaterialEdit1);
    Panel1->hide();

    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        // Selecting a row selects both of its cells, which share one row number, so the first item
        // is enough.
        const QList<QTableWidgetItem*> selected = selectedItems();
        if (OnSelectItem)
            OnSelectItem(selected.isEmpty() ? -1 : selected.first()->row());
    });
    // The chooser belongs to a row; once the rows move under it, it no longer does.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { HideChooser(); });
}

int TConstructionRows::AddRow(const QString& text, const QString& construction)
{
    const int row = rowCount();
    insertRow(row);
    auto* first = new QTableWidgetItem(text);
    // Long construction names do not fit the column.
    first->setToolTip(text);
    // Only the first cell can be ticked by the user; the tick is stored in this item's check
    // state, where IsTicked reads it.
    first->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    first->setCheckState(Qt::Unchecked);
    setItem(row, 0, first);
    auto* second = new QTableWidgetItem(construction);
    second->setToolTip(construction);
    second->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    second->setTextAlignment(Qt::AlignCenter);
    setItem(row, 1, second);
    return row;
}

// A row outside the list has no item and counts as unticked; the other accessors likewise return
// an empty text or do nothing.
bool TConstructionRows::IsTicked(int row) const
{
    const QTableWidgetItem* first = item(row, 0);
    return first && first->checkState() == Qt::Checked;
}

void TConstructionRows::SetTicked(int row, bool ticked)
{
    if (QTableWidgetItem* first = item(row, 0))
        first->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QString TConstructionRows::Text(int row) const
{
    const QTableWidgetItem* first = item(row, 0);
    return first ? first->text() : QString();
}

QString TConstructionRows::Construction(int row) const
{
    const QTableWidgetItem* second = item(row, 1);
    return second ? second->text() : QString();
}

void TConstructionRows::SetConstruction(int row, const QString& construction)
{
    if (QTableWidgetItem* second = item(row, 1)) {
        second->setText(construction);
        second->setToolTip(construction);
    }
}

// The chooser goes first, since its position and contents refer to a row that is about to
// disappear.
void TConstructionRows::ClearRows()
{
    HideChooser();
    setRowCount(0);
}

void TConstructionRows::HideChooser()
{
    Panel1->hide();
    EleMaterialEdit1->Label1->clear();
    EleMaterialEdit1->Category.clear();
    EleMaterialEdit1->MaterialName.clear();
}

// The panel is a child of the dialog, so the cell's place has to be converted from viewport to
// dialog coordinates. A cell at (220, 48) in a viewport that starts at (300, 200) in the dialog
// puts the panel at (520, 248). mapTo needs the panel's parent to be an ancestor of the viewport,
// so the list must stay inside that dialog.
void TConstructionRows::ShowChooser(int row, const QString& kind, int materialId)
{
    const QRect cell = visualRect(model()->index(row, 1));
    const QPoint topLeft = viewport()->mapTo(Panel1->parentWidget(), cell.topLeft());
    Panel1->setGeometry(topLeft.x(), topLeft.y(), cell.width(), cell.height());
    // The kind is set before the ID, because the ID identifies a record only within its kind.
    EleMaterialEdit1->SetKind(kind);
    EleMaterialEdit1->SetMaterialId(materialId);
    Panel1->show();
    // List and panel lie under the same dialog, so the panel must be raised to be drawn over the
    // list.
    Panel1->raise();
}
