#include "library/forms/TBaseMaterialForm.h"

#include "library/CHvacData.h"
#include "library/CTypedRecordValues.h"
#include "library/TDataModule2.h"
#include "library/forms/CMaterialTree.h"
#include "library/forms/MaterialTypes.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/CShownValue.h"
#include "widgets/ModalResult.h"
#include "widgets/CWholeNames.h"
#include "widgets/TBMPButton.h"
#include "widgets/TChangeNameForm.h"
#include "widgets/TControlEdit.h"
#include "widgets/TellRefusedEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <optional>

TBaseMaterialForm::TBaseMaterialForm(QWidget* owner) : TProgramDialog(owner, NoCancel)
{
    setObjectName(QStringLiteral("TBaseMaterialForm"));
    setWindowTitle(QStringLiteral("基础材料"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setIndentation(23);
    TreeView1->setMinimumSize(260, 320);
    // The material names whole: as wide as they are up to a bound, scrolling beyond it.
    CWholeNames::Attach(TreeView1, 360);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);

    auto makeButton = [this](const QString& name, const QString& caption, void (TBaseMaterialForm::*handler)()) {
        auto* button = new TBMPButton(caption, this);
        button->setObjectName(name);
        button->setMinimumWidth(90);
        connect(button, &TBMPButton::OnClick, this, handler);
        return button;
    };
    BMPButton3 = makeButton(QStringLiteral("BMPButton3"), QStringLiteral("新增材料分类"), &TBaseMaterialForm::BMPButton3Click);
    BMPButton1 = makeButton(QStringLiteral("BMPButton1"), QStringLiteral("新增材料"), &TBaseMaterialForm::BMPButton1Click);
    BMPButton5 = makeButton(QStringLiteral("BMPButton5"), QStringLiteral("保存"), &TBaseMaterialForm::BMPButton5Click);
    BMPButton6 = makeButton(QStringLiteral("BMPButton6"), QStringLiteral("取消"), &TBaseMaterialForm::BMPButton6Click);
    BMPButton2 = new TBMPButton(QStringLiteral("关闭"), this);
    BMPButton2->setObjectName(QStringLiteral("BMPButton2"));
    connect(BMPButton2, &TBMPButton::OnClick, this, &QDialog::reject);

    GroupBox1 = new QGroupBox(QStringLiteral("材料参数"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Panel1 = new QWidget(GroupBox1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto makeEdit = [this](const QString& name) {
        auto* edit = new TControlEdit(Panel1);
        edit->setObjectName(name);
        edit->SetControlMode(MFLOAT);
        return edit;
    };
    Edit2 = makeEdit(QStringLiteral("Edit2"));
    Edit3 = makeEdit(QStringLiteral("Edit3"));
    Edit4 = makeEdit(QStringLiteral("Edit4"));
    Edit5 = makeEdit(QStringLiteral("Edit5"));
    Label3 = new QLabel(QStringLiteral("导热系数(W/m.℃)："), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* values = new QGridLayout(Panel1);
    const std::pair<QLabel*, TControlEdit*> rows[] = {{new QLabel(QStringLiteral("材料层厚度(mm)："), Panel1), Edit2},
                                                      {Label3, Edit3},
                                                      {new QLabel(QStringLiteral("密度(kg/m^3)："), Panel1), Edit4},
                                                      {new QLabel(QStringLiteral("比热(kJ/kg.℃)："), Panel1), Edit5}};
    int row = 0;
    for (const auto& [label, edit] : rows) {
        values->addWidget(label, row, 0);
        values->addWidget(edit, row++, 1);
    }
    auto* store = new QHBoxLayout;
    store->addStretch();
    store->addWidget(BMPButton5);
    store->addWidget(BMPButton6);
    values->addLayout(store, row, 0, 1, 2);
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(Panel1);
    group->addStretch();

    QVBoxLayout* left = MaterialTypeColumn(this, ComboBox1, TreeView1);
    auto* adds = new QHBoxLayout;
    adds->addWidget(BMPButton3);
    adds->addWidget(BMPButton1);
    adds->addStretch();
    left->addLayout(adds);
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox1, 1);
    auto* close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(BMPButton2);
    right->addLayout(close);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    resize(640, 460);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* rename = PopupMenu1->addAction(QStringLiteral("更名"), this, &TBaseMaterialForm::ChangeNameClick);
    rename->setObjectName(QStringLiteral("ChangeName"));
    QAction* remove = PopupMenu1->addAction(QStringLiteral("删除"), this, &TBaseMaterialForm::DeleteNodeClick);
    remove->setObjectName(QStringLiteral("DeleteNode"));

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeView1Change(current); });
    connect(TreeView1, &QWidget::customContextMenuRequested, this, &TBaseMaterialForm::ShowPopup);
    UpdatePanels();
}

TBaseMaterialForm::~TBaseMaterialForm() = default;

bool TBaseMaterialForm::Guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const Exception& e) {
        CTool::Current().ShowMessageBox(QStringLiteral("基础材料"), e.Message(), 6, 1);
        return false;
    }
}

void TBaseMaterialForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_tree) {
        TDataModule2& materials = TDataModule2::Current();
        if (!Guarded([&] { materials.Connection(); }))
            return;
        m_tree = std::make_unique<CMaterialTree>(TreeView1, &materials.ADOQuery1);
        m_tree->OnDelete = [&materials](int image, int dataId) {
            if (image == CMaterialTree::ImageMaterial)
                materials.ExecMaterialQuery(CSQLStatement("delete  from Material where ID = ?", {dataId}));
        };
    }
    {
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    ComboBox1Change();
}

QTreeWidgetItem* TBaseMaterialForm::SelectedMaterial() const
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    return CMaterialTree::ImageOf(item) == CMaterialTree::ImageMaterial && !CMaterialTree::IsRoot(item) ? item : nullptr;
}

bool TBaseMaterialForm::StoreCurrentMaterial()
{
    if (!m_shown)
        return true;
    const auto boxes = ValueBoxes();
    // A material only looked at is not written; a box left as shown keeps the value read.
    if (std::all_of(boxes.begin(), boxes.end(), [](const auto& box) { return CShownValue::Unchanged(box.first).has_value(); })) {
        m_refused = false;
        return true;
    }
    // Only the values typed are written: one another running copy wrote into the row since it was
    // shown stays, told, or, typed here too, is asked about.
    const char* const columns[] = {"deta", "lamda", "pho", "cp"};
    const auto text = [](const QVariant& value) {
        return value.isNull() || !value.isValid() ? QString() : QString::number(value.toDouble(), 'g', 15);
    };
    CHvacData shown, onShow;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& [edit, caption] = boxes[i];
        const QString key = QString::fromLatin1(columns[i]);
        shown.Values.insert(key, text(CShownValue::Read(edit)));
        if (CShownValue::Unchanged(edit)) {
            onShow.Values.insert(key, shown.Values.value(key));
            continue;
        }
        bool ok = false;
        const double value = edit->text().trimmed().toDouble(&ok);
        if (!ok) {
            CTool::Current().ShowMessageBox(
                QStringLiteral("基础材料"),
                QStringLiteral("“%1”的内容“%2”不是有效的数字，材料没有保存，请改正后再继续。").arg(caption, edit->text()),
                6, 0);
            return false;
        }
        onShow.Values.insert(key, text(value));
    }
    const int id = CMaterialTree::DataOf(m_shown).dataId;
    const QString record = QStringLiteral("基础材料“%1”").arg(m_shown->text(0));
    TDataModule2& materials = TDataModule2::Current();
    if (!CTypedRecordValues::OthersLanded(materials.Connection().FileName(), record)) {
        m_refused = true;
        return false;
    }
    CHvacData stored;
    if (!Guarded([&] {
            materials.OpenMaterialQuery(CSQLStatement("select deta,lamda,pho,cp from Material where ID = ?", {id}));
            const CDbQuery& row = materials.ADOQuery1;
            for (const char* column : columns)
                stored.Values.insert(QString::fromLatin1(column),
                                     row.RecordCount() > 0 ? text(row.FieldByName(QString::fromLatin1(column))) : QString());
        })) {
        m_refused = true;
        return false;
    }
    CTypedRecordValues typed(shown, onShow, stored);
    typed.Settle(record, [&](const QString& key) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (key == QLatin1String(columns[i]))
                return boxes[i].second;
        return key;
    });
    const CHvacData toWrite = typed.ToWrite();
    QStringList sets;
    QVariantList values;
    for (auto it = toWrite.Values.cbegin(); it != toWrite.Values.cend(); ++it) {
        sets << it.key() + QStringLiteral("=?");
        values << (it.value().isEmpty() ? QVariant() : QVariant(it.value().toDouble()));
    }
    values.push_back(id);
    const bool written = sets.isEmpty() ||
                         TellRefusedEdit(QStringLiteral("基础材料"),
                                         QStringLiteral("材料“%1”的参数没有保存，框中仍是输入的值").arg(m_shown->text(0)), [&] {
                                             materials.ExecMaterialQuery(CSQLStatement(
                                                 QStringLiteral("update Material set %1 where ID = ?").arg(sets.join(QLatin1Char(','))),
                                                 values));
                                         });
    m_refused = !written;
    // What the boxes show is what the row holds now.
    if (written) {
        const CHvacData row = typed.Written();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const QString key = QString::fromLatin1(columns[i]);
            const QString value = row.Values.value(key);
            if (value != onShow.Values.value(key))
                boxes[i].first->setText(value);
            CShownValue::Remember(boxes[i].first, value.isEmpty() ? QVariant() : QVariant(value.toDouble()));
        }
    }
    return written;
}

