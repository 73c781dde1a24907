#include "tests/tools/CutTexts.h"

#include "tests/tools/CPaintedTexts.h"
#include "widgets/TBMPButton.h"

#include <QAbstractSpinBox>
#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <typeinfo>

namespace {
// Cut items named for one view at most: the rest are counted.
constexpr int kItemsNamed = 4;

QString OneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1String(" / "));
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}

QString Cut(const QString& what, const QString& text, const QString& why)
{
    return QStringLiteral("%1 \"%2\" %3").arg(what, OneLine(text), why);
}

bool LatinOrDigit(QChar c)
{
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('.'));
}

// Why the lines of a text laid out at the width read badly: a line wider than the width, which is
// clipped, or a break inside a unit; empty when they read well. The text is the layout's (a
// document's block keeps it apart from its layout).
QString WrapFault(const QTextLayout& layout, const QString& text, qreal width)
{
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.naturalTextWidth() > width + 0.5)
            return QStringLiteral("has a line wider than its room");
        const int at = line.textStart();
        if (i > 0 && BreaksInsideAUnit(text.left(at), text.mid(at)))
            return QStringLiteral("wraps inside a unit, \"%1\" / \"%2\"")
                .arg(text.mid(layout.lineAt(i - 1).textStart(), at - layout.lineAt(i - 1).textStart()).trimmed(),
                     text.mid(at, line.textLength()).trimmed());
    }
    return {};
}

// The text wrapped at word boundaries at the width, as labels and view items wrap it.
QString WrapFault(const QString& text, const QFont& font, qreal width)
{
    QString prepared = text;
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(prepared, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    return WrapFault(layout, prepared, width);
}

// ---- buttons and value boxes

// Whether the button is narrower or lower than its caption needs: the text of a push button or of
// the program's button, the box and text of a check box or radio button, the text and picture of a
// tool button that shows its text.
QString CaptionCut(const QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    QString caption;
    int room = widget->width();
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        caption = button->text();
        room -= 4;
    } else if (const auto* button = qobject_cast<const TBMPButton*>(widget)) {
        caption = button->Caption();
        room -= 4;
    } else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
        const auto* button = static_cast<const QAbstractButton*>(widget);
        if (widget->width() < widget->minimumSizeHint().width() || widget->height() < metrics.height())
            return Cut(QStringLiteral("caption"), button->text(), QStringLiteral("wider than its button"));
        return {};
    } else if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
        const Qt::ToolButtonStyle style = tool->toolButtonStyle();
        if (style == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return {};
        caption = tool->text();
        // The label lies inside the button's frame, a picture beside the text left of it.
        room -= 2 * tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
        if (style == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
            room -= tool->iconSize().width() + 4;
        if (tool->popupMode() == QToolButton::MenuButtonPopup)
            room -= tool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, tool);
    }
    if (caption.isEmpty())
        return {};
    caption.remove(QLatin1Char('&'));
    if (room < metrics.horizontalAdvance(caption) || widget->height() < metrics.height())
        return Cut(QStringLiteral("caption"), caption, QStringLiteral("wider than its button"));
    return {};
}

// The text a value box shows and the width it has for it; false for a box that shows no text of
// its own (the edit inside a combo or spin box answers for it).
bool ShownValue(const QWidget* widget, QString& text, int& room)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        text = edit->displayText();
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        // QLineEdit keeps two pixels of each side free and one for its cursor.
        room = contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
        return true;
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        if (box->isEditable())
            return false;
        text = box->currentText();
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.currentText = text;
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        room =
            field.width() - (box->itemIcon(box->currentIndex()).isNull() ? 0 : box->iconSize().width() + 4);
        return true;
    }
    return false;
}

QString ValueCut(const QWidget* widget)
{
    QString text;
    int room = 0;
    if (!ShownValue(widget, text, room) || text.isEmpty() || widget->fontMetrics().horizontalAdvance(text) <= room)
        return {};
    // A name shown for reading only, longer than a box that cannot be wider, is read whole under
    // the mouse.
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    if (edit && edit->isReadOnly() && edit->toolTip() == text)
        return {};
    return Cut(QStringLiteral("value"), text, QStringLiteral("wider than its box"));
}

