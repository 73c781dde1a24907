// The batch delete over the generated office building: 500 of its 1,000 rooms (every other one,
// so that every storey loses rooms between rooms it keeps) ticked in the dialog's tree and deleted
// with their 12 elements each. Prints the wall-clock and processor time of the walk and the
// delete; building the project and filling the tree are not timed. Fails when a room is left
// that should have gone or the siblings left are not numbered 0, 1, 2, ... Option --rooms N.
#include "bench/CBenchProject.h"
#include "bulk/TBatchDelete.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "model/CTreeItem.h"
#include "widgets/CBulkTree.h"
#include "widgets/TCheckTreeView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
constexpr int kRoomType = 3;

bool NumberedInOrder(const CNodeData* node)
{
    for (int i = 0; i < node->ChildCount(); ++i)
        if (node->Child(i)->Index() != i || !NumberedInOrder(node->Child(i)))
            return false;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int roomCount = CBenchProject::RoomsOption(argc, argv, 1000);

    CBenchProject project(3);
    project.BuildOfficeBuilding(roomCount);
    TBatchDelete form;
    form.FormShow();
    int ticked = 0;
    for (QTreeWidgetItem* item : CBulkTree::Items(*form.CheckTreeView2)) {
        const CNodeData* node = CBulkTree::NodeOf(item);
        if (node && node->Type() == kRoomType && node->Index() % 2 == 0) {
            form.CheckTreeView2->SetCheck(item, false);
            ++ticked;
        }
    }

    QElapsedTimer clock;
    const double cpu = CBenchProject::CpuTimeMs();
    clock.start();
    int deleted = 0;
    try {
        CNodeDeletion deletion(CBulkTree::TickedNodes(*form.CheckTreeView2, kRoomType));
        const int count = deletion.Count();
        deleted = deletion.Run() ? count : -1;
    } catch (const Exception& error) {
        std::printf("FAILED: %s\n", error.Message().toUtf8().constData());
        return 1;
    }
    const qint64 wall = clock.elapsed();
    const double used = CBenchProject::CpuTimeMs() - cpu;
    CNodeData* building = project.BuildingItem()->Node();
    std::printf("batch delete: %d of %d rooms of 12 elements ticked, %d deleted in %lld ms (processor %.0f ms)\n",
                ticked, roomCount, deleted, static_cast<long long>(wall), used);
    const bool numbered = NumberedInOrder(building);
    if (!numbered)
        std::printf("FAILED: siblings not numbered 0..n-1\n");
    return deleted == ticked && numbered ? 0 : 1;
}
