#pragma once
#include "library/CHvacData.h"
#include "platform/ui/TProgramDialog.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDbConnection;
class CDbQuery;
class CMaterialTree;
class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TBMPButton;
class TControlEdit;

// One layer of the edited construction as the layer list holds it.
struct CItemData
{
    QString Name;
    int ComType = 0;
    int ID = 0; // the Material_detail row
    int MaterialID = 0;
    int Type = 0; // library kind code
    double Multiplier = 1;
};

// The layer editor "材料编辑" of one layered construction (rows of Material_detail with the
// construction's ID and kind code, inside first). Every change of a layer is written at once, each
// change in one transaction with what the construction's row takes from its layers
// (CConstructionLayers::FollowLayers: its thermal values through the calculation library, its
// insulation materials), which also go into the caller's bag (ResultValues): the row and the bag
// follow the layers however the dialog closes. Layers the values cannot be computed from are
// refused with the layer named, nothing of the change written. "计算并返回" computes the values
// again from the stored layers, writes them the same way and closes with mrOk.
//
// Use: construct, set Source (1 the open project, any other value the system library) or
// SourceConnection (the construction's own database; it wins over Source), optionally set
// ResultValues, call LoadLayers, exec(). Needs TDataModule2 for the base
// materials. The edit boxes are written into the shown layer when another layer is shown; what was
// typed into them for the shown layer is also written before anything else takes the boxes or the
// layers (a base material chosen, a layer added, removed or moved), before computing and when the
// dialog closes. A box that holds no number is refused with a message and nothing of that layer is
// written. The boxes' captions and states follow the type of what they show: the shown layer's,
// or the type box's for a base material of the tree.
class TBaseEdit : public TProgramDialog
{
    Q_OBJECT
public:
    TBaseEdit(QWidget* owner, int kindCode, const QString& constructionName, int constructionId);
    ~TBaseEdit() override;

    int Source = 0;
    CDbConnection* SourceConnection = nullptr; // not owned
    CHvacData* ResultValues = nullptr;         // not owned

    void LoadLayers();

    // Event handlers, callable from tests.
    void ListBox1Click();
    void ComboBox1Change();
    void TreeView1Change();
    void BMPButton2Click(); // "<<"
    void BMPButton3Click(); // ">>"
    void BMPButton6Click(); // "∧"
    void BMPButton7Click(); // "∨"
    void BMPButton1Click(); // "计算并返回"

    const std::vector<CItemData>& Layers() const { return m_layers; }
    int ShownLayerId() const { return m_shownLayerId; }

    QListWidget* ListBox1;
    QComboBox* ComboBox1;
    QTreeWidget* TreeView1;
    TControlEdit* ControlEdit1; // name
    TControlEdit* Edit2;        // thickness (mm)
    TControlEdit* Edit3;        // conductivity or heat-exchange coefficient
    TControlEdit* Edit4;        // density
    TControlEdit* Edit5;        // specific heat
    TControlEdit* ControlEdit9; // correction coefficient
    QLabel* Label3;
    QLabel* Label9;
    TBMPButton* BMPButton1;
    TBMPButton* BMPButton2;
    TBMPButton* BMPButton3;
    TBMPButton* BMPButton6;
    TBMPButton* BMPButton7;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct SBoxValues
    {
        QString Name;
        double Deta = 0, Lamda = 0, Pho = 0, Cp = 0, Multiplier = 1;
    };
    void ApplyLayerType(int type);
    // The boxes as numbers; false after telling the user which box holds no number.
    bool ReadBoxes(SBoxValues& values) const;
    // Writes the boxes into the shown layer; false (nothing written) when they cannot be read or
    // the database refused, the user told why.
    bool SaveShownLayer();
    // SaveShownLayer when the user typed into the boxes of the shown layer (not of a base material
    // of the tree); true when there was nothing to write.
    bool SaveTypedEdit();
    // Runs the statements and writes what the row takes from the layers then, in one transaction
    // on the source database, and sets the bag; false after showing why, with nothing written.
    bool Change(const std::function<void(CDbQuery&)>& work);
    CItemData InsertLayer(CDbQuery& query, const SBoxValues& values, int materialId);
    void OverwriteLayer(CDbQuery& query, CItemData& layer, const SBoxValues& values);
    static void ReadLayerRow(const CDbQuery& row, SBoxValues& values);
    // The boxes' values of the shown layer as a bag of its columns' texts.
    static CHvacData LayerBag(const SBoxValues& values);
    // Of the values typed into the boxes, the columns to write over the layer's row as it stands
    // now: what another running copy of the program wrote meanwhile stays, told, or, typed here
    // too, is asked about (CTypedRecordValues); written: the row as it will stand. None where the
    // write was given up, the user told.
    std::optional<CHvacData> TypedLayerColumns(int layerId, const SBoxValues& values, CHvacData& written);
    void RenumberLayers(CDbQuery& query, const std::vector<CItemData>& layers);
    // Shows the list with the position selected, without running ListBox1Click.
    void RefreshList(int selected);
    void MoveLayer(int from, int to);
    void FillBoxes(const CDbQuery& row, bool fromBaseMaterial);
    CDbConnection& Connection() const;
    int SelectedPosition() const;

    int m_kindCode;
    QString m_constructionName;
    int m_constructionId;
    std::vector<CItemData> m_layers;
    int m_shownLayerId = 0;
    bool m_loading = false;
    // Whether the user typed into the boxes since a layer was shown, and whether they show a base
    // material of the tree: only typed values of the shown layer are written on computing and
    // closing, so browsing the tree never overwrites a layer there.
    bool m_boxesEdited = false;
    bool m_boxesFromTree = false;
    // The shown layer's values as its boxes were given them.
    CHvacData m_shownBoxes;
    std::unique_ptr<CMaterialTree> m_materialTree;
};