// ---- labels, group titles, tabs

QString LabelCut(const QLabel* label)
{
    QString text = label->text();
    if (text.trimmed().isEmpty() || !label->pixmap().isNull())
        return {};
    if (!label->wordWrap()) {
        // A label that does not wrap asks for its whole text.
        const QSize needed = label->QLabel::sizeHint();
        if (label->width() < needed.width())
            return Cut(QStringLiteral("label"), text, QStringLiteral("wider than its label"));
        // The line boxes of Chinese fonts leave room above and below the characters: what may not
        // be cut is the ink.
        const QFontMetrics metrics(label->font());
        const int spare = metrics.height() - metrics.tightBoundingRect(text).height();
        if (label->height() < needed.height() - spare)
            return Cut(QStringLiteral("label"), text, QStringLiteral("higher than its label"));
        return {};
    }
    if (label->height() < label->heightForWidth(label->width()))
        return Cut(QStringLiteral("label"), text, QStringLiteral("wraps to more lines than its label holds"));
    // Where the lines break: the room QLabel gives its text, as a document of its own lays it out.
    QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0 && label->alignment() & (Qt::AlignLeft | Qt::AlignRight))
        room.setWidth(room.width() - indent);
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        document.setHtml(text);
    } else {
        if (label->buddy())
            text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        document.setPlainText(text);
    }
    document.setTextWidth(room.width());
    // The document lays its lines out when asked for its size.
    static_cast<void>(document.size());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (const QString why = WrapFault(*block.layout(), block.text(), room.width()); !why.isEmpty())
            return Cut(QStringLiteral("label"), label->text(), why);
    return {};
}

QString TitleCut(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    if (box->rect().contains(title))
        return {};
    return Cut(QStringLiteral("group title"), box->title(), QStringLiteral("wider than its group"));
}

void TabCuts(const QTabBar* bar, QStringList& cut)
{
    const QStyle* style = bar->style();
    const QFontMetrics metrics(bar->font());
    const bool vertical = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast ||
                          bar->shape() == QTabBar::TriangularWest || bar->shape() == QTabBar::TriangularEast;
    bool scrolls = false;
    for (const QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        scrolls = scrolls || button->isVisibleTo(bar);
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = bar->tabText(i);
        if (!bar->isTabVisible(i) || text.isEmpty())
            continue;
        // What QTabBar asks for a tab: the text, a picture, the buttons on it and the style's space.
        int needed = metrics.size(Qt::TextShowMnemonic, text).width() +
                     style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        if (!bar->tabIcon(i).isNull())
            needed += bar->iconSize().width() + 4;
        for (const auto side : {QTabBar::LeftSide, QTabBar::RightSide})
            if (const QWidget* button = bar->tabButton(i, side))
                needed += button->sizeHint().width() + 4;
        const QRect rect = bar->tabRect(i);
        if ((vertical ? rect.height() : rect.width()) < needed)
            cut << Cut(QStringLiteral("tab"), text, QStringLiteral("wider than its tab"));
        else if (!scrolls && !bar->rect().contains(rect))
            cut << Cut(QStringLiteral("tab"), text, QStringLiteral("past the end of its tab bar, which does not scroll"));
    }
}

// ---- item views

bool Reachable(const QScrollBar* bar, const QAbstractScrollArea* area)
{
    return bar->isVisibleTo(area) && bar->maximum() > bar->minimum();
}

bool WrapsItems(const QAbstractItemView* view)
{
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->wordWrap();
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->wordWrap();
    if (const auto* list = qobject_cast<const QListView*>(view))
        return list->wordWrap();
    return false;
}

QStyleOptionViewItem ItemOption(const QAbstractItemView* view)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view->textElideMode();
    if (WrapsItems(view))
        option.features |= QStyleOptionViewItem::WrapText;
    return option;
}

QString ItemText(const QAbstractItemView* view, const QModelIndex& index)
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index)))
        return value.isValid() ? delegate->displayText(value, view->locale()) : QString();
    return value.toString();
}

