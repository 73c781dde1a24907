#pragma once
#include <QObject>
#include <QPointer>

class QModelIndex;
class QTreeView;

// Keeps every caption of a one-column tree readable: the column is at least as wide as its widest
// caption, expanded or not (a horizontal scroll bar appears when the tree is narrower, nothing is
// cut to "…"), the tree asks for that width as its minimum up to a limit, and resting the mouse on
// an item shows its whole caption unless the item has a tool tip of its own. It follows every
// change of the tree's content and lives as long as the tree.
class CWholeNames : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultMaxWidth = 300;

    // When the tree asks for its content's width: whenever the content changes, or only until its
    // window shows (CContentWidth), for a tree whose names the user adds and renames in the
    // window, which keeps its size and its buttons their places as they do.
    enum class EWiden
    {
        Always,
        UntilShown
    };

    // maxWidth bounds the minimum width the tree asks for; 0 leaves the tree's minimum alone. A
    // second call on the same tree only changes the bound.
    static CWholeNames* Attach(QTreeView* tree, int maxWidth = DefaultMaxWidth, EWiden widen = EWiden::Always);

    // What the item's picture and caption take, margins included, indentation not.
    static int ItemWidth(const QTreeView* tree, const QModelIndex& index);
    // What the column needs for the widest caption of every item, collapsed or not.
    static int ColumnWidth(const QTreeView* tree);
    // What the whole tree needs to show every caption without scrolling: the column, the frame and
    // a vertical scroll bar.
    static int ContentWidth(const QTreeView* tree);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWholeNames(QTreeView* tree, int maxWidth, EWiden widen);
    void Schedule();
    void Fit();

    QPointer<QTreeView> m_tree;
    int m_maxWidth;
    EWiden m_widen;
    int m_columnWidth = 0;
    bool m_scheduled = false;
};
