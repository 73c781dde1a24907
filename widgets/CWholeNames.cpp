#include "widgets/CWholeNames.h"

#include "widgets/CContentWidth.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

namespace {
QStyleOptionViewItem ItemOption(const QTreeView* tree)
{
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.font = tree->font();
    const int small = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(small, small);
    return option;
}

int WidestBelow(const QTreeView* tree, const QStyleOptionViewItem& option, const QModelIndex& parent, int depth)
{
    const QAbstractItemModel* model = tree->model();
    int widest = 0;
    const int indent = tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
    for (int row = 0, rows = model->rowCount(parent); row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const int own = tree->itemDelegateForIndex(index)->sizeHint(option, index).width() + indent;
        widest = std::max({widest, own, WidestBelow(tree, option, index, depth + 1)});
    }
    return widest;
}
} // namespace

CWholeNames* CWholeNames::Attach(QTreeView* tree, int maxWidth, EWiden widen)
{
    if (auto* attached = tree->findChild<CWholeNames*>(QString(), Qt::FindDirectChildrenOnly)) {
        attached->m_maxWidth = maxWidth;
        attached->m_widen = widen;
        attached->Fit();
        return attached;
    }
    return new CWholeNames(tree, maxWidth, widen);
}

CWholeNames::CWholeNames(QTreeView* tree, int maxWidth, EWiden widen)
    : QObject(tree), m_tree(tree), m_maxWidth(maxWidth), m_widen(widen)
{
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(QHeaderView::Fixed);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setTextElideMode(Qt::ElideNone);
    tree->viewport()->installEventFilter(this);
    if (QAbstractItemModel* model = tree->model()) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &CWholeNames::Schedule);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &CWholeNames::Schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &CWholeNames::Schedule);
        connect(model, &QAbstractItemModel::modelReset, this, &CWholeNames::Schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &CWholeNames::Schedule);
    }
    Fit();
}

int CWholeNames::ColumnWidth(const QTreeView* tree)
{
    return tree->model() ? WidestBelow(tree, ItemOption(tree), tree->rootIndex(), 0) : 0;
}

int CWholeNames::ItemWidth(const QTreeView* tree, const QModelIndex& index)
{
    return index.isValid() ? tree->itemDelegateForIndex(index)->sizeHint(ItemOption(tree), index).width() : 0;
}

int CWholeNames::ContentWidth(const QTreeView* tree)
{
    return ColumnWidth(tree) + 2 * tree->frameWidth() +
           tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
}

void CWholeNames::Schedule()
{
    // A fill adds items one by one: measure once when it is done.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        Fit();
    });
}

void CWholeNames::Fit()
{
    if (!m_tree)
        return;
    m_columnWidth = ColumnWidth(m_tree);
    m_tree->header()->resizeSection(0, std::max(m_columnWidth, m_tree->viewport()->width()));
    if (m_maxWidth <= 0)
        return;
    const int wanted = std::min(ContentWidth(m_tree), m_maxWidth);
    if (m_widen == EWiden::UntilShown) {
        CContentWidth::Take(*m_tree, wanted);
    } else if (wanted != m_tree->minimumWidth()) {
        m_tree->setMinimumWidth(wanted);
        m_tree->updateGeometry();
    }
}

bool CWholeNames::eventFilter(QObject* watched, QEvent* event)
{
    // The tree is not touched for other events: while it is destroyed its viewport still reports
    // here, and the tree is no longer a QTreeView by then.
    if (event->type() != QEvent::Resize && event->type() != QEvent::ToolTip && event->type() != QEvent::Polish)
        return QObject::eventFilter(watched, event);
    if (!m_tree || watched != m_tree->viewport())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Polish) {
        // A window is polished just before it takes its first size and place: measured now, it
        // opens as wide as the names need, where it was placed, rather than growing past it.
        Fit();
    } else if (event->type() == QEvent::Resize) {
        // The column fills the tree when the names are narrower, so a whole row highlights.
        m_tree->header()->resizeSection(0, std::max(m_columnWidth, m_tree->viewport()->width()));
    } else if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = m_tree->indexAt(help->pos());
        if (index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), m_tree->viewport(),
                               m_tree->visualRect(index));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