// Whether resting the mouse on the item shows its whole text.
bool TipShowsWhole(QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    const QRect rect = view->visualRect(index);
    if (!view->viewport()->rect().contains(rect.center()))
        return index.data(Qt::ToolTipRole).toString().contains(text);
    QHelpEvent help(QEvent::ToolTip, rect.center(), view->viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(view->viewport(), &help);
    const bool whole = QToolTip::isVisible() && QToolTip::text().contains(text);
    QToolTip::hideText();
    return whole;
}

void HeaderCuts(const QHeaderView* header, bool reachable, QStringList& cut)
{
    if (!header->isVisibleTo(header->parentWidget()) || !header->model())
        return;
    const bool horizontal = header->orientation() == Qt::Horizontal;
    const int shown = horizontal ? header->viewport()->width() : header->viewport()->height();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const QString text = header->model()->headerData(logical, header->orientation()).toString();
        if (header->isSectionHidden(logical) || text.isEmpty())
            continue;
        // The section as QHeaderView measures it, in the font it is painted in.
        QStyleOptionHeader option;
        option.initFrom(header);
        option.orientation = header->orientation();
        option.section = logical;
        option.text = text;
        const QVariant font = header->model()->headerData(logical, header->orientation(), Qt::FontRole);
        option.fontMetrics = QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : header->font());
        option.icon = header->model()->headerData(logical, header->orientation(), Qt::DecorationRole).value<QIcon>();
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
            option.sortIndicator = QStyleOptionHeader::SortDown;
        const QSize needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        const int size = header->sectionSize(logical);
        const int position = header->sectionViewportPosition(logical);
        const int across = horizontal ? header->height() : header->width();
        const int along = horizontal ? needed.width() : needed.height();
        if (size < along || across < (horizontal ? needed.height() : needed.width()))
            cut << Cut(QStringLiteral("header section"), text, QStringLiteral("larger than its section"));
        else if (!reachable && std::min(position + size, shown) - std::max(position, 0) < along)
            cut << Cut(QStringLiteral("header section"), text,
                       QStringLiteral("past the edge of its view, which has no scroll bar to show it"));
    }
}

class CItemCuts
{
public:
    explicit CItemCuts(QAbstractItemView* view)
        : m_view(view), m_tree(qobject_cast<QTreeView*>(view)), m_table(qobject_cast<QTableView*>(view)),
          m_list(qobject_cast<QListView*>(view)), m_option(ItemOption(view)),
          m_across(Reachable(view->horizontalScrollBar(), view)), m_down(Reachable(view->verticalScrollBar(), view))
    {
    }

    void Run(QStringList& cut)
    {
        if (!m_view->model() || (m_list && m_list->viewMode() == QListView::IconMode))
            return;
        Visit(m_view->rootIndex(), 0);
        for (int i = 0; i < std::min<int>(kItemsNamed, m_cut.size()); ++i)
            cut << m_cut.at(i);
        if (m_cut.size() > kItemsNamed)
            cut << QStringLiteral("and %1 more items cut").arg(m_cut.size() - kItemsNamed);
    }

private:
    bool Shown(const QModelIndex& index) const
    {
        if (m_table)
            return !m_table->isRowHidden(index.row()) && !m_table->isColumnHidden(index.column());
        if (m_tree)
            return !m_tree->isRowHidden(index.row(), index.parent()) &&
                   !m_tree->header()->isSectionHidden(index.column());
        if (m_list)
            return !m_list->isRowHidden(index.row()) && index.column() == m_list->modelColumn();
        return true;
    }

    // The item's rectangle in the viewport; for an item of a collapsed branch, where it would be.
    QRect RectOf(const QModelIndex& index, int depth, bool& laidOut) const
    {
        QRect rect = m_view->visualRect(index);
        laidOut = !rect.isEmpty();
        if (laidOut || !m_tree)
            return rect;
        const QHeaderView* header = m_tree->header();
        int left = header->sectionViewportPosition(index.column());
        int width = header->sectionSize(index.column());
        if (index.column() == m_tree->treePosition() || (m_tree->treePosition() < 0 && index.column() == 0)) {
            const int indent = m_tree->indentation() * (depth + (m_tree->rootIsDecorated() ? 1 : 0));
            left += indent;
            width -= indent;
        }
        return QRect(left, 0, width, 1);
    }

