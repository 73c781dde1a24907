#pragma once
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class CSavepoint;
class QDialog;
class QWidget;

// Only 确定 keeps: a dialog of the program with a 取消 button, shown modally, holds everything
// written to the open databases (project, system library, settings) from the moment it shows in a
// savepoint of each connection. 确定 (any result but a cancel) releases them; 取消, Esc and the
// close box roll them back before exec() returns, so that the caller reloads what stands. Savepoints nest, so a dialog opened from another is undone with it.
// One filter on the application object serves every dialog.
class CCancelUndo : public QObject
{
public:
    // Installs the filter on the running application once; later calls do nothing.
    static void Install();

    // Whether closing the dialog other than by 确定 undoes what was written while it was open.
    static bool Undoes(const QDialog& dialog);
    // A dialog without a 取消 whose close box still gives up what was done in it.
    static void MarkUndoing(QDialog& dialog);

    // What the dialog holding the widget wrote so far stands, however it closes (a 保存 of its own).
    static void Keep(QWidget* inside);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    struct SOpenDialog;

    static QPointer<CCancelUndo>& Installed();
    void Opened(QDialog& dialog);
    void Closed(const QDialog* dialog, int result);
    static std::vector<std::unique_ptr<CSavepoint>> TakeSavepoints();
    static void Release(std::vector<std::unique_ptr<CSavepoint>>& savepoints);

    std::vector<std::unique_ptr<SOpenDialog>> m_open;
};
