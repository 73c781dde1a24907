// A page switch between two rooms of a 500-room project: the commit of the room shown (its page's
// values into the element and the element's row, in one transaction) and the showing of the other
// room (its page filled from its element), as a selection change in the tree does: 200 switches with
// both rooms' elements in memory, then 200 reading the room's row anew each time. Prints the median,
// mean and longest switch in ms and the processor time, and the first showing (the page made);
// setting the project up is not timed.
#include "bench/CBenchProject.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "pages/CPageCycle.h"
#include "pages/CreateEditForm.h"
#include "pages/TElementParamEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {
constexpr int kRooms = 500;
constexpr int kSwitches = 200;

// The first room of a storey of the building.
CTreeItem* FirstRoom(CTreeItem* building, int storey)
{
    CTreeItem* level = building ? building->Item(storey) : nullptr;
    return level ? level->Item(0) : nullptr;
}

double Ms(qint64 ns)
{
    return static_cast<double>(ns) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CBenchProject project(3);
    project.BuildOfficeBuilding(kRooms);
    CTreeItem* rooms[2] = {FirstRoom(project.BuildingItem(), 0),
                           FirstRoom(project.BuildingItem(), kRooms / CBenchProject::RoomsPerStorey - 1)};
    if (!rooms[0] || !rooms[1]) {
        std::fprintf(stderr, "bench_page_switch: the rooms were not built\n");
        return 1;
    }
    QWidget host;
    host.resize(1000, 700);
    host.show();
    CPageCycle cycle(&host, &CreateEditForm);

    QElapsedTimer clock;
    clock.start();
    TElementParamEdit* page = cycle.ShowElementEditor(rooms[0]);
    QApplication::processEvents(); // its first layout and painting
    const double first = Ms(clock.nsecsElapsed());
    if (!page) {
        std::fprintf(stderr, "bench_page_switch: no page for a room\n");
        return 1;
    }

    bool committed = true;
    // Each series switches back and forth; the second reads the shown room's row anew every time,
    // as the first visit of a room after opening the project does.
    for (const bool fresh : {false, true}) {
        std::vector<double> switches;
        const double cpu = CBenchProject::CpuTimeMs();
        for (int i = 1; i <= kSwitches; ++i) {
            CTreeItem* next = rooms[i % 2];
            if (fresh)
                next->Node()->ReleaseElements(false, true);
            clock.restart();
            committed = cycle.CommitCurrentEditor() && committed;
            cycle.ShowElementEditor(next);
            QApplication::processEvents();
            switches.push_back(Ms(clock.nsecsElapsed()));
        }
        const double used = (CBenchProject::CpuTimeMs() - cpu) / kSwitches;
        std::vector<double> sorted = switches;
        std::sort(sorted.begin(), sorted.end());
        const double mean = std::accumulate(switches.begin(), switches.end(), 0.0) / kSwitches;
        const auto longest = std::max_element(switches.begin(), switches.end());
        std::printf("%s: %d switches (commit + show): median %.2f ms, mean %.2f ms, longest %.2f ms (switch %d), "
                    "processor %.2f ms each\n",
                    fresh ? "room read anew" : "room in memory", kSwitches, sorted[sorted.size() / 2], mean, *longest,
                    static_cast<int>(longest - switches.begin()) + 1, used);
    }
    std::printf("page %s, %d rooms, first showing (page made, laid out and painted) %.1f ms%s\n", page->metaObject()->className(),
                project.RoomCount(), first, committed ? "" : "; a commit FAILED");
    return committed ? 0 : 1;
}