    // How much further right the horizontal scroll bar brings the view; an item scrolled column by
    // column is reached whole.
    int Reach() const
    {
        if (!m_across)
            return 0;
        const QScrollBar* bar = m_view->horizontalScrollBar();
        return m_view->horizontalScrollMode() == QAbstractItemView::ScrollPerPixel ? bar->maximum() - bar->value()
                                                                                   : QWIDGETSIZE_MAX / 2;
    }

    void Visit(const QModelIndex& parent, int depth)
    {
        const QAbstractItemModel* model = m_view->model();
        for (int row = 0, rows = model->rowCount(parent); row < rows; ++row) {
            for (int column = 0, columns = model->columnCount(parent); column < columns; ++column) {
                const QModelIndex index = model->index(row, column, parent);
                if (!Shown(index))
                    continue;
                Check(index, depth);
                if (m_tree && column == 0 && model->hasChildren(index))
                    Visit(index, depth + 1);
            }
        }
    }

    void Check(const QModelIndex& index, int depth)
    {
        const QString text = ItemText(m_view, index);
        if (text.trimmed().isEmpty())
            return;
        bool laidOut = false;
        const QRect rect = RectOf(index, depth, laidOut);
        if (rect.isNull())
            return;
        QStyleOptionViewItem option = m_option;
        option.rect = rect;
        const QSize needed = m_view->itemDelegateForIndex(index)->sizeHint(option, index);
        const bool wraps = option.features & QStyleOptionViewItem::WrapText;
        // A column sized to its contents widens when a branch opens to show more.
        const bool grows = m_tree && m_tree->header()->sectionResizeMode(index.column()) == QHeaderView::ResizeToContents;
        const int viewport = m_view->viewport()->width();
        const bool name = m_list || (m_tree && index.column() == std::max(0, m_tree->treePosition()));
        QString why;
        if ((!grows && needed.width() > rect.width()) || (wraps && laidOut && needed.height() > rect.height())) {
            if (!TipShowsWhole(m_view, index, text))
                why = QStringLiteral("larger than its cell, with no tip showing it whole");
        } else if (name && rect.left() >= 0 && rect.left() < viewport && rect.left() + needed.width() > viewport) {
            // A name in a tree or list read in part reads as another name.
            why = QStringLiteral("cut at the edge of its view");
        } else if ((laidOut || m_view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) &&
                   rect.left() + needed.width() > m_view->viewport()->width() + Reach()) {
            why = m_across ? QStringLiteral("past the edge of its view, further than its scroll bar reaches")
                           : QStringLiteral("past the edge of its view, which has no scroll bar to show it");
        } else if (!m_down && laidOut && rect.bottom() >= m_view->viewport()->height()) {
            why = QStringLiteral("below the edge of its view, which has no scroll bar to show it");
        } else if (wraps && QFontMetrics(option.font).horizontalAdvance(text) > rect.width() - 6) {
            // QStyledItemDelegate keeps a margin of PM_FocusFrameHMargin + 1 on each side of the text.
            const int margin = m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
            int width = rect.width() - 2 * margin;
            if (index.data(Qt::DecorationRole).isValid())
                width -= option.decorationSize.width() + 2 * margin;
            why = WrapFault(text, option.font, width);
        }
        if (!why.isEmpty())
            m_cut << Cut(QStringLiteral("item"), text, why);
    }

    QAbstractItemView* m_view;
    QTreeView* m_tree;
    QTableView* m_table;
    QListView* m_list;
    QStyleOptionViewItem m_option;
    bool m_across;
    bool m_down;
    QStringList m_cut;
};

void ViewCuts(QAbstractItemView* view, QStringList& cut)
{
    const bool across = Reachable(view->horizontalScrollBar(), view);
    const bool down = Reachable(view->verticalScrollBar(), view);
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        HeaderCuts(table->horizontalHeader(), across, cut);
        HeaderCuts(table->verticalHeader(), down, cut);
    } else if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        HeaderCuts(tree->header(), across, cut);
    }
    CItemCuts(view).Run(cut);
}

