// What every storey road and the run's check read before they ask or warn: the stack of the
// generated office building (20 rooms a storey, 500 by default), read from the whole project as a
// road reads it after its edit, each room's contradictions named as the run names them, and the
// storey question of the top storey made; then the same with every room traced, its outline looked up
// as the drawing's source looks it up, by a scan of the drawing's rooms. Prints the wall-clock and
// processor time of each and the outlines looked up; building the project is not timed. Option
// --rooms N.
#include "bench/CBenchProject.h"
#include "model/CAdjacentRoomLink.h"
#include "model/CNodeData.h"
#include "model/CRoomOutlines.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CStoreyStack.h"
#include "model/CTreeItem.h"
#include "upgrade/CRoomBeyond.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
// Each room a 5 x 4 m rectangle, the storey's rooms side by side, the storeys one over another; a
// look-up scans them all, as the drawing's source scans its traced rooms.
struct SScannedOutlines : CRoomOutlines
{
    std::vector<std::pair<int, SOutline>> Rooms;
    mutable long Lookups = 0;
    std::optional<SOutline> Find(int roomId) const override
    {
        ++Lookups;
        for (const auto& [id, outline] : Rooms)
            if (id == roomId)
                return outline;
        return std::nullopt;
    }
};

void Measure(CNodeData& root, const CNodeData* top, const char* what)
{
    QElapsedTimer clock;
    double cpu = CBenchProject::CpuTimeMs();
    clock.start();
    const CStoreyStack stack(root, CAdjacentRoomLink::ProjectRooms());
    int contradicting = 0, rooms = 0;
    root.Traverse([&](CNodeData* node) {
        if (node->Type() == 3) {
            ++rooms;
            contradicting += stack.Contradictions(*node).isEmpty() ? 0 : 1;
        }
        return false;
    });
    std::printf("%s: %d rooms read and checked in %lld ms (processor %.0f ms), %d contradicting\n", what, rooms,
                static_cast<long long>(clock.elapsed()), CBenchProject::CpuTimeMs() - cpu, contradicting);
    cpu = CBenchProject::CpuTimeMs();
    clock.restart();
    const CStackMending mending(root, {top});
    std::printf("%s: storey question of the top storey made in %lld ms (processor %.0f ms), %s\n", what,
                static_cast<long long>(clock.elapsed()), CBenchProject::CpuTimeMs() - cpu,
                mending.IsEmpty() ? "nothing to ask" : "asks");
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const int roomCount = CBenchProject::RoomsOption(argc, argv, 500);

    CBenchProject project(3);
    project.BuildOfficeBuilding(roomCount);
    CNodeData& root = *project.ProjectItem()->Node();
    const CNodeData* top = nullptr;
    root.Traverse([&top](CNodeData* node) {
        if (node->Type() == CStorey::TypeCode)
            top = node;
        return false;
    });

    Measure(root, top, "rooms by area");
    SScannedOutlines outlines;
    root.Traverse([&outlines](CNodeData* storey) {
        if (storey->Type() != CStorey::TypeCode)
            return false;
        const QList<const CNodeData*> rooms = CStoreyStack::RoomsOf(*storey);
        for (int i = 0; i < rooms.size(); ++i) {
            CRoomOutlines::SOutline outline;
            outline.Area = CBenchProject::RoomArea;
            const double x = 5.0 * i;
            outline.Plan = {{x, 0}, {x + 5, 0}, {x + 5, 4}, {x, 4}};
            outlines.Rooms.emplace_back(rooms[i]->GetElementId(), outline);
        }
        return false;
    });
    Measure(root, top, "traced rooms");
    std::printf("traced rooms: %ld outlines looked up among %d rooms\n", outlines.Lookups,
                static_cast<int>(outlines.Rooms.size()));
    return 0;
}
