// The apply of the batch room editor over the generated office building: 1,000 rooms of 12
// elements each, with rows ticked on the room page (the width, so that every lighting element takes
// the lighting power, and the winter inside-wall option) and on the outside wall, outside window,
// people, electric equipment and infiltration pages, so that every room and all but two of its
// elements are written. Prints the wall-clock and processor time of the apply; building the
// project is not timed. Option --rooms N.
#include "bench/CBenchProject.h"
#include "bulk/CBatchRoomApply.h"
#include "bulk/CBatchRoomInputs.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
void Tick(CBatchRoomInputs& inputs, int type, const char* control, const QString& text, int index = -1)
{
    SBatchRowInput& row = inputs.Row(type, QString::fromLatin1(control));
    row.Ticked = true;
    row.Text = text;
    row.Index = index;
}

void CollectRooms(CNodeData* node, QList<CNodeData*>& rooms)
{
    if (node->Type() == 3) {
        rooms << node;
        return;
    }
    for (int i = 0; i < node->ChildCount(); ++i)
        CollectRooms(node->Child(i), rooms);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int roomCount = CBenchProject::RoomsOption(argc, argv, 1000);

    CBenchProject project(3);
    project.BuildOfficeBuilding(roomCount);
    QList<CNodeData*> rooms;
    CollectRooms(project.BuildingItem()->Node(), rooms);

    CBatchRoomInputs inputs;
    Tick(inputs, 3, "ControlEdit153", QStringLiteral("4.5"));
    Tick(inputs, 3, "ComboBox37", QString(), 1);
    Tick(inputs, 4, "Edit_PeopleClassifyCoeffient", QStringLiteral("0.93"));
    Tick(inputs, 8, "ControlEdit37", QStringLiteral("0.8"));
    Tick(inputs, 9, "ControlEdit50", QStringLiteral("4.5"));
    Tick(inputs, 10, "ControlEdit54", QStringLiteral("1.6"));
    Tick(inputs, 27, "ControlEdit148", QStringLiteral("12"));

    QElapsedTimer clock;
    const double cpu = CBenchProject::CpuTimeMs();
    clock.start();
    int changed = 0;
    try {
        CBatchRoomApply apply(inputs);
        changed = apply.Apply(rooms);
    } catch (const Exception& error) {
        std::printf("FAILED: %s\n", error.Message().toUtf8().constData());
        return 1;
    }
    const qint64 wall = clock.elapsed();
    const double used = CBenchProject::CpuTimeMs() - cpu;
    std::printf("batch room apply: %d rooms of 12 elements, %d changed in %lld ms (processor %.0f ms)\n",
                static_cast<int>(rooms.size()), changed, static_cast<long long>(wall), used);
    return changed == static_cast<int>(rooms.size()) ? 0 : 1;
}