std::vector<std::pair<TControlEdit*, QString>> TBaseMaterialForm::ValueBoxes() const
{
    return {{Edit2, QStringLiteral("材料层厚度(mm)")},
            {Edit3, Label3->text().chopped(1)},
            {Edit4, QStringLiteral("密度(kg/m^3)")},
            {Edit5, QStringLiteral("比热(kJ/kg.℃)")}};
}

void TBaseMaterialForm::done(int result)
{
    QStringList shown;
    if (m_refused && m_shown)
        for (const auto& [edit, caption] : ValueBoxes())
            if (!CShownValue::Unchanged(edit))
                shown << QStringLiteral("%1 %2").arg(caption, edit->text());
    if (!shown.isEmpty() &&
        CTool::Current().AskBeforeLoss(
            QStringLiteral("修改未保存"),
            QStringLiteral("材料“%1”的参数没有写入材料库，框中仍是这些输入：\n%2\n\n关闭窗口将放弃它们。要放弃吗？选“返回修改”可回到窗口再按“保存”。")
                .arg(m_shown->text(0), shown.join(QLatin1Char('\n'))),
            0, QStringLiteral("放弃修改"), QStringLiteral("返回修改")) != 6)
        return;
    TProgramDialog::done(result);
}

void TBaseMaterialForm::ComboBox1Change()
{
    if (!m_tree)
        return;
    if (!StoreCurrentMaterial()) {
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(m_type);
        return;
    }
    m_type = ComboBox1->currentIndex();
    m_shown = nullptr;
    {
        const QSignalBlocker blocker(TreeView1);
        Guarded([&] { m_tree->LoadTree(m_type); });
    }
    ApplyMaterialType(m_type, Edit2, Edit4, Edit5, Label3);
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    UpdatePanels();
}

void TBaseMaterialForm::TreeView1Change(QTreeWidgetItem* current)
{
    if (current != m_shown && !StoreCurrentMaterial()) {
        // The boxes still belong to the material being left: it stays selected.
        const QSignalBlocker blocker(TreeView1);
        TreeView1->setCurrentItem(m_shown);
        return;
    }
    m_shown = nullptr;
    if (QTreeWidgetItem* material = SelectedMaterial()) {
        Guarded([&] {
            TDataModule2& materials = TDataModule2::Current();
            materials.OpenMaterialQuery(
                CSQLStatement("select * from Material where ID = ?", {CMaterialTree::DataOf(material).dataId}));
            const CDbQuery& row = materials.ADOQuery1;
            const bool found = row.RecordCount() > 0;
            const char* columns[] = {"deta", "lamda", "pho", "cp"};
            TControlEdit* edits[] = {Edit2, Edit3, Edit4, Edit5};
            for (int i = 0; i < 4; ++i) {
                const QVariant read = found ? row.FieldByName(QString::fromLatin1(columns[i])) : QVariant();
                // A value the material lacks stays an empty box, never 0.
                edits[i]->setText(read.isNull() ? QString() : QString::number(read.toDouble(), 'g', 15));
                CShownValue::Remember(edits[i], read);
            }
        });
        m_shown = material;
        m_restore = {Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()};
    }
    UpdatePanels();
}

