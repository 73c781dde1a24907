#pragma once
#include "model/CShownRow.h"

#include <array>
#include <functional>
#include <optional>

class CElementBase;
class CNodeData;
class CTreeItem;
class QWidget;
class TElementParamEdit;

// The page registry and the main window's current page. One page per element type code, made on
// first use by the factory in the host and kept for the whole run. Showing a node binds its type's
// page to the node's element, loads and shows it, enabled when the node is active; committing copies
// the current page into its element and writes the element's row. A page whose element is given
// back while it is bound holds null until it is bound again (the commit binds the current page).
class CPageCycle
{
public:
    // The page of a type code as a new widget in the host; null for a type without a page.
    using Factory = std::function<TElementParamEdit*(int type, QWidget* host)>;

    CPageCycle(QWidget* host, Factory factory);
    ~CPageCycle();
    CPageCycle(const CPageCycle&) = delete;
    CPageCycle& operator=(const CPageCycle&) = delete;

    // The registry page of the item's type bound to its element (loaded on demand); null for a null
    // item, an image index without type, or a type without a page.
    TElementParamEdit* GetNodeEditForm(CTreeItem* item);
    // Hides the current page, then shows the item's page loaded; answers it, or null (no current
    // page) when the item has none.
    TElementParamEdit* ShowElementEditor(CTreeItem* item);
    // SaveData of the current page and the update of its element's row, in one transaction of the
    // project database; the page stays current. Only what was typed since the page was shown goes
    // into the row: where another program (another running copy of the program) wrote the row
    // since, its values stay, the page shows them and the message panel names them; a value both
    // changed is asked about first (CPageRowChanges), Enter keeping the file's. The page is bound to its node's element again
    // first: work done since the showing may have given the loaded elements back, and then what the
    // page shows goes into the element read anew. On a box the page refuses or any other error nothing
    // is written, the user is told, the focus goes to the box named and the answer is false. A row
    // that is not there any more is told by the update and written nothing, but answers true: staying
    // on the page could not mend it. With failure given, a failure other than a refused box (the
    // database could not be written) is handed back there instead of told; with refusal given, a
    // refused box too.
    bool CommitCurrentEditor(QString* failure = nullptr, QString* refusal = nullptr);
    // Hides the current page and forgets it, without a commit.
    void HideCurrent();
    TElementParamEdit* Current() const { return m_current; }
    // The node the current page shows; null when no page is current.
    CNodeData* CurrentNode() const { return m_node; }

private:
    void Unbind(const CElementBase* element);
    // One try of the commit; conflict receives the values both changed, the try then given up.
    bool TryCommit(QString* failure, QString* refusal, std::optional<CShownRow::SMerge>& conflict);
    // The page shows what the file holds of the values both changed, what was typed beside them
    // kept, and they count as shown so.
    void ShowTheFiles(const CShownRow::SMerge& conflict);

    QWidget* m_host;
    Factory m_factory;
    std::array<TElementParamEdit*, 31> m_slots{};
    TElementParamEdit* m_current = nullptr;
    CNodeData* m_node = nullptr;
    // The current page's element as shown.
    CShownRow m_shown;
    int m_releaseObserver = 0;
};
