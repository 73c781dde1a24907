/*
 * Edits the material layers of one construction, the Material_detail rows with its StructID and
 * Type, from the inside surface to the outside one. m_layers mirrors those rows in ItemIndex order
 * and shares its indexes with ListBox1. The boxes hold either the shown layer or a base material
 * picked in the tree; m_shownLayerId, m_boxesEdited and m_boxesFromTree tell which it is and
 * whether it must be written. Edits pass through Change, which brings the record's computed values
 * along in the same step, and handlers alter a copy of the layers that replaces m_layers only
 * after Change succeeds. Source or SourceConnection has to be set before LoadLayers, as
 * Connection() looks at them on each call.
 */
#include "library/forms/TBaseEdit.h"

#include "library/CConstructionLayers.h"
#include "library/CTypedRecordValues.h"
#include "library/CWallParameters.h"
#include "library/TDataModule2.h"
#include "library/forms/CMaterialTree.h"
#include "library/forms/MaterialTypes.h"
#include "model/CFieldRanges.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/CContentWidth.h"
#include "widgets/CWholeNames.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
// The widths the list of layers keeps for their names.
constexpr int kLeastListWidth = 220;
constexpr int kMostListWidth = 560;
// The widest the materials' tree makes itself for their names.
constexpr int kMaterialTreeWidth = 360;

QString LayerText(const CItemData& layer)
{
    return QStringLiteral("%1[%2]").arg(layer.Name, MaterialTypeCaptions().value(layer.ComType));
}

// Layers of type 1 first and of type 2 last, the others keeping their order.
void OrderByType(std::vector<CItemData>& layers)
{
    // Two stable passes: types 3,2,0,1 become 1,3,2,0 after the first and 1,3,0,2 after the
    // second.
    std::stable_partition(layers.begin(), layers.end(), [](const CItemData& l) { return l.ComType == 1; });
    std::stable_partition(layers.begin(), layers.end(), [](const CItemData& l) { return l.ComType != 2; });
}

// A null gives an empty box, which stays distinct from a stored 0. Fifteen digits show 0.1 as
// "0.1" without binary noise, and equal numbers give equal texts, which the comparisons through
// LayerBag depend on.
QString NumberText(const QVariant& value)
{
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
}

void ShowError(const QString& message)
{
    CTool::Current().ShowMessageBox(QStringLiteral("材料编辑"), message, 6, 1);
}
} // namespace

