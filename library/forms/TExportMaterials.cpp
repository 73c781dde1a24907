/*
 * Lists the records of one library table, from the project or the system database, and writes the
 * ticked ones to an exchange file. SetLibraryKind comes first: while the library index is negative
 * the list stays empty and the export button does nothing. FillList leaves m_dataSet open with one
 * list item per row in the same order, and Export relies on that order to turn ticks into record
 * IDs. Where the connection holds unconfirmed changes, Export collects those of ticked records for
 * the notice, puts the confirmed rows back under a savepoint and writes from a second query.
 */
#include "library/forms/TExportMaterials.h"

#include "library/LibrarySchema.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CConfirmedRows.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingValues.h"
#include "platform/core/Exception.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

#include <optional>

TExportMaterials::TExportMaterials(QWidget* parent) : TLibExchangeDialogBase(parent)
{
    setObjectName(QStringLiteral("ExportMaterials"));
    setWindowTitle(QStringLiteral("材料数据导出"));
    setFixedSize(456, 300);
    auto* label = new QLabel(QStringLiteral("所属库："), Panel2);
    label->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(ComboBox1, 1);
    m_top->addLayout(row);
    // The activated signal comes from the user's choice only, not from setCurrentIndex, so code
    // that sets the index calls FillList itself.
    connect(ComboBox1, &QComboBox::activated, this, &TExportMaterials::ComboBox1Change);
    connect(FlatButton2, &TBMPButton::OnClick, this, &TExportMaterials::FlatButton2Click);
    FlatButton2->SetModalResult(mrOk);
}

void TExportMaterials::SetLibraryKind(int kind)
{
    m_libraryIndex = LibIndexOfKind(kind);
    ComboBox1->clear();
    ComboBox1->addItems({QStringLiteral("工程数据"), QStringLiteral("系统数据")});
    ComboBox1->setCurrentIndex(1);
    // Ticked before the list is filled, because FillList ends with CheckBox1Click, which works
    // from this box.
    CheckBox1->setChecked(true);
    FillList(1);
}

void TExportMaterials::SelectSource(int source)
{
    // Any source but 0 becomes entry 1, the system data, so the combo index and the source number
    // stay the same.
    ComboBox1->setCurrentIndex(source == 0 ? 0 : 1);
    FillList(ComboBox1->currentIndex());
}

void TExportMaterials::FillList(int source)
{
    // List and data set are emptied first, so a fill that stops early leaves no records of the
    // former source to export.
    CheckListBox1->clear();
    m_dataSet.Close();
    if (m_libraryIndex < 0)
        return;
    // The weather table's name depends on the source; the other libraries use one table name in
    // both databases.
    const bool weather = m_libraryIndex == LibIndexWeather;
    try {
        CDbConnection* connection = nullptr;
        if (source == 0) {
            if (TDM_Project::Exists())
                connection = &TDM_Project::Current().ProjectCon;
            m_tableName = weather ? LibWeatherTable(0) : LibIndexTable(m_libraryIndex);
        } else {
            if (TDM_SysParam::Exists())
                connection = &TDM_SysParam::Current().ADOConnection2;
            m_tableName = weather ? LibWeatherTable(1) : LibIndexTable(m_libraryIndex);
        }
        // Thrown to the catch below, so a closed database and a failed query end in the same
        // warning.
        if (!connection || !connection->IsOpen())
            throw Exception(QStringLiteral("数据库没有打开"));
        m_dataSet.SetConnection(*connection);
        OpenQueryGuarded(m_dataSet, CSQLStatement(QStringLiteral("select * from %1").arg(m_tableName)));
        const bool use = m_libraryIndex == LibIndexRoomUse || m_libraryIndex == LibIndexStoreyUse;
        // No row may be skipped here: item i stands for record i + 1, and Export reads the ticks
        // by that position.
        for (m_dataSet.First(); !m_dataSet.Eof(); m_dataSet.Next()) {
            if (weather)
                AddItem(m_dataSet.AsString("Lib_name") + ':' + m_dataSet.AsString("Country") + ',' +
                        m_dataSet.AsString("Area") + ',' + m_dataSet.AsString("City"));
            else if (use)
                AddItem(m_dataSet.AsString("Name"));
            else
                AddItem(m_dataSet.AsString("catergory") + ':' + m_dataSet.AsString("Name"));
        }
        CheckBox1Click();
    } catch (const Exception&) {
        // With the data set closed, Export stops at its first test even if some items had already
        // been listed.
        m_dataSet.Close();
        CTool::Current().ShowMessageBox(QStringLiteral("警告"), QStringLiteral("连接或者查询数据库失败"), 0, 2);
    }
}

