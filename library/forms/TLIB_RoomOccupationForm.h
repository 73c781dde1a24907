#pragma once
#include "library/forms/CRoomUseVersions.h"
#include "library/forms/TLIB_OccupationFormBase.h"

class QAction;
class QToolBar;
class TBMPButton;
class TRoomOccupationFields;

// "房间用途": the editor of the room-use library (kind code 16) with its action tool bar, the six
// schedule choosers and "应用于工程", which writes the shown project record back and opens the
// dialog that applies a room use to the project's rooms with that record chosen. Closing empties
// the room-use cache and the room-use name list, so rooms and pages read the edits.
class TLIB_RoomOccupationForm : public TLIB_OccupationFormBase
{
    Q_OBJECT
public:
    explicit TLIB_RoomOccupationForm(QWidget* owner = nullptr);

    // Leaving a record writes it back; a record node is shown, any other node keeps the record
    // remembered. Commands: the project's records offer 添加, 更名, 删除 and 应用于工程, the others
    // 拷贝 while a project is open.
    void MetrailTreeChange() override;

    void Action_newExecute();
    void Action_renameExecute();
    void Action_delExecute();
    void Action_copytoprjExecute();
    void Action_importExecute();
    void Action_exportExecute();
    void BMPButton1Click();  // 应用于工程
    void FlatButton2Click(); // 确定

    TRoomOccupationFields* RoomFields;
    QToolBar* ToolBar1;
    QAction* Action_new;
    QAction* Action_rename;
    QAction* Action_del;
    QAction* Action_import;
    QAction* Action_export;
    QAction* Action_copytoprj;
    TBMPButton* BMPButton1;  // 应用于工程
    TBMPButton* FlatButton2; // 确定
    TBMPButton* FlatButton3; // 取消

protected:
    void showEvent(QShowEvent* event) override;
    QVariantMap NewRecordValues() const override;
    void SaveFailed(const Exception& failure) override;
    void Closed() override;

private:
    CRoomUseVersions m_versions;
};
