#pragma once
#include <array>
#include <unordered_set>

class CNodeTreeView;

// Keeps the selection and the expanded items of the main tree view across a command that rebuilds
// it. The constructor records the path of the selected node (or of the root when nothing is
// selected) by node ids, the node first, at most 49 of them, and the ids of the nodes whose items
// are expanded, and begins an update of the view; the destructor expands the items of those nodes
// that are still shown, selects the deepest node of the path that still exists and is shown (else
// the root's item) and ends the update. Declared in the command handler around the rebuild. Keeping
// the rows alone leaves the selection to the caller; keeping the selection alone neither holds the
// view's updates nor touches its rows, so it may outlive a dialog that deletes nodes.
class CNodeStateKeep
{
public:
    enum class EKeep
    {
        RowsAndSelection,
        Rows,
        Selection
    };
    explicit CNodeStateKeep(EKeep keep = EKeep::RowsAndSelection);
    ~CNodeStateKeep();
    CNodeStateKeep(const CNodeStateKeep&) = delete;
    CNodeStateKeep& operator=(const CNodeStateKeep&) = delete;

    static constexpr int Slots = 50;

private:
    CNodeTreeView* m_view = nullptr;
    bool m_keepSelection = true;
    bool m_keepRows = true;
    std::array<int, Slots> m_ids{};
    std::unordered_set<int> m_expanded;
};
