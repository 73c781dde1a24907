#include "pages/CPageCycle.h"

#include "model/CElementBase.h"
#include "model/CElementManage.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeEdit.h"
#include "model/TDM_Project.h"
#include "model/CEleAttrs.h"
#include "pages/CPageInputError.h"
#include "pages/CPageRowChanges.h"
#include "pages/CPageValueCheck.h"
#include "pages/TElementParamEdit.h"
#include "pages/TellPageFailure.h"
#include "platform/core/CDbTransactions.h"
#include "project/CSystemGlobalData.h"
#include "widgets/CSysOutputManage.h"

#include <optional>

CPageCycle::CPageCycle(QWidget* host, Factory factory)
    : m_host(host), m_factory(std::move(factory)),
      m_releaseObserver(CNodeData::AddReleaseObserver([this](const CElementBase* element) { Unbind(element); }))
{
}

CPageCycle::~CPageCycle()
{
    CNodeData::RemoveReleaseObserver(m_releaseObserver);
}

void CPageCycle::Unbind(const CElementBase* element)
{
    for (TElementParamEdit* page : m_slots)
        if (page && page->Element == element)
            page->Element = nullptr;
}

TElementParamEdit* CPageCycle::GetNodeEditForm(CTreeItem* item)
{
    if (!item || !item->Node())
        return nullptr;
    const int type = CElementManage::ImageIndexToType(item->ImageIndex());
    if (type < 0 || type >= static_cast<int>(m_slots.size()))
        return nullptr;
    TElementParamEdit*& page = m_slots[static_cast<size_t>(type)];
    if (!page && m_factory)
        page = m_factory(type, m_host);
    if (page)
        page->Element = item->Node()->LoadElement();
    return page;
}

TElementParamEdit* CPageCycle::ShowElementEditor(CTreeItem* item)
{
    HideCurrent();
    TElementParamEdit* page = GetNodeEditForm(item);
    if (!page)
        return nullptr;
    if (page->Element)
        m_shown.Shown(*page->Element);
    else
        m_shown.Forget();
    page->LoadData();
    page->show();
    m_current = page;
    m_node = item->Node();
    page->SetControlsEnabled(item->Node()->IsActive());
    return page;
}

namespace {
// Pages shown without a project database (tests) commit without a transaction.
bool ProjectOpen()
{
    return TDM_Project::Exists() && TDM_Project::Current().ProjectCon.IsOpen();
}
} // namespace

bool CPageCycle::CommitCurrentEditor(QString* failure, QString* refusal)
{
    if (!m_current)
        return true;
    // A value both changed is asked about, and the commit tried again as the user chose; a file
    // changed again meanwhile asks again.
    for (;;) {
        std::optional<CShownRow::SMerge> conflict;
        const bool committed = TryCommit(failure, refusal, conflict);
        if (!conflict || !m_current || !m_node)
            return committed;
        CElementBase* element = m_node->LoadElement();
        if (!element)
            return false;
        const CPageRowChanges changes(*m_current, *element, m_node->Caption());
        if (changes.WriteOver(conflict->Both))
            m_shown.ShownAsThere(conflict->Both);
        else
            ShowTheFiles(*conflict);
    }
}

void CPageCycle::ShowTheFiles(const CShownRow::SMerge& conflict)
{
    CElementBase* element = m_node->LoadElement();
    std::unique_ptr<CElementBase> shown = element ? CElementManage::CreateElement(element->Type()) : nullptr;
    if (!shown)
        return;
    shown->ID = element->ID;
    shown->Node = element->Node;
    shown->CopyFrom(*element);
    QStringList theirs;
    for (const CShownRow::SColumn& column : conflict.Both)
        theirs << column.Name;
    for (int i = 0; i < conflict.Columns.size() && i < conflict.Here.size(); ++i)
        if (!theirs.contains(conflict.Columns[i]))
            EleAttrsWriteColumn(*shown, conflict.Columns[i], conflict.Here[i]);
    m_shown.ShownAsThere(conflict.Both);
    m_current->Element = shown.get();
    m_current->LoadData();
    m_current->Element = element;
}