void TExportMaterials::ComboBox1Change()
{
    FillList(ComboBox1->currentIndex());
}

namespace {
// The record's ID by the row's image; invalid where the table has none.
QVariant IdOf(const QStringList& columns, const std::optional<QVariantList>& row)
{
    const qsizetype id = columns.indexOf(QStringLiteral("ID"));
    return row && id >= 0 && id < row->size() ? row->at(id) : QVariant();
}
} // namespace

void TExportMaterials::Export(const QString& path)
{
    if (!m_dataSet.IsOpen() || m_dataSet.RecordCount() == 0) {
        CTool::Current().ShowMessageBox(QStringLiteral("不导出文件"), QStringLiteral("数据为空！"), 6, 2);
        return;
    }
    // Rows without an item (a list cut short by a failure) count as unticked.
    QByteArray flags = CheckFlags();
    // Three items for five records give 1,1,1,0,0 when all are ticked, and the loop below can read
    // a flag for each record.
    flags.resize(m_dataSet.RecordCount(), 0);
    // IDs are kept because positions can shift once the confirmed rows are back.
    QSet<QString> ticked;
    for (int r = 0; r < m_dataSet.RecordCount(); ++r)
        if (flags.at(r)) {
            // Records are numbered from 1, flags from 0.
            m_dataSet.MoveTo(r + 1);
            if (m_dataSet.HasField(QStringLiteral("ID")))
                ticked.insert(m_dataSet.AsString(QStringLiteral("ID")));
        }
    const QString connection = m_dataSet.ConnectionName();
    QString error;
    // Stays negative if an exception comes before the writing, which leads to the error message
    // below; 0 would count as a success.
    int written = -1;
    QStringList unconfirmed;
    QStringList where;
    try {
        // What the dialogs around wrote and nobody confirmed is not the library's yet: the records go
        // as the file holds them, and what stays behind is named.
        const CConfirmedRows confirmed(connection);
        where = confirmed.Where();
        std::vector<CRowImages::SKey> keys;
        for (const CRowImages::SKey& key : confirmed.Rows().Keys())
            if (key.Table.compare(m_tableName, Qt::CaseInsensitive) == 0)
                keys.push_back(key);
        // The present values must be read before WriteBack, or both images of a row would be the
        // same and no change would be found.
        CRowImages now(connection);
        now.Read(keys);
        for (const CRowImages::SKey& key : keys) {
            const QStringList columns = now.Columns(key.Table);
            const auto before = confirmed.Rows().Values(key);
            const auto after = now.Values(key);
            // A deleted row has no present image, so its ID is taken from the confirmed one.
            if (!ticked.contains(IdOf(columns, after ? after : before).toString()))
                continue;
            const QString record = CWaitingValues::Record(connection, key.Table, key.RowId, columns, after ? after : before);
            // No confirmed image means the row was added, no present one that it was deleted. With
            // both, only differing values are listed; a row rewritten with equal values is not
            // mentioned.
            if (!before)
                unconfirmed << QStringLiteral("新增%1（没有导出）").arg(record);
            else if (!after)
                unconfirmed << QStringLiteral("删除%1（按文件中的记录导出）").arg(record);
            else if (const QStringList changes = CWaitingValues::Changes(key.Table, columns, *before, *after); !changes.isEmpty())
                unconfirmed << record + QStringLiteral("：") + changes.join(QStringLiteral("，"));
        }
        // Filled only when something is unconfirmed. Declared before fileRows, it is destroyed
        // after it, so the query is gone when the savepoint ends. No Commit is called: the rows
        // are put back for the writing only.
        std::optional<CSavepoint> trial;
        CDbQuery fileRows(connection);
        CDbQuery* rows = &m_dataSet;
        if (!confirmed.Empty()) {
            trial.emplace(connection);
            confirmed.WriteBack();
            fileRows.SetSQL(m_dataSet.SQL());
            fileRows.Open();
            rows = &fileRows;
            // The ticks are matched anew by ID. With records 4, 9 and 12 listed, 4 and 12 ticked
            // and 9 unconfirmed, the file gives 4 and 12 and the flags become 1,1; the old 1,0,1
            // would have dropped 12. Without an ID column the position decides.
            QByteArray fileFlags(fileRows.RecordCount(), 0);
            for (fileRows.First(); !fileRows.Eof(); fileRows.Next())
                fileFlags[fileRows.RecNo() - 1] =
                    fileRows.HasField(QStringLiteral("ID"))
                        ? char(ticked.contains(fileRows.AsString(QStringLiteral("ID"))))
                        : (fileRows.RecNo() <= flags.size() ? flags.at(fileRows.RecNo() - 1) : char(0));
            flags = fileFlags;
        }
        // Counted after the matching, so a ticked record that is not in the file yet is left out
        // of the number.
        m_exchange.Init(ComboBox1->currentText(), m_libraryIndex, int(flags.count(char(1))));
        // Layers too are read as the file holds them, till the trial is given up.
        written = m_exchange.WriteFile(path, *rows, flags, m_tableName, error);
    } catch (const Exception& e) {
        error = e.Message();
    }
    // The savepoint ended with the try block, so no message box below is shown while the confirmed
    // rows are put back.
    if (written < 0) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), error, 6, 1);
        return;
    }
    // The path is filled in last, so a percent sign in it is not taken for a place marker.
    QString text = QStringLiteral("已导出%1条记录到文件%2").arg(written).arg(QDir::toNativeSeparators(path));
    // Both texts go in with one arg call, so a "%2" inside a dialog's name stays as it is. The
    // join supplies the inner quotes: two names A and B read “A”“B”.
    if (!unconfirmed.isEmpty())
        text += QStringLiteral("\n导出的是文件中已确认的值；下列修改在“%1”中尚未确认，没有导出：\n%2")
                    .arg(where.join(QStringLiteral("”“")), unconfirmed.join(QLatin1Char('\n')));
    CTool::Current().ShowMessageBox(QStringLiteral("导出成功"), text, 6, 2);
}

void TExportMaterials::FlatButton2Click()
{
    if (m_libraryIndex < 0)
        return;
    const QString ext = LibFileExt(m_libraryIndex);
    // The library's extension in place of the one typed: abc.txt writes abc.wq.
    const auto target = [ext](const QString& chosen) {
        // Only the last suffix is replaced: a.b.txt becomes a.b.wq, while abc without a suffix
        // just gets the extension added. A name already ending in .wq comes out unchanged.
        const QFileInfo info(chosen);
        return (info.suffix().isEmpty() ? chosen : info.path() + '/' + info.completeBaseName()) + ext;
    };
    QString file;
    // The dialog is given the same rule for the name as the Export call, so the file it treats as
    // replaced is the one written.
    if (!CTool::Current().GetSaveFileName(
            QStringLiteral("材料数据导出"),
            QStringLiteral("%1文件(*%2)").arg(LibIndexName(m_libraryIndex), ext), file,
            CTool::Replacing([&target](const QString& chosen, int) { return QStringList{target(chosen)}; })))
        return;
    Export(target(file));
}