void TBaseMaterialForm::UpdatePanels()
{
    const bool material = SelectedMaterial() != nullptr;
    Panel1->setVisible(material);
    BMPButton1->setVisible(!material);
    BMPButton3->setVisible(!material);
}

void TBaseMaterialForm::BMPButton5Click()
{
    StoreCurrentMaterial();
}

void TBaseMaterialForm::BMPButton6Click()
{
    if (!m_shown || m_restore.size() != 4)
        return;
    m_refused = false;
    Edit2->setText(m_restore[0]);
    Edit3->setText(m_restore[1]);
    Edit4->setText(m_restore[2]);
    Edit5->setText(m_restore[3]);
}

void TBaseMaterialForm::BMPButton3Click()
{
    if (!m_tree || SelectedMaterial())
        return;
    QString name;
    if (CTool::Current().Input(QStringLiteral("名称  "), name, 0, QStringLiteral("新增材料分类  ")) != 6 || name.isEmpty())
        return;
    Guarded([&] {
        QTreeWidgetItem* item =
            m_tree->AddNode(name, CMaterialTree::ImageCategory, -1, TreeView1->currentItem(), -1, true);
        TreeView1->setCurrentItem(item);
    });
}

void TBaseMaterialForm::BMPButton1Click()
{
    if (!m_tree || SelectedMaterial())
        return;
    QString name;
    if (CTool::Current().Input(QStringLiteral("名称  "), name, 0, QStringLiteral("新增材料  ")) != 6 || name.isEmpty())
        return;
    QTreeWidgetItem* item = nullptr;
    Guarded([&] {
        // The material row and its tree row go together or not at all.
        TDataModule2& materials = TDataModule2::Current();
        CSavepoint savepoint(materials.ADOConnection1.Name());
        materials.ExecMaterialQuery(CSQLStatement(
            "insert into Material (Name,deta,lamda,pho,cp,Explain,BMP) Values(?,0,0,0,0,' ',' ')", {name}));
        materials.OpenMaterialQuery(CSQLStatement("select max(ID) from Material"));
        const int id = materials.ADOQuery1.Field(0).toInt();
        item = m_tree->AddNode(name, CMaterialTree::ImageMaterial, id, TreeView1->currentItem(), -1, true);
        try {
            savepoint.Commit();
        } catch (...) {
            delete item;
            item = nullptr;
            throw;
        }
    });
    if (item)
        TreeView1->setCurrentItem(item);
}

void TBaseMaterialForm::ShowPopup(const QPoint& position)
{
    QTreeWidgetItem* item = TreeView1->itemAt(position);
    if (!item)
        return;
    TreeView1->setCurrentItem(item);
    if (TreeView1->currentItem() != item)
        return; // the material left could not be stored
    const QRect rect = TreeView1->visualItemRect(item);
    PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(rect.bottomLeft()));
}

void TBaseMaterialForm::ChangeNameClick()
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!m_tree || !item || item == m_tree->Root())
        return;
    TChangeNameForm dialog(this);
    dialog.NewName->setText(item->text(0));
    if (dialog.exec() == mrOk)
        Guarded([&] { m_tree->RenameNode(item, dialog.NewName->text()); });
}

void TBaseMaterialForm::DeleteNodeClick()
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!m_tree || !item || item == m_tree->Root())
        return;
    if (CTool::Current().AskBeforeLoss(
            QStringLiteral("删除"),
            QStringLiteral("删除节点“%1”,该节点以及该节点下的材料信息\n将一并删除,是否继续?")
                .arg(item->text(0)),
            0, QStringLiteral("是"), QStringLiteral("否")) != 6)
        return;
    QTreeWidgetItem* shown = m_shown;
    m_shown = nullptr; // the material goes with the node: nothing of it is stored
    if (!Guarded([&] { m_tree->DeleteNode(item); }))
        m_shown = shown;
    UpdatePanels();
}
