#pragma once
#include "platform/ui/TProgramDialog.h"
#include <memory>

class CDbConnection;
class QComboBox;
class TBMPButton;
class TProjectInfoFields;

// The dialog "打开工程": the recent projects of the system database, the parameters of the
// selected one, and a browse button. It opens no project itself: after mrOk ComboBox1's text is
// the file to open. The preview reads only the parameter row of the selected file, through a
// connection of its own, and leaves the program's state alone (the open project's operating
// schemes, coordinate mode and output settings are not touched).
class TOpenProject : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TOpenProject(QWidget* owner = nullptr);
    ~TOpenProject() override;

    // Drops the file from the recent projects: one that failed to open is not offered again.
    static void ForgetRecent(const QString& file);
    // Adds the file to the recent projects, once: a project saved under a new name is offered.
    static void RememberRecent(const QString& file);

    // The "..." button: chooses a project file and puts it second in the list, selected.
    void Button1Click();
    // Shows the parameters of the file named in ComboBox1; nothing when it is empty. False, with
    // the cause told, when the file cannot be read as a project.
    bool ShowSelectedProject();
    // Refuses OK while no file is chosen; writes the recent list back on every close.
    void done(int result) override;
    void reject() override;

    QComboBox* ComboBox1;
    TBMPButton* FlatButton1; // ...
    TProjectInfoFields* Fields;
    TBMPButton* FlatButton2; // 确定
    TBMPButton* FlatButton3; // 取消

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillRecentList();
    // Writes the list as shown; the failure, or empty.
    QString SaveRecentList();
    // Shows the selected file, or drops it from the list when it cannot be shown.
    void ShowOrDropSelected();

    std::unique_ptr<CDbConnection> m_connection;
    QString m_shownFile; // the file whose parameters the fields show
    bool m_filled = false;
    bool m_showing = false; // inside the show event
};
