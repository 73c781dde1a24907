#pragma once
#include "platform/ui/TProgramDialog.h"

class CProjectData;
class TBMPButton;
class TProjectInfoFields;

// The dialog "工程概况": the descriptive parameters of the open project. The caller loads it and
// runs exec(); 确定 stores them into the project and its file before the dialog closes, so that a
// write the file refuses is told and kept as any dialog's 确定 is.
class TProjectSurveyForm : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TProjectSurveyForm(QWidget* owner = nullptr);

    void LoadFromData(CProjectData& data);
    void SaveToData(CProjectData& data) const;
    void reject() override;
    void done(int result) override;

    TProjectInfoFields* Fields;
    TBMPButton* Button2; // 确定
    TBMPButton* Button3; // 取消

private:
    CProjectData* m_data = nullptr;
};