bool CPageCycle::TryCommit(QString* failure, QString* refusal, std::optional<CShownRow::SMerge>& conflict)
{
    QString failed;
    QString taken;
    const bool committed = TellPageFailure([&] {
        // A tree edit is the project's transaction that nests: a commit asked for inside another
        // edit, or rows a page writes through an edit of its own, become one savepoint of it.
        std::optional<CTreeEdit> transaction;
        if (ProjectOpen())
            transaction.emplace();
        m_current->Element = m_node->LoadElement();
        // The row as the file holds it now, against which only what was typed here is written.
        std::unique_ptr<CElementBase> inFile;
        if (m_current->Element && m_shown.Holds(*m_current->Element)) {
            inFile = CShownRow::InFile(*m_current->Element);
            if (inFile)
                m_shown.BackToShown(*m_current->Element, *inFile);
        }
        // A value stored before (an old project's, or one no box of the page shows) stops no one
        // from leaving the page; the run names it. What the commit brings in is refused here.
        std::optional<QString> refusedBefore;
        QStringList unusualBefore;
        if (m_current->Element) {
            refusedBefore = CPageValueCheck::Refusal(*m_current->Element, m_node);
            unusualBefore = CPageValueCheck::Unusual(*m_current->Element, m_node);
        }
        const quint64 writesBefore = CDbTransactions::Writes();
        m_current->SaveData();
        if (m_current->Element && inFile) {
            CShownRow::SMerge merge = m_shown.Merge(*m_current->Element, *inFile);
            if (!merge.Both.isEmpty()) {
                // Given up whole, what the page derived with it too: asked outside the transaction.
                conflict = std::move(merge);
                return;
            }
            if (!merge.Taken.isEmpty())
                taken = CPageRowChanges(*m_current, *m_current->Element, m_node->Caption()).TakenNotice(merge.Taken);
        }
        if (m_current->Element) {
            const std::optional<QString> refused = CPageValueCheck::Refusal(*m_current->Element, m_node);
            if (refused && refused != refusedBefore && m_node->IsActive()) {
                // The elements take back their rows' values; the page keeps what was typed.
                m_node->ReleaseElements(true, true);
                throw CPageInputError(*refused + QStringLiteral("，请改正后再保存。"));
            }
        }
        // A page left as shown writes nothing where the row holds it all: looking goes on while
        // another program reads the file.
        const bool edited = m_current->Element &&
                            (CDbTransactions::Writes() != writesBefore || !m_current->Element->RowUpToDate());
        // A failed update has told the user already; the rows the page wrote beside it go back.
        if (edited && !m_current->Element->UpdateRecord())
            return;
        // What the row now holds counts as shown once it stands: an enclosing edit given up takes
        // it back, and the page's values are written again by the next commit.
        if (m_current->Element) {
            CShownRow written;
            written.Shown(*m_current->Element);
            CTreeEdit::OnCommit([this, written] {
                if (m_shown.SameRow(written))
                    m_shown = written;
            });
        }
        if (transaction)
            transaction->Commit();
        // Possible but unusual values are named once, when they are entered.
        if (m_current->Element)
            for (const QString& text : CPageValueCheck::Unusual(*m_current->Element, m_node))
                if (!unusualBefore.contains(text))
                    CSysOutputManage::Instance().AddOutputLine(SysOutputWarning, text);
    }, &failed, refusal);
    if (conflict) {
        // The rows went back: so do the elements the page changed with them.
        m_node->ReleaseElements(true, true);
        return false;
    }
    if (!failed.isEmpty()) {
        // The rows went back (another program holds the file, the disk is full): so do the
        // element and those below it the page changed with it (the lamps following a new floor), so
        // that nothing in memory claims what the file lacks. The page keeps what was typed.
        if (m_node)
            m_node->ReleaseElements(true, true);
        if (failure)
            *failure = failed;
        else
            CTool::Current().ShowMessage(QStringLiteral("“%1”的修改没有写入工程，页面上保留着输入的内容，可以稍后再保存：\n%2")
                                             .arg(m_node ? CSystemGlobalData::GetTreePath(m_node->TreeItem()) : QString(), failed));
    } else if (committed && !taken.isEmpty() && m_current && m_current->Element) {
        // The page shows the row as it now stands.
        m_current->LoadData();
        CSysOutputManage::Instance().AddOutputLine(SysOutputWarning, taken);
    }
    // A refused page stays with what was typed; its element, given back, is read anew, so that the
    // page's own commands (the room drop-down "…" among them) still work to mend it.
    if (!committed && m_current && !m_current->Element && m_node)
        m_current->Element = m_node->LoadElement();
    return committed;
}

void CPageCycle::HideCurrent()
{
    if (m_current)
        m_current->hide();
    m_current = nullptr;
    m_node = nullptr;
}
