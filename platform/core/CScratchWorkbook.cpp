#include "platform/core/CScratchWorkbook.h"

#include "platform/core/CFileWriteError.h"
#include "platform/core/CPrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <xlsxwriter.h>

CScratchWorkbook::CScratchWorkbook()
{
    const QString temporary = CPrivateTempFolder::Path();
    if (temporary.isEmpty()) {
        m_problem = Failure(CFileWriteError::Cause(CPrivateTempFolder::Problem()));
        return;
    }
    m_folder = std::make_unique<QTemporaryDir>(temporary + QStringLiteral("/workbook-XXXXXX"));
    if (!m_folder->isValid()) {
        m_problem = Failure(CFileWriteError::Cause(m_folder->errorString()));
        return;
    }
    // Without a folder of its own the library keeps its sheets in the system's fixed one (/tmp),
    // whatever TMPDIR says.
    m_tmpdir = QFile::encodeName(m_folder->path());
    lxw_workbook_options options{};
    options.tmpdir = m_tmpdir.data();
    errno = 0;
    m_book = workbook_new_opt(QFile::encodeName(m_folder->filePath(QStringLiteral("book.xlsx"))).constData(), &options);
    if (!m_book)
        m_problem = Failure(CXlsxQuiet::Cause(LXW_ERROR_CREATING_XLSX_FILE, errno));
}

CScratchWorkbook::~CScratchWorkbook()
{
    if (m_book)
        lxw_workbook_free(m_book);
}

bool CScratchWorkbook::Finish(QByteArray& bytes, QString& error)
{
    if (!m_book) {
        error = m_problem;
        return false;
    }
    const lxw_error closed = workbook_close(m_book);
    m_book = nullptr;
    if (closed != LXW_NO_ERROR) {
        error = Failure(CXlsxQuiet::Cause(closed, errno));
        return false;
    }
    QFile made(m_folder->filePath(QStringLiteral("book.xlsx")));
    if (!made.open(QIODevice::ReadOnly)) {
        error = Failure(CFileWriteError::Cause(made.errorString()));
        return false;
    }
    bytes = made.readAll();
    return true;
}

QString CScratchWorkbook::Failure(const QString& cause) const
{
    return QStringLiteral("无法在临时文件夹%1中生成工作簿：%2").arg(QDir::toNativeSeparators(QDir::tempPath()), cause);
}
