/*
 * Sets the construction of several element kinds in many rooms at once. The tree gives the rooms,
 * the list rows stand for the kinds, and the chooser opened on the selected row supplies a
 * material, which MaterialChanged keeps in m_items. Choosing changes only m_items and the row's
 * text; FlatButton2Click calls Apply, which goes through the ticked rooms and rows and commits
 * once at the end. The dialog then closes with mrOk and the total in m_changed, or with mrCancel
 * when an exception passes through.
 */
#include "bulk/TStructure_ReworkForm.h"

#include "bulk/CBulkDialogFrame.h"
#include "bulk/CConstructionReplace.h"
#include "bulk/TConstructionRows.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/NameTables.h"
#include "pages/TEleMaterialEdit.h"
#include "widgets/CBulkTree.h"
#include "widgets/CWholeNames.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// The kinds in the order of the list: walls and slabs first, then the transparent parts.
constexpr int kRowTypes[TStructure_ReworkForm::RowCount] = {29, 9, 13, 16, 21, 17, 23, 10, 11,
                                                             12, 20, 14, 15, 18, 22, 24, 19};
} // namespace

TStructure_ReworkForm::TStructure_ReworkForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("Structure_ReworkForm"));
    setWindowTitle(QStringLiteral("围护结构材料批量设置"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("宋体"), 9));
    resize(815, 571);

    // The row number is the shared key: entry n of kRowTypes fills m_items[n] and, further down,
    // row n of ListView1, so all three must keep one order.
    for (int type : kRowTypes) {
        CElementMaterialItem item;
        item.Caption = ElementTypeName(type) + QStringLiteral("结构名称");
        item.Table = ElementTableName(type);
        item.Type = type;
        m_items.push_back(item);
    }

    CheckTreeView1 = new TCheckTreeView(this);
    CWholeNames::Attach(CheckTreeView1);
    CheckTreeView1->setObjectName(QStringLiteral("CheckTreeView1"));
    CheckTreeView1->ApplyToParent = true;
    CheckTreeView1->ApplyToChild = true;
    CheckTreeView1->setHeaderHidden(true);

    ListView1 = new TConstructionRows(QStringLiteral("建筑元素"), QStringLiteral("材料"), this);
    ListView1->setColumnWidth(0, 260);
    ListView1->setMinimumWidth(524);
    for (const CElementMaterialItem& item : m_items)
        ListView1->AddRow(item.Caption, QString());
    ListView1->OnSelectItem = [this](int row) { ListView1SelectItem(row); };
    Panel1 = ListView1->Panel1;
    EleMaterialEdit1 = ListView1->EleMaterialEdit1;
    EleMaterialEdit1->OnMaterialChange = [this](int id, const QString& category, const QString& name) {
        MaterialChanged(id, category, name);
    };

    const SOkCancelRow buttons = MakeOkCancelRow(this, {.OkName = QStringLiteral("FlatButton2"),
                                                        .CancelName = QStringLiteral("BMPButton1"),
                                                        .OkDefault = false,
                                                        .CancelResult = mrCancel});
    FlatButton2 = buttons.Ok;
    FlatButton2->SetText(QStringLiteral(" 修改"));
    BMPButton1 = buttons.Cancel;
    connect(FlatButton2, &TBMPButton::OnClick, this, &TStructure_ReworkForm::FlatButton2Click);

    auto* lists = new QHBoxLayout;
    lists->addWidget(CheckTreeView1, 1);
    lists->addWidget(ListView1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons.Row);
}

void TStructure_ReworkForm::showEvent(QShowEvent* event)
{
    // Not again when the window comes back from being minimised: what was ticked and chosen stays.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TStructure_ReworkForm::FormShow()
{
    // Only the room tree is filled again here; materials chosen earlier stay in m_items and in the
    // list rows.
    CBulkDialogFrame::FillUnticked(*CheckTreeView1, CRoom::TypeCode);
}

void TStructure_ReworkForm::ListView1SelectItem(int row)
{
    ListView1->HideChooser();
    // Anything outside 0 to RowCount - 1 becomes -1, the state in which MaterialChanged drops what
    // it is told. The row is stored before ShowChooser runs, so a choice made there lands in the
    // right item.
    m_selectedRow = row >= 0 && row < RowCount ? row : -1;
    if (m_selectedRow < 0)
        return;
    const CElementMaterialItem& item = Item(m_selectedRow);
    ListView1->ShowChooser(m_selectedRow, item.Table, item.MaterialId);
}

void TStructure_ReworkForm::MaterialChanged(int id, const QString& category, const QString& name)
{
    if (m_selectedRow < 0)
        return;
    CElementMaterialItem& item = m_items[static_cast<size_t>(m_selectedRow)];
    item.MaterialId = id;
    item.Category = category;
    item.Name = name;
    // A category A and a name B show as "A-B". The joined text is for display; Apply takes the id
    // and the name from the item.
    ListView1->SetConstruction(m_selectedRow, category + QLatin1Char('-') + name);
}

void TStructure_ReworkForm::BMPButton1Click()
{
    done(mrCancel);
}

void TStructure_ReworkForm::FlatButton2Click()
{
    try {
        // m_changed gets a new value only when Apply has come through its Commit.
        m_changed = Apply();
    } catch (...) {
        // Rolled back; the error reaches the program's exception display.
        done(mrCancel);
        throw;
    }
    done(mrOk);
}

int TStructure_ReworkForm::Apply()
{
    CConstructionReplace replace;
    int changed = 0;
    // A row takes part when it is ticked and has a material; a ticked row whose MaterialId is -1
    // is passed over. Two ticked rooms and three such rows make six SetInRoom calls, whose results
    // are added up.
    for (CNodeData* room : CBulkTree::TickedNodes(*CheckTreeView1, CRoom::TypeCode))
        for (int row = 0; row < RowCount; ++row)
            if (ListView1->IsTicked(row) && Item(row).MaterialId != -1)
                changed += replace.SetInRoom(*room, Item(row).Type, Item(row).MaterialId, Item(row).Name);
    // The one commit comes after the last room: an exception before it leaves Apply early, so the
    // rooms already handled are not committed on their own.
    replace.Commit();
    return changed;
}
