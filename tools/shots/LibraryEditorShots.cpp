#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "library/CMatInOut.h"
#include "library/LibrarySchema.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "library/forms/TMetrailTree.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CTool.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTreeWidget>

namespace {
// The editor tree of the kind with the first category of the project library open, else the
// system library's.
std::unique_ptr<QWidget> EditorTree(TVoro_Main& window, const QString& kindWord, bool flat)
{
    auto tree = std::make_unique<TMetrailTree>(&window);
    tree->setWindowFlags(Qt::Window);
    tree->FlatLibrary = flat;
    tree->LoadTree(&TDM_SysParam::Current().ADOConnection2, &TDM_Project::Current().ProjectCon, kindWord);
    QTreeWidgetItem* root = tree->RootItem(1)->childCount() ? tree->RootItem(1) : tree->RootItem(0);
    root->setExpanded(true);
    if (QTreeWidgetItem* first = root->child(0)) {
        first->setExpanded(true);
        tree->TreeView1->setCurrentItem(first->childCount() ? first->child(0) : first);
    }
    return tree;
}
} // namespace

void AddLibraryEditorFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TMetrailTree"), [](TVoro_Main& window) {
                         return EditorTree(window, QStringLiteral("OutsideWall"), false);
                     }});
    shots.push_back({QStringLiteral("TMetrailTree-roomuse"), [](TVoro_Main& window) {
                         return EditorTree(window, QStringLiteral("RoomOccupation"), true);
                     }});
    shots.push_back({QStringLiteral("TExportMaterials"), [](TVoro_Main& window) {
                         auto dialog = std::make_unique<TExportMaterials>(&window);
                         dialog->SetLibraryKind(0);
                         return std::unique_ptr<QWidget>(std::move(dialog));
                     }});
    // The import dialog on a file of the system library's outside walls written for the shot (the
    // export dialog would end with its notice), with the project of the shots open.
    shots.push_back({QStringLiteral("TGuideMaterials"), [](TVoro_Main& window) {
                         CDbQuery walls(TDM_SysParam::Current().ADOConnection2);
                         OpenQueryGuarded(walls, CSQLStatement("select * from OutsideWall_Lib"));
                         CMatInOut exporter;
                         exporter.Init(QStringLiteral("系统数据"), LibIndexOfKind(0), walls.RecordCount());
                         const QString path = QDir::temp().filePath(QStringLiteral("didivov_shot_walls.wq"));
                         QString error;
                         exporter.WriteFile(path, walls, QByteArray(walls.RecordCount(), 1),
                                            QStringLiteral("OutsideWall_Lib"), error);
                         auto dialog = std::make_unique<TGuideMaterials>(&window);
                         dialog->SetLibraryKind(0);
                         dialog->LoadFile(path);
                         QFile::remove(path);
                         if (dialog->CheckListBox1->count() > 1)
                             dialog->CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
                         return std::unique_ptr<QWidget>(std::move(dialog));
                     }});
    // The same file with the first wall's name Latin letters in UTF-8, as another program may
    // have written it: the dialog shows the note naming it.
    shots.push_back({QStringLiteral("TGuideMaterials-note"), [](TVoro_Main& window) {
                         CDbQuery walls(TDM_SysParam::Current().ADOConnection2);
                         OpenQueryGuarded(walls, CSQLStatement("select * from OutsideWall_Lib"));
                         walls.First();
                         const QString first = walls.AsString(QStringLiteral("Name"));
                         CMatInOut exporter;
                         exporter.KeySource = [] { return 77; };
                         exporter.Init(QStringLiteral("系统数据"), LibIndexOfKind(0), walls.RecordCount());
                         const QString path = QDir::temp().filePath(QStringLiteral("didivov_shot_latin.wq"));
                         QString error;
                         exporter.WriteFile(path, walls, QByteArray(walls.RecordCount(), 1),
                                            QStringLiteral("OutsideWall_Lib"), error);
                         const auto masked = [](const QByteArray& text) {
                             QByteArray bytes;
                             for (const qint32 value : {static_cast<qint32>(text.size()), qint32(77)})
                                 for (int shift = 0; shift < 32; shift += 8)
                                     bytes.append(static_cast<char>((value >> shift) & 0xff));
                             for (const char c : text)
                                 bytes.append(static_cast<char>(c ^ 77));
                             return bytes;
                         };
                         QFile file(path);
                         QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                         file.close();
                         bytes.replace(masked(CGbkCodec::ToGbk(first)), masked(QStringLiteral("FUZZCafé").toUtf8()));
                         if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                             file.write(bytes);
                         file.close();
                         auto dialog = std::make_unique<TGuideMaterials>(&window);
                         dialog->SetLibraryKind(0);
                         dialog->LoadFile(path);
                         QFile::remove(path);
                         return std::unique_ptr<QWidget>(std::move(dialog));
                     }});
}
