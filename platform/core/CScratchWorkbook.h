#pragma once
#include "platform/core/CXlsxQuiet.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryDir;
struct lxw_workbook;

// A workbook of the spreadsheet library made in a folder of its own inside the program's private
// temporary folder, where the library also keeps the temporary files of its sheets; Finish closes
// it and hands back its bytes, which the caller saves where they belong. The library's messages
// stay off the terminal meanwhile. A failure names the temporary folder: its disk, not the
// target's, is the one that was full.
class CScratchWorkbook
{
public:
    CScratchWorkbook();
    ~CScratchWorkbook();
    CScratchWorkbook(const CScratchWorkbook&) = delete;
    CScratchWorkbook& operator=(const CScratchWorkbook&) = delete;

    // The open workbook; null when it could not be made (Problem() says why).
    lxw_workbook* Book() const { return m_book; }
    QString Problem() const { return m_problem; }
    // Closes the workbook and reads its bytes; false with the cause.
    bool Finish(QByteArray& bytes, QString& error);

private:
    QString Failure(const QString& cause) const;

    CXlsxQuiet m_quiet;
    std::unique_ptr<QTemporaryDir> m_folder;
    QByteArray m_tmpdir; // the library's folder, kept as long as the workbook
    lxw_workbook* m_book = nullptr;
    QString m_problem;
};
