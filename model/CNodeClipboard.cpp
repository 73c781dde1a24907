#include "model/CNodeClipboard.h"

#include "model/CCopiedNeighbours.h"
#include "model/CCopiesJoined.h"
#include "model/CCopyFollower.h"
#include "model/CElementManage.h"
#include "model/CMissingValues.h"
#include "model/CNeighbourLinks.h"
#include "model/CNodeData.h"
#include "model/CPeopleShare.h"
#include "model/CNodeDeletion.h"
#include "model/CNodeTreeView.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoom.h"
#include "model/CRoomLineage.h"
#include "model/CRoomNodeCheck.h"
#include "model/CRoomSchemesBase.h"
#include "model/CRoomSystems.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CStoreyStack.h"
#include "model/CSubTree.h"
#include "model/CTreeEdit.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/CTreeWrittenElsewhere.h"
#include "model/NameTables.h"
#include "platform/core/CCutomProgres.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <optional>

namespace {
CNodeTreeView* MainTreeView()
{
    if (!CTreeView2DB::Exists())
        return nullptr;
    CProjectTreeHostBase* host = CTreeView2DB::Current().Host();
    return host ? host->MainTreeView() : nullptr;
}

CTreeItem* SelectedItem()
{
    CNodeTreeView* view = MainTreeView();
    return view ? view->Selected() : nullptr;
}

void Tell(const QString& message)
{
    CTool::Current().ShowMessage(message);
}

// The rooms at and below the node, in tree order.
std::vector<CNodeData*> RoomsIn(CNodeData& node)
{
    std::vector<CNodeData*> rooms;
    node.Traverse([&rooms](CNodeData* visited) {
        if (visited->Type() == CRoom::TypeCode)
            rooms.push_back(visited);
        return false;
    });
    return rooms;
}

// The rooms a paste writes, held to the value rules as the pages hold them: each room copied as its
// source was before, the room the paste lands in as it was. Only a refusal the paste brings stops
// it; a room stored refused before is the run's to name.
class CPastedRooms
{
public:
    CPastedRooms(CNodeData& source, CNodeData& target, int kind)
    {
        for (CNodeData* room : RoomsIn(source))
            m_sources << CRoomNodeCheck::MessageOf(CRoomNodeCheck::Refusal(*room));
        // Pasted over a room, the room takes the source's content: it is the source's copy.
        if (target.Type() != CRoom::TypeCode)
            m_host = target.GetRoomNode();
        else if (kind == 2)
            m_host = &target;
        if (m_host)
            m_hostBefore = CRoomNodeCheck::MessageOf(CRoomNodeCheck::Refusal(*m_host));
    }

    // The first refusal the paste of result brought; none when it brought none.
    std::optional<CInvalidValue> NewRefusal(CNodeData& result) const
    {
        const std::vector<CNodeData*> copies = RoomsIn(result);
        for (size_t i = 0; i < copies.size() && i < static_cast<size_t>(m_sources.size()); ++i)
            if (auto refusal = CRoomNodeCheck::Refusal(*copies[i]); refusal && refusal->Message() != m_sources[i])
                return refusal;
        if (m_host)
            if (auto refusal = CRoomNodeCheck::Refusal(*m_host); refusal && refusal->Message() != m_hostBefore)
                return refusal;
        return std::nullopt;
    }

private:
    QStringList m_sources;
    CNodeData* m_host = nullptr;
    QString m_hostBefore;
};
} // namespace

CNodeData* CNodeClipboard::Held() const
{
    if (m_nodeId == -1 || m_mode == -1 || !CTreeView2DB::Exists())
        return nullptr;
    return CTreeView2DB::Current().Root().FindNodeById(m_nodeId);
}

bool CNodeClipboard::Remember(CTreeItem* item)
{
    CNodeData* node = item ? item->Node() : nullptr;
    if (!node)
        return false;
    m_nodeId = node->NodeId();
    m_contentType = item->Type();
    if (m_contentType == CSubTree::TypeCode)
        node->Traverse([this](CNodeData* visited) {
            m_contentType = visited->Type();
            return m_contentType != CSubTree::TypeCode;
        });
    return true;
}

void CNodeClipboard::Copy()
{
    CopyNode(SelectedItem());
}

void CNodeClipboard::CopyNode(CTreeItem* item)
{
    if (Remember(item))
        m_mode = 0;
}

void CNodeClipboard::Cut()
{
    // Without a selection a cut must not turn an earlier copy into a cut of that node.
    if (Remember(SelectedItem()))
        m_mode = 1;
}

void CNodeClipboard::Clear()
{
    m_nodeId = -1;
    m_mode = -1;
    m_contentType = -1;
}

