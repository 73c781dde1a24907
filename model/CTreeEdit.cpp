#include "model/CTreeEdit.h"

#include "model/CNodeData.h"
#include "model/CRowWrittenElsewhere.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <vector>

namespace {

struct SEditState
{
    int depth = 0;
    // The project connection's level of each edit, outermost first.
    std::vector<QString> levels;
    std::vector<std::function<void()>> undo;
    std::vector<std::function<void()>> onCommit;
    std::vector<std::unique_ptr<CNodeData>> buried;
};

SEditState& State()
{
    static SEditState state;
    return state;
}

QString ProjectConnection()
{
    return TDM_Project::Current().ProjectCon.Name();
}

} // namespace

CTreeEdit::CTreeEdit()
{
    SEditState& state = State();
    // An edit reads and writes the elements loaded: what another program wrote into their rows since
    // is what they hold, but what was changed here.
    if (state.depth == 0 && CTreeView2DB::Exists())
        CRowWrittenElsewhere::TakeLoaded(CTreeView2DB::Current().Root());
    state.levels.push_back(CDbTransactions::Begin(ProjectConnection()));
    m_depth = ++state.depth;
    m_undoMark = state.undo.size();
    m_commitMark = state.onCommit.size();
}

CTreeEdit::~CTreeEdit()
{
    SEditState& state = State();
    --state.depth;
    if (!m_done) {
        const QString level = state.levels.back();
        state.levels.pop_back();
        CDbTransactions::Abandon(ProjectConnection(), level);
        while (state.undo.size() > m_undoMark) {
            std::function<void()> undo = std::move(state.undo.back());
            state.undo.pop_back();
            undo();
        }
        state.onCommit.resize(m_commitMark);
    }
    if (m_depth == 1) {
        // Whatever is still buried was created and removed within this edit.
        state.undo.clear();
        state.onCommit.clear();
        state.buried.clear();
    }
}

void CTreeEdit::Commit()
{
    SEditState& state = State();
    CDbTransactions::Commit(ProjectConnection(), state.levels.back());
    state.levels.pop_back();
    m_done = true;
    if (m_depth > 1)
        return;
    state.undo.clear();
    // The actions may start further edits; they run on their own.
    std::vector<std::function<void()>> actions;
    actions.swap(state.onCommit);
    std::vector<std::unique_ptr<CNodeData>> buried;
    buried.swap(state.buried);
    --state.depth;
    for (const auto& action : actions)
        action();
    buried.clear();
    ++state.depth;
}

bool CTreeEdit::Active()
{
    return State().depth > 0;
}

void CTreeEdit::OnUndo(std::function<void()> undo)
{
    if (Active())
        State().undo.push_back(std::move(undo));
}

void CTreeEdit::OnCommit(std::function<void()> action)
{
    if (Active())
        State().onCommit.push_back(std::move(action));
    else
        action();
}

void CTreeEdit::Bury(std::unique_ptr<CNodeData> node)
{
    if (Active())
        State().buried.push_back(std::move(node));
}

std::unique_ptr<CNodeData> CTreeEdit::Exhume(CNodeData* node)
{
    auto& buried = State().buried;
    const auto it =
        std::find_if(buried.begin(), buried.end(), [node](const auto& p) { return p.get() == node; });
    if (it == buried.end())
        return nullptr;
    std::unique_ptr<CNodeData> owned = std::move(*it);
    buried.erase(it);
    return owned;
}