// Builds and wires the widgets but reads no layers; LoadLayers does that. The signals are
// connected after the widgets are filled and laid out, so no handler runs while members are still
// being created.
TBaseEdit::TBaseEdit(QWidget* owner, int kindCode, const QString& constructionName, int constructionId)
    : TProgramDialog(owner, NoCancel), m_kindCode(kindCode), m_constructionName(constructionName), m_constructionId(constructionId)
{
    setObjectName(QStringLiteral("TBaseEdit"));
    setWindowTitle(QStringLiteral("材料编辑"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumWidth(kLeastListWidth);
    // A name wider than the list scrolls rather than lose its end.
    ListBox1->setTextElideMode(Qt::ElideNone);
    auto* inside = new QLabel(QStringLiteral("内"), this);
    auto* outside = new QLabel(QStringLiteral("外"), this);
    for (QLabel* label : {inside, outside})
        label->setStyleSheet(QStringLiteral("color: blue"));

    // Each handler is a member without arguments, so one helper can create, name and connect the
    // five buttons.
    auto makeButton = [this](const QString& name, const QString& caption, void (TBaseEdit::*handler)()) {
        auto* button = new TBMPButton(caption, this);
        button->setObjectName(name);
        connect(button, &TBMPButton::OnClick, this, handler);
        return button;
    };
    BMPButton2 = makeButton(QStringLiteral("BMPButton2"), QStringLiteral("<<"), &TBaseEdit::BMPButton2Click);
    BMPButton3 = makeButton(QStringLiteral("BMPButton3"), QStringLiteral(">>"), &TBaseEdit::BMPButton3Click);
    BMPButton6 = makeButton(QStringLiteral("BMPButton6"), QStringLiteral("∧"), &TBaseEdit::BMPButton6Click);
    BMPButton7 = makeButton(QStringLiteral("BMPButton7"), QStringLiteral("∨"), &TBaseEdit::BMPButton7Click);
    BMPButton1 = makeButton(QStringLiteral("BMPButton1"), QStringLiteral("计算并返回"), &TBaseEdit::BMPButton1Click);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setMinimumSize(220, 220);
    // The material names whole: as wide as they are up to a bound as the editor opens, scrolling
    // beyond it; another material type scrolls too, and the buttons beside the tree stay put.
    CWholeNames::Attach(TreeView1, kMaterialTreeWidth, CWholeNames::EWiden::UntilShown);

    auto makeEdit = [this](const QString& name, EControlMode mode) {
        auto* edit = new TControlEdit(this);
        edit->setObjectName(name);
        edit->SetControlMode(mode);
        return edit;
    };
    ControlEdit1 = makeEdit(QStringLiteral("ControlEdit1"), MSTRING);
    Edit2 = makeEdit(QStringLiteral("Edit2"), MFLOAT);
    Edit3 = makeEdit(QStringLiteral("Edit3"), MFLOAT);
    Edit4 = makeEdit(QStringLiteral("Edit4"), MFLOAT);
    Edit5 = makeEdit(QStringLiteral("Edit5"), MFLOAT);
    ControlEdit9 = makeEdit(QStringLiteral("ControlEdit9"), MFLOAT);
    Label3 = new QLabel(QStringLiteral("导热系数(W/m.℃)："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label9 = new QLabel(QStringLiteral("导热修正系数："), this);
    Label9->setObjectName(QStringLiteral("Label9"));

    auto* boxes = new QGridLayout;
    const std::pair<QWidget*, TControlEdit*> rows[] = {
        {new QLabel(QStringLiteral("材料名称："), this), ControlEdit1},
        {new QLabel(QStringLiteral("材料层厚度(mm)："), this), Edit2},
        {Label3, Edit3},
        {new QLabel(QStringLiteral("密度(kg/m^3)："), this), Edit4},
        {new QLabel(QStringLiteral("比热(kJ/kg.℃)："), this), Edit5},
        {Label9, ControlEdit9}};
    int row = 0;
    for (const auto& [label, edit] : rows) {
        boxes->addWidget(label, row, 0);
        boxes->addWidget(edit, row++, 1);
    }

    auto* list = new QVBoxLayout;
    list->addWidget(inside);
    list->addWidget(ListBox1, 1);
    list->addWidget(outside);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    // The names beside them take what room there is, but never the buttons' own.
    for (TBMPButton* button : {BMPButton2, BMPButton3, BMPButton6, BMPButton7}) {
        button->setMinimumSize(button->sizeHint());
        moves->addWidget(button);
    }
    moves->addStretch();
    QVBoxLayout* materials = MaterialTypeColumn(this, ComboBox1, TreeView1);
    auto* top = new QHBoxLayout;
    top->addLayout(list, 1);
    top->addLayout(moves);
    top->addLayout(materials, 1);

    auto* note = new QLabel(QStringLiteral("组成墙体和窗体的材料层数（含内外空气层）, 通常第1层为室内（内表面）空气层，"
                                           "最后一层为室外（外表面）空气层。"),
                            this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red"));
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(boxes, 1);
    auto* compute = new QVBoxLayout;
    compute->addStretch();
    compute->addWidget(BMPButton1);
    BMPButton1->setMinimumWidth(100);
    bottom->addLayout(compute);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(note);
    layout->addLayout(bottom);
    resize(780, 540);

    // textEdited comes from the user's typing only, not from setText, so filling the boxes from a
    // row or the tree does not mark them as edited.
    for (TControlEdit* edit : {ControlEdit1, Edit2, Edit3, Edit4, Edit5, ControlEdit9})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_boxesEdited = true; });
    // RefreshList blocks this signal; code that rebuilds the list and wants the boxes to follow
    // calls ListBox1Click itself.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });

    // The tree works on the same ADOQuery1 from which TreeView1Change fills the boxes, so a row in
    // it is good only until the query is opened again.
    m_materialTree = std::make_unique<CMaterialTree>(TreeView1, &TDataModule2::Current().ADOQuery1);
}

// Defined here, where CMaterialTree is a complete type, as the unique_ptr needs for deleting it.
TBaseEdit::~TBaseEdit() = default;

// A SourceConnection that is set wins over Source. Without one, Source 1 means the project file
// and every other value the system parameters' ADOConnection2.
CDbConnection& TBaseEdit::Connection() const
{
    if (SourceConnection)
        return *SourceConnection;
    return Source == 1 ? TDM_Project::Current().ProjectCon : TDM_SysParam::Current().ADOConnection2;
}

// Gives -1 for no selection and also for a row beyond m_layers, so a result of 0 or more may index
// m_layers directly.
int TBaseEdit::SelectedPosition() const
{
    const int row = ListBox1->currentRow();
    return row >= 0 && row < static_cast<int>(m_layers.size()) ? row : -1;
}

// Runs work and the update of the record's values as one savepoint. An Exception from either skips
// the Commit, is shown to the user and gives false; callers then keep m_layers as it was. Because
// work may have altered its captured copies before failing, those copies must be dropped on false.
bool TBaseEdit::Change(const std::function<void(CDbQuery&)>& work)
{
    try {
        CDbQuery query(Connection());
        CSavepoint savepoint(query.ConnectionName());
        const QString connection = Connection().Name();
        // Taken before work runs, since afterwards the old layers can no longer be read and
        // FollowLayers needs them.
        const std::vector<SWallLayer> before = CConstructionLayers::Read(connection, m_constructionId, m_kindCode);
        work(query);
        // The record's values follow its layers in the same step, however the dialog closes after.
        const CConstructionLayers::SFollowed followed =
            CConstructionLayers::FollowLayers(connection, m_constructionId, m_kindCode, before);
        savepoint.Commit();
        // Filled only after the Commit, so the caller is not handed values of a step that did not
        // go through.
        if (ResultValues)
            followed.StoreIn(*ResultValues);
        return true;
    } catch (const Exception& e) {
        ShowError(e.Message());
        return false;
    }
}

// Replaces m_layers with the stored rows and shows the first one. If reading fails, the message is
// shown and the list holds whatever rows were read until then, possibly none.
void TBaseEdit::LoadLayers()
{
    m_layers.clear();
    try {
        CDbQuery query(Connection());
        OpenQueryGuarded(query, CSQLStatement("select ID,Name,Type,Multiplier,ComType,MaterialID from Material_detail "
                                              "where StructID = ? and Type = ? order by ItemIndex",
                                              {m_constructionId, m_kindCode}));
        for (; !query.Eof(); query.Next()) {
            const QVariant multiplier = query.FieldByName(QStringLiteral("Multiplier"));
            // The fields are given by position: ComType, the material type, comes second and Type,
            // the construction's kind, fifth. InsertLayer returns the same order; as both are
            // ints, a swap would compile unnoticed. A null Multiplier counts as 1, which leaves
            // the layer uncorrected.
            m_layers.push_back({query.AsString(QStringLiteral("Name")), query.AsInt(QStringLiteral("ComType")),
                                query.AsInt(QStringLiteral("ID")), query.AsInt(QStringLiteral("MaterialID")),
                                query.AsInt(QStringLiteral("Type")), multiplier.isNull() ? 1.0 : multiplier.toDouble()});
        }
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    // Shows the list without a selection, which is the final state when there are no layers.
    RefreshList(-1);
    if (!m_layers.empty()) {
        RefreshList(0);
        // Called by hand because RefreshList keeps the list's signals blocked.
        ListBox1Click();
    }
}

// Rebuilds ListBox1 from m_layers and selects a row, -1 meaning none. It does not touch the boxes
// or m_shownLayerId.
void TBaseEdit::RefreshList(int selected)
{
    // clear() and setCurrentRow() would otherwise run ListBox1Click in the middle of the rebuild,
    // which could save and load layers against a half-filled list.
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    for (const CItemData& layer : m_layers) {
        ListBox1->addItem(LayerText(layer));
        ListBox1->item(ListBox1->count() - 1)->setToolTip(LayerText(layer));
    }
    ListBox1->setCurrentRow(selected);
    // As wide as the layers' names up to a bound as the editor opens: a name read in part reads as
    // another layer. A name taken in later scrolls, and the buttons beside the list stay put.
    const int names = ListBox1->sizeHintForColumn(0) + 2 * ListBox1->frameWidth() +
                      ListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListBox1);
    // With frame and scroll bar counted in, 180 pixels become 220 and 700 become 560; 400 stays as
    // it is.
    CContentWidth::Take(*ListBox1, std::clamp(names, kLeastListWidth, kMostListWidth));
}

// Fills the boxes from a Material_detail row or, with fromBaseMaterial, from a Material row. Only
// the former sets m_shownBoxes, the state against which later typing is compared; a base material
// leaves that of the shown layer in place.
void TBaseEdit::FillBoxes(const CDbQuery& row, bool fromBaseMaterial)
{
    ControlEdit1->setText(row.AsString(QStringLiteral("Name")));
    Edit2->setText(NumberText(row.FieldByName(QStringLiteral("deta"))));
    Edit3->setText(NumberText(row.FieldByName(QStringLiteral("lamda"))));
    Edit4->setText(NumberText(row.FieldByName(QStringLiteral("pho"))));
    Edit5->setText(NumberText(row.FieldByName(QStringLiteral("cp"))));
    // A base material is not asked for a Multiplier; its box starts at 1, as it does for a layer
    // whose Multiplier is null.
    const QVariant multiplier = fromBaseMaterial ? QVariant() : row.FieldByName(QStringLiteral("Multiplier"));
    ControlEdit9->setText(multiplier.isNull() ? QStringLiteral("1") : NumberText(multiplier));
    if (!fromBaseMaterial) {
        SBoxValues shown;
        ReadLayerRow(row, shown);
        m_shownBoxes = LayerBag(shown);
    }
}

// Null numbers are read as 0 and a null Multiplier as 1, so the result is complete even where a
// box shows nothing.
void TBaseEdit::ReadLayerRow(const CDbQuery& row, SBoxValues& values)
{
    values.Name = row.AsString(QStringLiteral("Name"));
    values.Deta = row.FieldByName(QStringLiteral("deta")).toDouble();
    values.Lamda = row.FieldByName(QStringLiteral("lamda")).toDouble();
    values.Pho = row.FieldByName(QStringLiteral("pho")).toDouble();
    values.Cp = row.FieldByName(QStringLiteral("cp")).toDouble();
    const QVariant multiplier = row.FieldByName(QStringLiteral("Multiplier"));
    values.Multiplier = multiplier.isNull() ? 1.0 : multiplier.toDouble();
}

// Turns the values into text by column name. Shown, typed and stored values all pass through here,
// so they compare by number and not by spelling: a typed "0.930" and a stored 0.93 both give
// "0.93". The keys must stay the column names, since SaveShownLayer puts them into its update
// statement.
CHvacData TBaseEdit::LayerBag(const SBoxValues& values)
{
    CHvacData bag;
    bag.Values = {{QStringLiteral("Name"), values.Name},
                  {QStringLiteral("deta"), NumberText(values.Deta)},
                  {QStringLiteral("lamda"), NumberText(values.Lamda)},
                  {QStringLiteral("pho"), NumberText(values.Pho)},
                  {QStringLiteral("cp"), NumberText(values.Cp)},
                  {QStringLiteral("Multiplier"), NumberText(values.Multiplier)}};
    return bag;
}

// Finds which columns of the layer the user really changed. nullopt means the save must not go on,
// an empty bag that there is nothing to write, and otherwise the bag holds the columns to update.
// written receives the row as it will stand, and is set only when a bag is returned.
std::optional<CHvacData> TBaseEdit::TypedLayerColumns(int layerId, const SBoxValues& values, CHvacData& written)
{
    const CHvacData onShow = LayerBag(values);
    // The file has not been read yet, so the shown values take its place. If nothing differs, the
    // method ends here without asking OthersLanded or reading the row.
    if (!CTypedRecordValues(m_shownBoxes, onShow, m_shownBoxes).AnyTyped()) {
        written = onShow;
        return CHvacData();
    }
    const QString record = QStringLiteral("材料层“%1”").arg(m_shownBoxes.Values.value(QStringLiteral("Name")));
    if (!CTypedRecordValues::OthersLanded(Connection().FileName(), record))
        return std::nullopt;
    SBoxValues inFile;
    try {
        CDbQuery query(Connection());
        OpenQueryGuarded(query, CSQLStatement("select * from Material_detail where ID = ?", {layerId}));
        // A row that is no longer in the file gives nullopt, so no update is sent to an ID that
        // would match nothing.
        if (query.RecordCount() == 0)
            return std::nullopt;
        ReadLayerRow(query, inFile);
    } catch (const Exception& e) {
        ShowError(e.Message());
        return std::nullopt;
    }
    // Three states meet here: what the boxes showed at first, what they hold now and what the file
    // holds now.
    CTypedRecordValues typed(m_shownBoxes, onShow, LayerBag(inFile));
    // chopped(1) drops the closing colon, so "导热修正系数:" becomes "导热修正系数". The captions and the keys
    // below go by the same index and must keep the same order.
    const QString captions[] = {QStringLiteral("名称"), QStringLiteral("材料层厚度(mm)"), Label3->text().chopped(1),
                                QStringLiteral("密度(kg/m^3)"), QStringLiteral("比热(kJ/kg.℃)"), Label9->text().chopped(1)};
    const char* const keys[] = {"Name", "deta", "lamda", "pho", "cp", "Multiplier"};
    typed.Settle(record, [&](const QString& key) {
        for (int i = 0; i < 6; ++i)
            if (key == QLatin1String(keys[i]))
                return captions[i];
        return key;
    });
    // Read after Settle, so that its outcome is contained in both bags.
    written = typed.Written();
    return typed.ToWrite();
}

// Moves the boxes to the selected layer, after writing what they hold for the layer shown before.
// Here a base material picked in the tree is written into that layer too, unlike in SaveTypedEdit.
void TBaseEdit::ListBox1Click()
{
    const int position = SelectedPosition();
    if (position < 0)
        return;
    // Only what the user typed or chose for the shown layer is written: looking changes nothing.
    if (m_shownLayerId != 0 && (m_boxesEdited || m_boxesFromTree) && !SaveShownLayer()) {
        // The shown layer keeps the boxes until they can be written.
        const auto shown = std::find_if(m_layers.begin(), m_layers.end(),
                                        [this](const CItemData& l) { return l.ID == m_shownLayerId; });
        // Puts the selection back without a signal, so this method is not entered again. The
        // search finds the layer, because SaveShownLayer returns false only for one that is in
        // m_layers.
        RefreshList(static_cast<int>(shown - m_layers.begin()));
        return;
    }
    const CItemData layer = m_layers[position];
    {
        // The index of ComboBox1 is the material type. Its signal is blocked because it would come
        // only when the index changes; the call below loads the tree exactly once in either case.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(layer.ComType);
    }
    // Goes before the labels and the row: selecting a tree node can fill the boxes with a base
    // material, and what is set later must be the layer's.
    ComboBox1Change();
    ApplyLayerType(layer.ComType);
    try {
        CDbQuery query(Connection());
        OpenQueryGuarded(query, CSQLStatement("select * from Material_detail where ID = ?", {layer.ID}));
        if (query.RecordCount() > 0)
            FillBoxes(query, false);
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    // Set last, since loading the tree above may have raised m_boxesFromTree. From here on the
    // boxes belong to this layer and count as unchanged.
    m_shownLayerId = layer.ID;
    m_boxesEdited = false;
    m_boxesFromTree = false;
}

// Types 1 to 3 get the heat exchange wording for the correction factor, the others the conduction
// wording. Both texts end in one colon, which ReadBoxes and TypedLayerColumns cut off when they
// use the labels in messages.
void TBaseEdit::ApplyLayerType(int type)
{
    ApplyMaterialType(type, Edit2, Edit4, Edit5, Label3);
    Label9->setText(type >= 1 && type <= 3 ? QStringLiteral("换热修正系数:") : QStringLiteral("导热修正系数:"));
}

void TBaseEdit::ComboBox1Change()
{
    // The boxes are labelled after what they show: a base material of this type once the tree
    // fills them, the shown layer until then.
    const int type = ComboBox1->currentIndex();
    try {
        // A missing base-material file is told here; the layers stay editable.
        TDataModule2::Current().Connection();
        // No selection in the combo, index -1, loads the tree of type 0.
        m_materialTree->LoadTree(type < 0 ? 0 : type);
    } catch (const Exception& e) {
        ShowError(e.Message());
        return;
    }
    // Selecting the node raises currentItemChanged and so leads to TreeView1Change, which passes
    // over the root caption.
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
}

// Shows the chosen base material in the boxes without storing it. It reaches the construction
// through BMPButton2Click as a layer, or through ListBox1Click as new values of the shown layer.
void TBaseEdit::TreeView1Change()
{
    const QTreeWidgetItem* node = TreeView1->currentItem();
    if (m_loading || !node || node->text(0) == QString::fromUtf8(CMaterialTree::RootCaption))
        return;
    // The base material takes the boxes: what was typed for the shown layer goes into it first.
    if (!SaveTypedEdit())
        return;
    try {
        TDataModule2& materials = TDataModule2::Current();
        // If no row has this ID, the boxes and their flags stay as they are.
        if (materials.OpenMaterialQuery(
                CSQLStatement("select * from Material where ID = ?", {CMaterialTree::DataOf(node).dataId})) > 0) {
            ApplyLayerType(ComboBox1->currentIndex());
            FillBoxes(materials.ADOQuery1, true);
            m_boxesFromTree = true;
        }
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
}

// Reads and checks the boxes, stopping at the first bad one with a message and the focus on it. On
// false, values is filled only in part and must not be used. The name is taken as it stands;
// BMPButton2Click checks for a blank one itself.
bool TBaseEdit::ReadBoxes(SBoxValues& values) const
{
    values.Name = ControlEdit1->text();
    const std::pair<TControlEdit*, double*> boxes[] = {{Edit2, &values.Deta},
                                                       {Edit3, &values.Lamda},
                                                       {Edit4, &values.Pho},
                                                       {Edit5, &values.Cp},
                                                       {ControlEdit9, &values.Multiplier}};
    // Boxes, captions and columns run in parallel over the same five places; a box added to one
    // belongs in all three and in the loop's bound.
    const QString captions[] = {QStringLiteral("材料层厚度(mm)"), Label3->text().chopped(1), QStringLiteral("密度(kg/m^3)"),
                                QStringLiteral("比热(kJ/kg.℃)"), Label9->text().chopped(1)};
    // The layer columns whose ranges the boxes take.
    const char* const columns[] = {"deta", "lamda", "pho", "cp", "Multiplier"};
    for (int i = 0; i < 5; ++i) {
        TControlEdit* edit = boxes[i].first;
        bool ok = false;
        const double value = edit->text().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            ShowError(QStringLiteral("“%1”的内容“%2”不是有效的数字，材料层没有保存，请改正后再继续。")
                          .arg(captions[i], edit->text()));
            edit->setFocus();
            return false;
        }
        if (const QString refusal = CFieldRanges::CheckText(QString::fromLatin1(columns[i]), edit->text(), captions[i]);
            !refusal.isEmpty()) {
            ShowError(refusal + QStringLiteral("，材料层没有保存，请改正后再继续。"));
            edit->setFocus();
            return false;
        }
        *boxes[i].second = value;
    }
    return true;
}

// Adds a row for the construction and returns its list entry. It must run inside Change and be
// followed by RenumberLayers, because each new row starts with ItemIndex 0.
CItemData TBaseEdit::InsertLayer(CDbQuery& query, const SBoxValues& values, int materialId)
{
    OpenQueryGuarded(query, CSQLStatement("select max(ID) from Material_detail"));
    // max(ID) over an empty table is null, which toInt reads as 0, so the first ID is 1; after a
    // highest ID of 41 comes 42.
    const int id = (query.RecordCount() > 0 ? query.Field(0).toInt() : 0) + 1;
    const int type = std::max(ComboBox1->currentIndex(), 0);
    // In the bound values ComType takes the combo's material type and Type takes m_kindCode, in
    // that order.
    ExecQueryGuarded(query, CSQLStatement("insert into Material_detail (ID,StructID,ItemIndex,Name,deta,lamda,pho,cp,"
                                          "ComType,Type,MaterialID,Multiplier) Values(?,?,0,?,?,?,?,?,?,?,?,?)",
                                          {id, m_constructionId, values.Name, values.Deta, values.Lamda, values.Pho,
                                           values.Cp, type, m_kindCode, materialId, values.Multiplier}));
    return {values.Name, type, id, materialId, m_kindCode, values.Multiplier};
}

// Replaces the layer's name and numbers in the row and then in the entry passed in; its material
// type and its place stay. Callers pass a copy, since the step can still fail after this update.
void TBaseEdit::OverwriteLayer(CDbQuery& query, CItemData& layer, const SBoxValues& values)
{
    ExecQueryGuarded(query, CSQLStatement("update Material_detail set Name=?,deta=?,lamda=?,pho=?,cp=?,Multiplier=? "
                                          "where ID = ?",
                                          {values.Name, values.Deta, values.Lamda, values.Pho, values.Cp,
                                           values.Multiplier, layer.ID}));
    layer.Name = values.Name;
    layer.Multiplier = values.Multiplier;
}

// Writes each layer's index as its ItemIndex, the order LoadLayers reads by. After the second of
// four layers is removed, 0,2,3 become 0,1,2.
void TBaseEdit::RenumberLayers(CDbQuery& query, const std::vector<CItemData>& layers)
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        ExecQueryGuarded(query, CSQLStatement("update Material_detail set ItemIndex = ? where ID = ?",
                                              {static_cast<int>(i), layers[i].ID}));
}

// Gives false only when a needed save failed, and callers then stop. Boxes filled from the tree
// are not written here, even if typed over: they are a choice not yet taken into the construction.
bool TBaseEdit::SaveTypedEdit()
{
    return !m_boxesEdited || m_boxesFromTree || SaveShownLayer();
}

// Writes the boxes into the shown layer's row, then brings m_layers, the list text and
// m_shownBoxes up to it. True also means there was nothing to write to, with m_shownLayerId 0 or
// no longer in m_layers. m_boxesFromTree is left set; ListBox1Click, the one caller that gets here
// with it set, clears it.
bool TBaseEdit::SaveShownLayer()
{
    const auto shown =
        std::find_if(m_layers.begin(), m_layers.end(), [this](const CItemData& l) { return l.ID == m_shownLayerId; });
    if (m_shownLayerId == 0 || shown == m_layers.end())
        return true;
    SBoxValues values;
    if (!ReadBoxes(values))
        return false;
    // The work is done on a copy, so the entry in m_layers stays true to the file if a step fails.
    CItemData layer = *shown;
    if (m_boxesFromTree) {
        // A base material chosen gives the layer all its values.
        if (!Change([&](CDbQuery& query) { OverwriteLayer(query, layer, values); }))
            return false;
        m_shownBoxes = LayerBag(values);
    } else {
        CHvacData written;
        const std::optional<CHvacData> columns = TypedLayerColumns(layer.ID, values, written);
        if (!columns)
            return false;
        // Nothing to write skips Change, and with it the new computation of the record's values.
        if (!columns->Values.isEmpty()) {
            QStringList sets;
            QVariantList bound;
            // Placeholders and values are gathered in one pass and so keep the same order: a
            // changed deta of 120 gives "deta=?" bound to 120, followed by the ID. The name is
            // bound as text, the rest as numbers.
            for (auto it = columns->Values.cbegin(); it != columns->Values.cend(); ++it) {
                sets << it.key() + QStringLiteral("=?");
                bound << (it.key() == QLatin1String("Name") ? QVariant(it.value()) : QVariant(it.value().toDouble()));
            }
            bound << layer.ID;
            if (!Change([&](CDbQuery& query) {
                    ExecQueryGuarded(query, CSQLStatement(QStringLiteral("update Material_detail set %1 where ID = ?")
                                                              .arg(sets.join(QLatin1Char(','))),
                                                          bound));
                }))
                return false;
        }
        // The boxes show the row as it now stands.
        const auto show = [&](TControlEdit* edit, const char* key) {
            const QString value = written.Values.value(QString::fromLatin1(key));
            if (value != LayerBag(values).Values.value(QString::fromLatin1(key)))
                edit->setText(value);
        };
        show(ControlEdit1, "Name");
        show(Edit2, "deta");
        show(Edit3, "lamda");
        show(Edit4, "pho");
        show(Edit5, "cp");
        show(ControlEdit9, "Multiplier");
        // Taken from written and not from the boxes, so the list shows the name the row has.
        layer.Name = written.Values.value(QStringLiteral("Name"));
        layer.Multiplier = written.Values.value(QStringLiteral("Multiplier")).toDouble();
        m_shownBoxes = written;
    }
    *shown = layer;
    m_boxesEdited = false;
    const int position = static_cast<int>(shown - m_layers.begin());
    if (QListWidgetItem* item = ListBox1->item(position))
        item->setText(LayerText(layer));
    return true;
}

// Takes the material in the boxes into the construction. A type 1 material becomes the first layer
// and a type 2 material the last; if that place already holds its type, the layer there is
// overwritten once the user agrees. Other types go between the two.
void TBaseEdit::BMPButton2Click()
{
    const QTreeWidgetItem* node = TreeView1->currentItem();
    // Only a leaf with the material image is a material; groups are refused.
    if (!node || node->childCount() > 0 || CMaterialTree::ImageOf(node) != CMaterialTree::ImageMaterial) {
        CTool::Current().ShowMessage(QStringLiteral("请选择一个材料"));
        return;
    }
    if (ControlEdit1->text().trimmed().isEmpty())
        return;
    if (!SaveTypedEdit())
        return;
    const int materialId = CMaterialTree::DataOf(node).dataId;
    const int type = ComboBox1->currentIndex();
    // The first and last layers are enough to look at, since surface layers stand only there: with
    // types 1,0,2 a further type 2 replaces the last layer, while a type 0 is added.
    const bool addsLayer = !((type == 1 && !m_layers.empty() && m_layers.front().ComType == 1) ||
                             (type == 2 && !m_layers.empty() && m_layers.back().ComType == 2));
    // Checked only when adding, so a full construction can still have a surface layer replaced.
    if (addsLayer && static_cast<int>(m_layers.size()) >= kMaxWallLayers) {
        ShowError(QStringLiteral("一个构造最多%1层材料，不能再添加").arg(kMaxWallLayers));
        return;
    }
    SBoxValues values;
    // The boxes are checked before the question, so the user is not asked about values that cannot
    // be saved.
    if (!ReadBoxes(values))
        return;

    bool overwrite = false;
    // The answer 6 stands for the yes button; any other keeps the existing layer.
    if (!addsLayer)
        overwrite =
            CTool::Current().AskBeforeLoss(QStringLiteral("替换"),
                                           type == 1 ? QStringLiteral("已经含有内表面的材料\n是否覆盖?")
                                                     : QStringLiteral("已经含有外表面的材料\n是否覆盖?"),
                                           0, QStringLiteral("是"), QStringLiteral("否")) == 6;
    // Copied after SaveTypedEdit, which may have changed an entry of m_layers.
    std::vector<CItemData> next = m_layers;
    int position = -1;
    const bool ok = Change([&](CDbQuery& query) {
        if (addsLayer) {
            const CItemData layer = InsertLayer(query, values, materialId);
            if (type == 1)
                next.insert(next.begin(), layer);
            else
                next.push_back(layer);
            // The new layer was put at the end, perhaps behind the outside surface: 1,0,2 with a
            // new 0 is 1,0,2,0 and is ordered to 1,0,0,2.
            if (type != 1 && type != 2)
                OrderByType(next);
            // Looked up by ID because the ordering may have moved the layer.
            position = static_cast<int>(std::find_if(next.begin(), next.end(),
                                                     [&](const CItemData& l) { return l.ID == layer.ID; }) -
                                        next.begin());
        } else if (overwrite) {
            position = type == 1 ? 0 : static_cast<int>(next.size()) - 1;
            OverwriteLayer(query, next[position], values);
        }
        if (position >= 0)
            RenumberLayers(query, next);
        ExecQueryGuarded(query, CSQLStatement("insert into MaterialEdit(struct_id,type,basematerial_id) values(?,?,?)",
                                              {m_constructionId, m_kindCode, materialId}));
    });
    if (!ok || position < 0)
        return;
    m_layers = next;
    RefreshList(position);
    // RefreshList raises no signal, so the newly selected layer is noted here by hand.
    m_shownLayerId = m_layers[position].ID;
    m_boxesEdited = false;
    m_boxesFromTree = false;
}

// Removes the selected layer and closes the gap in ItemIndex within one step. The selection moves
// to the layer before it.
void TBaseEdit::BMPButton3Click()
{
    const int position = SelectedPosition();
    if (position < 0)
        return;
    // What was typed for a layer that stays is kept; for the layer removed it goes with it.
    if (m_layers[position].ID != m_shownLayerId && !SaveTypedEdit())
        return;
    std::vector<CItemData> next = m_layers;
    const CItemData removed = next[position];
    next.erase(next.begin() + position);
    const bool ok = Change([&](CDbQuery& query) {
        ExecQueryGuarded(query, CSQLStatement("delete from Material_detail where ID = ?", {removed.ID}));
        ExecQueryGuarded(query, CSQLStatement("delete from MaterialEdit where struct_id=? and type=? and basematerial_id=?",
                                              {m_constructionId, m_kindCode, removed.MaterialID}));
        RenumberLayers(query, next);
    });
    if (!ok)
        return;
    m_layers = next;
    if (removed.ID == m_shownLayerId)
        m_shownLayerId = 0; // its row is gone: the boxes are written nowhere
    // Removing position 2 selects 1 and removing 0 selects the new 0. With no layers left the row
    // is -1 and ListBox1Click returns at once.
    RefreshList(m_layers.empty() ? -1 : std::max(position - 1, 0));
    ListBox1Click();
}

// Swaps two layers and stores the new order. Both positions must be valid, which the two callers
// check.
void TBaseEdit::MoveLayer(int from, int to)
{
    if (!SaveTypedEdit())
        return;
    // Taken after SaveTypedEdit, so that a name just saved is not lost when next replaces
    // m_layers.
    std::vector<CItemData> next = m_layers;
    std::swap(next[from], next[to]);
    if (!Change([&](CDbQuery& query) { RenumberLayers(query, next); }))
        return;
    m_layers = next;
    // The selection follows the moved layer, so the boxes need no reload.
    RefreshList(to);
}

void TBaseEdit::BMPButton6Click()
{
    const int position = SelectedPosition();
    if (m_layers.size() < 2 || position <= 0)
        return;
    // Keeps the surface layers at the ends: with types 1,0,0,2 neither position 1 nor position 3
    // can go up, but position 2 can.
    if (m_layers[position - 1].ComType == 1 || m_layers[position].ComType == 2)
        return;
    MoveLayer(position, position - 1);
}

void TBaseEdit::BMPButton7Click()
{
    const int position = SelectedPosition();
    if (m_layers.size() < 2 || position < 0 || position >= static_cast<int>(m_layers.size()) - 1)
        return;
    // The mirror of moving up: with types 1,0,0,2 position 0 stays, position 2 does not pass the
    // outside surface, and position 1 may go down.
    if (m_layers[position].ComType == 1 || m_layers[position + 1].ComType == 2)
        return;
    MoveLayer(position, position + 1);
}

// Saves, computes and closes with mrOk. Each failure on the way leaves the dialog open with its
// message shown.
void TBaseEdit::BMPButton1Click()
{
    // What was typed for the shown layer is part of the construction the user sees: it goes first.
    if (!SaveTypedEdit())
        return;
    // Without layers the library would give zeros, which the record must not take as its values.
    if (m_layers.empty()) {
        ShowError(QStringLiteral("该构造没有材料层，无法计算"));
        return;
    }
    // The record's values are computed again from the layers as stored, also where an older
    // program left them behind the layers.
    if (Change([](CDbQuery&) {}))
        done(mrOk);
}

// Opens the material tree at type 0, whatever type the shown layer has. The boxes and labels keep
// describing that layer, because ComboBox1Change does not relabel and m_loading holds
// TreeView1Change back.
void TBaseEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored; the
    // tree then keeps the user's place.
    if (event->spontaneous())
        return;
    m_loading = true;
    const QString name = ControlEdit1->text();
    {
        // Blocked so that the tree is loaded once by the call below, also when the index was 0
        // already.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    ComboBox1Change();
    ControlEdit1->setText(name);
    m_loading = false;
}

// Closing by any result but mrOk saves typed values first. mrOk comes from BMPButton1Click, which
// has already done so. A base material merely shown in the boxes is not stored by closing.
void TBaseEdit::done(int result)
{
    // Closing keeps what was typed, as every other change is kept; boxes that cannot be written
    // keep the dialog open so nothing is lost unseen.
    if (result != mrOk && !SaveTypedEdit())
        return;
    TProgramDialog::done(result);
}