int CNodeClipboard::CanPaste(CTreeItem* target)
{
    if (!target || m_nodeId == -1 || m_mode == -1)
        return 0;
    CNodeData* source = Held();
    if (!source || !target->Node())
        return 0;
    for (const CNodeData* node = target->Node(); node; node = node->Parent()) {
        if (node == source) {
            Tell(QStringLiteral("不可粘贴本节点或上游节点"));
            return 0;
        }
    }
    int placeType = target->Type();
    for (const CTreeItem* item = target; placeType == CSubTree::TypeCode && item->Parent();) {
        item = item->Parent();
        placeType = item->Type();
    }
    if (m_contentType == CSubTree::TypeCode)
        return 2;
    if (m_contentType >= 0 && CElementManage::Current().GetParentType(m_contentType) == placeType)
        return 2;
    if (target->Type() == source->Type() && source->Type() != CSubTree::TypeCode)
        return 1;
    Tell(QStringLiteral("不可以粘贴，请确认粘贴的位置"));
    return 0;
}

CNodeData* CNodeClipboard::PasteOnto(CTreeItem* target, CNodeData& source, int kind,
                                     const MirrorFunction* mirror, int mirrorMode, const QString& waitNote)
{
    CNodeData* targetNode = target->Node();
    if (!targetNode || (kind != 1 && kind != 2))
        return nullptr;
    if (kind == 1 && targetNode->Type() != source.Type()) {
        Tell(QStringLiteral("类型不一致，不可以同层粘贴"));
        return nullptr;
    }
    // Nodes another running copy deleted cannot be copied: said once, before anything reads them.
    if (const QStringList gone = CTreeWrittenElsewhere::GoneBelow(source); !gone.isEmpty()) {
        Tell(QStringLiteral("以下节点已被其它程序（如另一个运行中的本程序）从工程中删除，这里的工程树已过时，"
                            "请重新打开工程；未粘贴。\n%1")
                 .arg(gone.mid(0, 20).join(QLatin1Char('\n'))));
        return nullptr;
    }
    // A value the source's file lacks would be written into the copy as one.
    if (const auto missing = CMissingValues::Below(source)) {
        Tell(QStringLiteral("%1，未粘贴。").arg(*missing));
        return nullptr;
    }
    const bool cut = m_mode == 1;
    m_leftByName.clear();
    const CPastedRooms rooms(source, *targetNode, kind);
    // Pasted onto a node of its type, the target takes the source's values, and what it holds gives
    // way to the source's copies: a copied room takes the place of the room it replaces, a cut's
    // room keeps its own. A copied storey's rooms keep their tops and bottoms where what stands over
    // or under it is not what stands over or under the source (a cut storey moves whole: its source
    // leaves the stack, and its rooms keep all they hold as they keep their schemes).
    CNodeDeletion replaced =
        CNodeDeletion::Overwriting(kind == 1 ? QList<CNodeData*>{targetNode} : QList<CNodeData*>{});
    if (kind == 1 && !cut)
        replaced.Incoming(*targetNode, source, CNodeDeletion::EKeep::Sides);
    else if (kind == 1)
        replaced.MovedOnto(*targetNode, source);
    if (!replaced.AskToReplace(
            QStringLiteral("是否以%1“%2”替换%1“%3”?")
                .arg(ElementTypeName(source.Type()), source.NodePath(), targetNode->NodePath())))
        return nullptr;
    // A cut room written over a room brings its air systems, as it brings its schemes.
    const std::optional<CRoomSystems> moved =
        cut && kind == 1 && source.Type() == CRoom::TypeCode ? std::optional(CRoomSystems::Of(source)) : std::nullopt;
    CNodeData* result = nullptr;
    // A failing write (a full disk) raises: the edit takes every step back, a cut's source too. A
    // paste inside a larger edit leaves the failure to that edit's road.
    const bool outermost = !CTreeEdit::Active();
    try {
        std::optional<CCutomProgres> note(std::in_place, waitNote);
        CTreeEdit edit;
        if (cut && !source.Unlink(true)) {
            Tell(QStringLiteral("断开连接操作失败"));
            return nullptr;
        }
        CNodeData& root = CTreeView2DB::Current().Root();
        CCopiedNeighbours neighbours;
        if (kind == 1) {
            // A room or slab written over stands where it stood: what lies beyond it is read first.
            neighbours.KeepPlace(*targetNode);
            result = replaced.Run() && targetNode->CopyContentFrom(&source, true) ? targetNode : nullptr;
        } else {
            result = source.CopyUnder(targetNode, true);
        }
        // A cut whose copy failed keeps its source: the edit puts it back.
        if (!result)
            return nullptr;
        // A mirrored copy lies elsewhere than over its source.
        neighbours.Add(source, *result, !(mirror && *mirror));
        if (cut) {
            // A cut's rooms go: their copies are the rooms the project's walls and slabs named.
            if (!neighbours.LinkAllUnder(root) || !CNeighbourLinks::FindPlaced(root, *result))
                return nullptr;
            CRoomSchemesBase::MoveRooms(source, *result);
            if ((moved && !moved->GiveTo(*result)) || !CRoomLineage::Follow(source, *result))
                return nullptr;
        } else {
            // A room pasted back under its name is the room the walls, slabs and floors named; the
            // copies take the places of the rooms replaced before their own slabs are linked, so that
            // each finds the room that lay beyond the one it replaced.
            if (!CNeighbourLinks::FindPlaced(root, *result) || (kind == 1 && !replaced.TakePlaces(*result)))
                return nullptr;
            // The roofs, slabs and floors that do not fit where the copy stands go before it is linked.
            for (CNodeData* element : replaced.SidesNotBrought(*result)) {
                neighbours.Forget(*element);
                if (!element->DeleteNodeRows(true))
                    return nullptr;
            }
            if (!neighbours.Link())
                return nullptr;
        }
        if (mirror && *mirror)
            (*mirror)(mirrorMode, source, *result);
        // What is kept beside the tree (a storey's drawing) follows the copy, before a cut's source goes.
        CCopyFollower::Copied(source, *result, mirror && *mirror);
        if (const auto refusal = rooms.NewRefusal(*result)) {
            Tell(QStringLiteral("%1，未粘贴。").arg(refusal->Text()));
            return nullptr;
        }
        if (cut && !source.DeleteNodeRows(true))
            return nullptr;
        // A storey, or a folder of storeys, now stands over or under others, and a room or a folder
        // of rooms pasted into a storey stands over and under the storeys around it: their roofs and
        // 地面 follow, as the user says. A paste inside a larger road (批量复制) leaves the question to
        // that road.
        bool storeys = result->Type() == CStorey::TypeCode;
        if (result->Type() == CSubTree::TypeCode)
            result->Traverse(
                [&storeys](CNodeData* node) { return storeys = node->Type() == CStorey::TypeCode; });
        const bool rooms = result->Type() == CRoom::TypeCode || (result->Type() == CSubTree::TypeCode &&
                                                                 !CStoreyStack::RoomsOf(*result).isEmpty());
        const CNodeData* moved = storeys ? result : rooms && outermost ? result->GetStoreyNode() : nullptr;
        if (moved) {
            CStackMending mending(root, {moved});
            note.reset();
            if (!mending.AskAndMend())
                return nullptr;
        }
        edit.Commit();
        m_leftByName = neighbours.LeftByName();
        if (cut)
            Clear();
        note.reset();
    } catch (const Exception& failure) {
        if (!outermost)
            throw;
        Tell(QStringLiteral("%1，未粘贴，工程未作任何修改。").arg(failure.Message()));
        return nullptr;
    }
    replaced.TellReplaced();
    return result;
}

