#pragma once
#include "library/CHvacData.h"
#include "platform/core/CDbQuery.h"

#include "platform/ui/TProgramDialog.h"

class CMaterialSelectTargetBase;
class QLabel;
class QTreeWidgetItem;
class TBMPButton;
class TEditPicture;
class TMetrailTree;
class TTMaterial_BaseForm;

// What tells one member of the library editor form family from another.
struct SLibFormSettings
{
    SLibFormSettings(const QString& caption, const QString& kindWord, int kindCode,
                     const QString& layerMessage = {})
        : Caption(caption), KindWord(kindWord), KindCode(kindCode), LayerMessage(layerMessage)
    {
    }

    QString Caption;  // the window's title, "外墙"
    QString KindWord; // the library tree's word; its table is the word with "_Lib"
    int KindCode = 0; // for the exchange dialogs and the layer editor
    // The message of "材料编辑" without a record selected; empty for the members without layers,
    // which have no such button and whose copy button is "Button8".
    QString LayerMessage;
    QString ImportName = QStringLiteral("BtnGuide");
    QString ExportName = QStringLiteral("BtnExport");
    // The outside window and door: fields across the full width under tree and picture, and a
    // record made by 添加 starts with the air-permeability grade "II".
    bool WideFields = false;
};

// The modal editor and picker of one construction library: the editor tree "MetrailTree1" with
// the system and the open project's library, the shown record's columns in the member's record
// frame beside its picture, and the buttons 添加, 更名, 删除, 拷贝, 导入, 导出 (and 材料编辑 for
// layered constructions). The shown record is edited in place: its row is written when the
// selection leaves it and when the form closes, however it closes; nothing is discarded, and a
// system record's edits go to the system library. A value left as shown goes back exactly as read
// (a NULL stays NULL), so that a record looked at stays as it was. A number box holding text that
// is no number is not written: the form says which box, keeps the record shown and stays open. An
// emptied number box stores 0.
class TLIB_BaseForm : public TProgramDialog
{
    Q_OBJECT
public:
    // Fills the tree from the system library and the open project (the project root stays empty
    // without one). The record frame is created by the member and owned by the form.
    TLIB_BaseForm(QWidget* owner, const SLibFormSettings& settings, TTMaterial_BaseForm* fields);
    ~TLIB_BaseForm() override;

    const SLibFormSettings& Settings() const { return m_settings; }

    // Picker use: set by the caller before the showing. With Picker 1, 确定 on a record hands it
    // (copied into the project first when it comes from elsewhere) to TargetFrame.
    int Picker = 0;
    CMaterialSelectTargetBase* TargetFrame = nullptr;

    // The selection callback of the tree: writes back the record left, shows the one selected and
    // sets the buttons.
    void MetrailTreeChange();
    // The record's category, or "0" when the root has no such row (the row then stays unread).
    QString OpenRecordQuery(int id, int root);
    void ShowRecord(int id, int root);
    // Writes the values typed in the controls into the row, and no other (CTypedRecordValues): what
    // another running copy keeps waiting on the file lands first, and a value another copy wrote
    // since the record was shown stays, named, unless the user writes over it; the boxes then show
    // the row as it stands. False (after saying which box) when a number box holds text that is no
    // number, where the user gave the waiting up, and (after telling why) when the database refuses
    // the write, the row then unchanged and the edits still on show. A row that is gone, or only
    // looked at (it keeps what another copy wrote meanwhile), writes nothing and is true.
    bool SaveRecord(int id, int root);

    void Button1Click();     // 添加
    void Button5Click();     // 更名
    void Button2Click();     // 删除
    void CopyClick();        // 拷贝
    void Button8Click();     // 材料编辑
    void BtnGuideClick();    // 导入
    void BtnExportClick();   // 导出
    void FlatButton2Click(); // 确定

    // Every way of closing writes the shown record back; a box holding no number keeps it open.
    void done(int result) override;
    // Escape and the close box close as 取消 does.
    void reject() override;

    // The tree item of the record of the ID under the root; null when none.
    QTreeWidgetItem* RecordItem(int root, int id) const;

    bool RecordShown() const { return m_recordShown; }
    int RecordId() const { return m_recordId; }
    int RecordRoot() const { return m_recordRoot; }
    const QString& RecordName() const { return m_recordName; }
    const QString& RecordCategory() const { return m_recordCategory; }
    QString SelectedCategory() const { return m_selectedCategory; }

    TMetrailTree* MetrailTree1;
    TTMaterial_BaseForm* Fields;
    TEditPicture* EditPicture1;
    TBMPButton* Button1;               // 添加
    TBMPButton* Button5;               // 更名
    TBMPButton* Button2;               // 删除
    TBMPButton* CopyButton;            // 拷贝: "BMPButton1" in the layered members, else "Button8"
    TBMPButton* LayerButton = nullptr; // 材料编辑 ("Button8"), layered members only
    TBMPButton* ImportButton;
    TBMPButton* ExportButton;
    TBMPButton* FlatButton2; // 确定
    TBMPButton* FlatButton3; // 取消
    QLabel* Label12;
    CDbQuery ADOQuery1;

private:
    void LayoutControls();
    void LoadTree();
    void SetButtons(bool add, bool remove, bool rename, bool copy);
    // The caption of the first number box whose text is no number; empty when all can be written.
    QString InvalidNumber() const;
    // InvalidNumber with the warning; true when the boxes can be written.
    bool CheckNumbers() const;
    // Writes the shown record back; false when a box holds no number or the write was refused.
    bool SaveShown();
    // The layer editor on the layers of the record of the ID in the database of its root.
    void EditLayers(const QString& name, int id, int root);
    QString ProjectCategoriesSql() const;

    SLibFormSettings m_settings;
    bool m_recordShown = false;
    int m_recordId = 0;
    int m_recordRoot = 0;
    QString m_recordName;
    QString m_recordCategory;
    bool m_categorySelected = false;
    QString m_selectedCategory = QStringLiteral("0");
    bool m_pictureStored = true;
    CHvacData m_shown; // the values the shown record was shown with
    bool m_reverting = false;
};