// The items of a drop-down list as its list shows them when the user opens it: a list drawn as a
// menu is as wide as its widest item, up to the screen's width; another is as wide as its box, or
// as the least width given to the list.
void ListCuts(const QComboBox* box, QStringList& cut)
{
    const QAbstractItemView* view = box->view();
    if (!view || box->count() == 0)
        return;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QStyle* style = box->style();
    int room = 0;
    if (style->styleHint(QStyle::SH_ComboBox_Popup, &option, box)) {
        room = box->screen() ? box->screen()->availableGeometry().width() : QWIDGETSIZE_MAX;
    } else {
        const QWidget* container = view->parentWidget();
        room = std::max(box->width(), view->minimumWidth() + 2 * view->frameWidth());
        if (container)
            room = std::max(room, container->minimumWidth());
        // The list's frame, the scroll bar of a long list and the margins of each item's text.
        room -= 2 * view->frameWidth() + 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        if (box->count() > box->maxVisibleItems())
            room -= style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    }
    const QFontMetrics metrics(view->font());
    QStringList cuts;
    for (int row = 0; row < box->count(); ++row) {
        const QString text = box->itemText(row);
        const int picture = box->itemIcon(row).isNull() ? 0 : box->iconSize().width() + 4;
        if (metrics.horizontalAdvance(text) + picture > room)
            cuts << Cut(QStringLiteral("drop-down item"), text, QStringLiteral("wider than its list"));
    }
    cut << cuts.mid(0, kItemsNamed);
    if (cuts.size() > kItemsNamed)
        cut << QStringLiteral("and %1 more drop-down items cut").arg(cuts.size() - kItemsNamed);
}

// ---- text views

// The widest line of the text, as its blocks hold it unwrapped and the view lays it out (at the
// font's fractional advances, which whole pixels per string may underrate on a long line).
qreal WidestLine(const QTextDocument& document, const QFont& font, QString& widestLine)
{
    qreal widest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const qreal width = line.isValid() ? line.naturalTextWidth() : 0;
        if (width > widest) {
            widest = width;
            widestLine = block.text();
        }
    }
    return widest;
}

// The lines of a text view: one that does not wrap starts in sight and may not run past the edge,
// where it is read in part as a name in a list is; one that wraps may not wrap inside a unit. A
// pixel is lost to rounding the document's width.
QString LinesCut(const QAbstractScrollArea* view, const QTextDocument& document, const QFont& font, bool wraps)
{
    const int margin = qCeil(2 * document.documentMargin());
    const int room = view->viewport()->width() - margin;
    if (wraps) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            if (const QString why = WrapFault(block.text(), font, room); !why.isEmpty())
                return Cut(QStringLiteral("line"), block.text(), why);
        return {};
    }
    QString widestLine;
    if (WidestLine(document, font, widestLine) <= room + 1)
        return {};
    return Cut(QStringLiteral("line"), widestLine, QStringLiteral("cut at the edge of its view"));
}

QString LinesCut(const QPlainTextEdit* edit)
{
    return LinesCut(edit, *edit->document(), edit->font(), edit->lineWrapMode() != QPlainTextEdit::NoWrap);
}

QString LinesCut(const QTextEdit* edit)
{
    return LinesCut(edit, *edit->document(), edit->document()->defaultFont(), edit->lineWrapMode() != QTextEdit::NoWrap);
}

// ---- texts a widget of the program paints itself

bool PaintsItsOwnTexts(const QWidget* widget)
{
    // Qt's own widgets, and the program's that Qt's draw (a group, a label, a button, a box that
    // scrolls its value within its frame), are read above by what they show. The class is the
    // widget's own, whether it declares itself to Qt's meta objects or not ("8TWorkTime").
    const char* name = typeid(*widget).name();
    while (*name >= '0' && *name <= '9')
        ++name;
    return *name != 'Q' && !qobject_cast<const QLineEdit*>(widget) && !qobject_cast<const QAbstractScrollArea*>(widget) &&
           !qobject_cast<const QGroupBox*>(widget) && !qobject_cast<const QLabel*>(widget) &&
           !qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QTabBar*>(widget) &&
           !qobject_cast<const QAbstractSpinBox*>(widget);
}