void CNodeClipboard::Paste(int kind)
{
    CTreeItem* target = SelectedItem();
    if (!target || m_nodeId == -1)
        return;
    CNodeData* source = Held();
    if (!source)
        return;
    if (target->Node() == source) {
        Tell(QStringLiteral("不可对同一对象进行'复制'、'粘贴'操作"));
        return;
    }
    const bool copy = m_mode == 0;
    CNodeData* result = PasteOnto(target, *source, kind, nullptr, 0, QStringLiteral("正在粘贴，请稍候..."));
    // A paste that did not happen left the tree as it was: the view stays, selection included.
    if (!result)
        return;
    if (CProjectTreeHostBase* host = CTreeView2DB::Current().Host())
        host->ReloadTreeView();
    CNodeTreeView* view = MainTreeView();
    if (result->TreeItem() && view)
        view->Select(result->TreeItem());
    // Pasted onto a node, the replacement has told the schemes its copies joined.
    QStringList notices{CCopiedNeighbours::Notice(m_leftByName)};
    if (copy && kind == 2)
        notices << CCopiesJoined::Notice({result});
    notices << CPeopleShare::AddedNotice(*result);
    notices.removeAll(QString());
    if (!notices.isEmpty())
        Tell(notices.join(QStringLiteral("\n\n")));
}

CNodeData* CNodeClipboard::PasteMirrored(CTreeItem* target, int kind, int mirrorMode,
                                         const MirrorFunction& mirror)
{
    if (!target || m_nodeId == -1)
        return nullptr;
    CNodeData* source = Held();
    if (!source)
        return nullptr;
    return PasteOnto(target, *source, kind, &mirror, mirrorMode, QString());
}
