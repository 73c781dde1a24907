#pragma once
#include "platform/ui/TProgramDialog.h"
#include "project/CNewProjectMaker.h"
#include <QHash>
#include <functional>

class CProjectData;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class TBMPButton;
class TControlEdit;

// The dialog "新建工程": the project's file name and folder, blank project or template, and the
// project's descriptive parameters. It creates nothing; the New-project command sets
// SaveLocation, runs it and reads Edit1, Edit2, the "新建方式" index and ComboBox1 after OK.
class TNewProject : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TNewProject(QWidget* owner = nullptr);

    // The folder under which the project's own folder is formed.
    QString SaveLocation;
    // Picks a folder starting at the given one; a null text cancels. Replaceable by tests.
    std::function<QString(const QString& start)> BrowseFolder;
    // Asked at "确定" with what was typed: false (told why) keeps the dialog open as it is.
    std::function<bool(const CNewProjectRequest& request)> Accepting;
    // The project asked for: file name, folder, blank project or template.
    CNewProjectRequest Request() const;

    // Clears the edits, lists the installed templates (dropping rows whose file is gone) and
    // proposes a name no project under SaveLocation has: "未命名工程", else "未命名工程1",
    // "未命名工程2"... Runs when the dialog is first shown; shown again (the project asked for could
    // not be made) it holds what was typed. A folder browsed to proposes anew while the name
    // proposed stands.
    void FormShow();
    // Edit2 from SaveLocation and Edit1.
    void UpdateFolder();
    void FlatButton1Click();
    void FlatButton2Click();
    void ComboBox1Change();
    void reject() override;
    // With "模板" chosen, the template's unit and parameters in the boxes left empty (or showing what
    // an earlier template gave): what the dialog shows is what the project made from it holds. With
    // "空工程", those boxes empty again. A unit the user clicked, and a box typed, stay.
    void ShowTemplateParameters();

    int RadioGroup1Index() const;
    int RadioGroup2Index() const;
    void SetRadioGroup2Index(int index);

    // The typed parameters, as typed, into the project parameters (not written to the database).
    void GetProjectData(CProjectData& data) const;

    TControlEdit* Edit1;
    TControlEdit* Edit2;
    TBMPButton* FlatButton1;
    TControlEdit* ControlEdit2;
    TControlEdit* ControlEdit3;
    TControlEdit* ControlEdit4;
    TControlEdit* ControlEdit5;
    TControlEdit* ControlEdit6;
    TControlEdit* ControlEdit7;
    QDateEdit* DateTimePicker1;
    QGroupBox* RadioGroup1;
    QGroupBox* RadioGroup2;
    QComboBox* ComboBox1;
    TBMPButton* FlatButton2;
    TBMPButton* FlatButton3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The top left corner moved as little as needed to keep the dialog on the screen of its owner.
    QPoint OnScreen(QPoint topLeft) const;
    void ProposeName();

    QButtonGroup* m_unitButtons;
    QString m_proposed;
    bool m_filled = false;
    QButtonGroup* m_modeButtons;
    // The boxes a template filled, with what it put there.
    QHash<TControlEdit*, QString> m_fromTemplate;
    bool m_unitClicked = false;
};
