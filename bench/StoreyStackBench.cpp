// What every storey road and the run's check read before they ask or warn: the stack of the
// generated office building, read from the whole project as a road reads it after its edit, each
// room's contradictions and each storey's notes made as the run makes them, and the storey question
// of the top storey; then the same with every room traced, its outline looked up as the drawing's
// source looks it up, by a scan of the drawing's rooms; beside each, a detailed cooling run (design
// type 3) of the building as typed and as traced, which the check comes before. Prints the
// wall-clock and processor time of each and the outlines looked up; building the project is not
// timed. By default 500 rooms (20 a storey), 2,000 (on two storeys, also with the top one half as
// large: a podium, whose rooms the areas cover in part) and 2,560 (on ten); option --rooms N (20 a
// storey) for one size.
#include "bench/CBenchProject.h"
#include "calc/CCalculateHostBase.h"
#include "model/CAdjacentRoomLink.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CRoomOutlines.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CStoreyStack.h"
#include "model/CTreeItem.h"
#include "upgrade/CRoomBeyond.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>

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

// The program above the calculation: no scheme, storeys at 0 m.
class QuietHost : public CCalculateHostBase
{
public:
    bool IsSchemeMode() const override { return false; }
    bool SchemeContainsId(int) const override { return false; }
    double GetElevation(const CNodeData&) const override { return 0; }
    void AddMessage(const QString&) override {}
    void AddOutputLine(int, const QString&) override {}
};

void Measure(CNodeData& root, const CNodeData* top, const char* what)
{
    QElapsedTimer clock;
    double cpu = CBenchProject::CpuTimeMs();
    clock.start();
    const CStoreyStack stack(root, CAdjacentRoomLink::ProjectRooms());
    int contradicting = 0, rooms = 0, notes = 0;
    // As the run asks: each room's contradictions and its storey's notes.
    QSet<const CNodeData*> noted;
    root.Traverse([&](CNodeData* node) {
        if (node->Type() == CRoom::TypeCode) {
            ++rooms;
            contradicting += stack.Contradictions(*node).isEmpty() ? 0 : 1;
            const CNodeData* storey = node->GetStoreyNode();
            const int count = static_cast<int>(stack.StoreyNotes(*storey).size());
            if (!noted.contains(storey)) {
                noted.insert(storey);
                notes += count;
            }
        }
        return false;
    });
    std::printf("  %s: %d rooms read and checked in %lld ms (processor %.0f ms), %d contradicting, %d storey notes\n",
                what, rooms, static_cast<long long>(clock.elapsed()), CBenchProject::CpuTimeMs() - cpu,
                contradicting, notes);
    cpu = CBenchProject::CpuTimeMs();
    clock.restart();
    const CStackMending mending(root, {top});
    std::printf("  %s: storey question of the top storey made in %lld ms (processor %.0f ms), %s\n", what,
                static_cast<long long>(clock.elapsed()), CBenchProject::CpuTimeMs() - cpu,
                mending.IsEmpty() ? "nothing to ask" : "asks");
}

void MeasureRun(const CBenchProject& project, const char* what)
{
    const CBenchProject::SRun run = project.Run();
    std::printf("  %s: design type 3 run of %d rooms in %lld ms (processor %.0f ms), result %d\n", what,
                run.Calculated, static_cast<long long>(run.Ms), run.CpuMs, run.Kind);
}

// podium: the top storey keeps the first half of its rooms, so that the storey under it is covered
// in part and every room of it is looked at by area.
void MeasureBuilding(int roomCount, int perStorey, bool podium = false)
{
    CBenchProject project(3);
    project.BuildOfficeBuilding(roomCount, perStorey);
    QuietHost host;
    CNodeData& root = *project.ProjectItem()->Node();
    CNodeData* top = nullptr;
    root.Traverse([&top](CNodeData* node) {
        if (node->Type() == CStorey::TypeCode)
            top = node;
        return false;
    });
    if (podium)
        for (int i = top->ChildCount() - 1, half = top->ChildCount() / 2; i >= half; --i)
            if (!top->Child(i)->DeleteNodeRows(true))
                return;
    std::printf("%d rooms, %d a storey%s:\n", static_cast<int>(CStoreyStack::RoomsOf(root).size()), perStorey,
                podium ? ", the top one half as large (a podium under it)" : "");

    Measure(root, top, "rooms by area");
    MeasureRun(project, "rooms by area");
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
            outline.Perimeter = 18;
            outline.Corners = 4;
            outline.Edges = {{5, 180}, {4, 270}, {5, 0}, {4, 90}};
            outlines.Rooms.emplace_back(rooms[i]->GetElementId(), outline);
        }
        return false;
    });
    Measure(root, top, "traced rooms");
    std::printf("  traced rooms: %ld outlines looked up among %d rooms\n", outlines.Lookups,
                static_cast<int>(outlines.Rooms.size()));
    outlines.Lookups = 0;
    MeasureRun(project, "traced rooms");
    std::printf("  traced rooms: the run looked up %ld outlines\n", outlines.Lookups);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const int roomCount = CBenchProject::RoomsOption(argc, argv, 0);
    if (roomCount > 0) {
        MeasureBuilding(roomCount, CBenchProject::RoomsPerStorey);
        return 0;
    }
    MeasureBuilding(500, CBenchProject::RoomsPerStorey);
    MeasureBuilding(2000, 1000);
    MeasureBuilding(2000, 1000, true);
    MeasureBuilding(2560, 256);
    return 0;
}
