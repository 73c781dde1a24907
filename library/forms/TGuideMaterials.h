#pragma once
#include "library/CMatInOut.h"
#include "library/forms/TLibExchangeDialogBase.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "导入到系统库": reads a library exchange file, lists its named records ticked and merges the
// ticked ones into the system library, also while a project is open: then the title and a line of
// the dialog say so, and that "拷贝" brings the records into the project. Where the file's texts
// were read in two codes or could be read in another code too, the dialog shows the note naming
// them under the file's name once the file is read, before the user imports. A record meeting a
// system record of its name that it would change is asked about (CMatInOut::ImportRecords). Returns
// 1 after "确定" (also with nothing to import), after a notice counting the records added, written
// over and kept and naming those left out or met twice; 2
// after "取消"; an import that fails is shown, undone whole, and keeps the dialog open.
class TGuideMaterials : public TLibExchangeDialogBase
{
    Q_OBJECT
public:
    explicit TGuideMaterials(QWidget* parent = nullptr);

    void SetLibraryKind(int kind);
    void FillList();
    // Reads the file as the "..." button does after its file dialog.
    void LoadFile(const QString& path);

    void BMPButton2Click();
    void FlatButton2Click();

    QLineEdit* Edit1;
    QLabel* TargetNote; // shown while a project is open
    QPlainTextEdit* ReadingNote; // shown while the file read has a reading note
    TBMPButton* BMPButton2;
    const CMatInOut& Exchange() const { return m_exchange; }
    // The records the import added or wrote over: what it told as done.
    int Imported() const { return m_imported; }

private:
    CMatInOut m_exchange;
    int m_imported = 0;
    int m_libraryIndex = 0;
};