void PaintedCuts(QWidget* widget, QStringList& cut)
{
    QStringList cuts;
    for (const CPaintedTexts::SText& text : CPaintedTexts::Of(widget)) {
        if (text.Text.trimmed().isEmpty())
            continue;
        // Half a pixel is the text's rounding; the line boxes of Chinese fonts leave room above and
        // below the characters, so only the middle of the line need lie within.
        const QRectF& box = text.Box;
        const bool across = box.left() >= text.Clip.left() - 0.5 && box.right() <= text.Clip.right() + 0.5;
        const bool down = box.center().y() >= text.Clip.top() && box.center().y() <= text.Clip.bottom();
        if (across && down)
            continue;
        const bool inWidget = box.left() >= -0.5 && box.right() <= widget->width() + 0.5;
        cuts << Cut(QStringLiteral("painted text"), text.Text,
                    inWidget ? QStringLiteral("cut by the room it is painted in")
                             : QStringLiteral("painted past the edge of its widget"));
    }
    cut << cuts.mid(0, kItemsNamed);
    if (cuts.size() > kItemsNamed)
        cut << QStringLiteral("and %1 more painted texts cut").arg(cuts.size() - kItemsNamed);
}

// ---- charts

// A chart lays out its titles itself and elides one it finds no room for ("…", which a vertical
// axis shows as "⋮"): each title of the chart and of its visible axes must be among the texts its
// scene shows.
void ChartCuts(const QChartView* view, QStringList& cut)
{
    const QChart* chart = view->chart();
    if (!chart || !view->scene())
        return;
    QStringList shown;
    for (const QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
            shown << text->toPlainText();
        else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
            shown << simple->text();
    }
    // Titles may be rich text: they are compared as their items show them.
    const auto plain = [](const QString& title) {
        QTextDocument document;
        document.setHtml(title);
        return document.toPlainText();
    };
    if (!chart->title().isEmpty() && !shown.contains(plain(chart->title())))
        cut << Cut(QStringLiteral("chart title"), chart->title(), QStringLiteral("elided by its chart"));
    for (const QAbstractAxis* axis : chart->axes())
        if (axis->isVisible() && axis->isTitleVisible() && !axis->titleText().isEmpty() &&
            !shown.contains(plain(axis->titleText())))
            cut << Cut(QStringLiteral("axis title"), axis->titleText(), QStringLiteral("elided by its chart"));
}
} // namespace

bool BreaksInsideAUnit(const QString& before, const QString& after)
{
    if (before.isEmpty() || after.isEmpty())
        return false;
    const QChar last = before.back();
    const QChar next = after.front();
    if (last.isSpace() || next.isSpace())
        return false;
    static const QString joinsNext = QStringLiteral("(（/·^°");
    static const QString joinsLast = QStringLiteral(")）/·^³²℃%");
    // A hyphen joins a minus sign to its number and the parts of a Latin word ("Low-E"); in a
    // Chinese name it separates parts, and a line may break after it.
    const bool joiningHyphen = last == QLatin1Char('-') && LatinOrDigit(next);
    return (LatinOrDigit(last) && LatinOrDigit(next)) || last.isDigit() || joiningHyphen ||
           joinsNext.contains(last) || joinsLast.contains(next);
}

QStringList CutTextsOf(QWidget* widget)
{
    QStringList cut;
    QString why;
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        why = ValueCut(box);
        ListCuts(box, cut);
    } else if (qobject_cast<QLineEdit*>(widget)) {
        why = ValueCut(widget);
    } else if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<TBMPButton*>(widget)) {
        why = CaptionCut(widget);
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        why = LabelCut(label);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        why = TitleCut(box);
    } else if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
        TabCuts(bar, cut);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && !qobject_cast<QHeaderView*>(view)) {
        ViewCuts(view, cut);
    } else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
        why = LinesCut(edit);
    } else if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
        why = LinesCut(edit);
    } else if (const auto* chart = qobject_cast<const QChartView*>(widget)) {
        ChartCuts(chart, cut);
    }
    if (PaintsItsOwnTexts(widget))
        PaintedCuts(widget, cut);
    if (!why.isEmpty())
        cut.prepend(why);
    return cut;
}
