#include "library/forms/TGuideMaterials.h"

#include "library/LibrarySchema.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingNotice.h"
#include "platform/core/Exception.h"
#include "platform/ui/CCancelUndo.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kGuideWidth = 455;
constexpr int kGuideHeight = 320;
// Four lines of the note; a longer one scrolls.
constexpr int kGuideNoteLines = 4;
} // namespace

TGuideMaterials::TGuideMaterials(QWidget* parent) : TLibExchangeDialogBase(parent)
{
    setObjectName(QStringLiteral("GuideMaterials"));
    // The import goes into the system library whatever library the editor shows; with a project
    // open the user may expect it in the project's.
    const bool projectOpen = TDM_Project::Exists() && TDM_Project::Current().ProjectCon.IsOpen();
    setWindowTitle(projectOpen ? QStringLiteral("导入到系统库（系统数据）") : QStringLiteral("导入到系统库"));
    setFixedSize(kGuideWidth, kGuideHeight);
    auto* label = new QLabel(QStringLiteral("打开文件："), Panel2);
    label->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    BMPButton2 = new TBMPButton(QStringLiteral("..."), Panel2);
    BMPButton2->setObjectName(QStringLiteral("BMPButton2"));
    BMPButton2->setFixedWidth(30);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(Edit1, 1);
    row->addWidget(BMPButton2);
    m_top->addLayout(row);
    // Two lines of their own: a wrapped label would take the height of the buttons in the fixed dialog.
    TargetNote = new QLabel(QStringLiteral("记录导入到“系统数据”，不进入当前工程；\n"
                                           "要在工程中使用，请在库中选中它们，按“拷贝”复制到“工程数据”。"),
                            Panel2);
    TargetNote->setObjectName(QStringLiteral("TargetNote"));
    TargetNote->setVisible(projectOpen);
    m_top->addWidget(TargetNote);
    // The dialog grows by the note's height while it shows one: the list keeps its rows.
    ReadingNote = new QPlainTextEdit(Panel2);
    ReadingNote->setObjectName(QStringLiteral("ReadingNote"));
    ReadingNote->setReadOnly(true);
    ReadingNote->setFrameShape(QFrame::NoFrame);
    ReadingNote->setBackgroundRole(QPalette::Window);
    QPalette palette = ReadingNote->palette();
    palette.setColor(QPalette::Text, Qt::darkRed);
    ReadingNote->setPalette(palette);
    ReadingNote->setFixedHeight(ReadingNote->fontMetrics().lineSpacing() * kGuideNoteLines +
                                2 * static_cast<int>(ReadingNote->document()->documentMargin()));
    ReadingNote->setVisible(false);
    m_top->addWidget(ReadingNote);
    connect(BMPButton2, &TBMPButton::OnClick, this, &TGuideMaterials::BMPButton2Click);
    // The dialog ends itself after a successful import: a failed one keeps it open.
    connect(FlatButton2, &TBMPButton::OnClick, this, &TGuideMaterials::FlatButton2Click);
}

void TGuideMaterials::SetLibraryKind(int kind)
{
    m_libraryIndex = LibIndexOfKind(kind);
}

void TGuideMaterials::BMPButton2Click()
{
    QString file;
    if (!CTool::Current().GetOpenFileName(
            QStringLiteral("导入到系统库"),
            QStringLiteral("%1文件(*%2)").arg(LibIndexName(m_libraryIndex), LibFileExt(m_libraryIndex)),
            file))
        return;
    LoadFile(file);
}

void TGuideMaterials::LoadFile(const QString& path)
{
    Edit1->setText(path);
    m_exchange.LoadFile(path);
    FillList();
    const QString& note = m_exchange.ReadingNote();
    ReadingNote->setPlainText(note);
    ReadingNote->setVisible(!note.isEmpty());
    setFixedSize(kGuideWidth, kGuideHeight + (note.isEmpty() ? 0 : ReadingNote->height() + qMax(0, m_top->spacing())));
}

void TGuideMaterials::FillList()
{
    CheckListBox1->clear();
    for (int r = 0; r < m_exchange.GetRecordCount(); ++r) {
        const QString name = m_exchange.GetRecordName(r);
        if (!name.isEmpty())
            AddItem(name);
    }
    CheckBox1->setChecked(true);
    CheckBox1Click();
}

void TGuideMaterials::FlatButton2Click()
{
    const QByteArray flags = CheckFlags();
    if (m_libraryIndex >= 0 && flags.contains(char(1)) && TDM_SysParam::Exists()) {
        const QString table = m_libraryIndex == LibIndexWeather ? LibWeatherTable(1) : LibIndexTable(m_libraryIndex);
        CDbQuery query(TDM_SysParam::Current().ADOConnection2);
        SLibImportReport report;
        try {
            report = m_exchange.ImportRecords(query, flags, table);
        } catch (const Exception& e) {
            CTool::Current().ShowMessage(e.Message());
            return;
        }
        m_imported = report.Imported();
        // Told as done, the import stands however the dialogs around it close: kept before it is told.
        if (m_imported > 0)
            CCancelUndo::Keep(this);
        QString text = report.Text(QStringLiteral("系统数据"));
        // Kept while another program holds the file, the import is not in it yet: said so.
        if (const QString pending = CWaitingNotice::Pending(TDM_SysParam::Current().ADOConnection2.FileName()); !pending.isEmpty())
            text += QStringLiteral("\n") + pending;
        if (TargetNote->isVisibleTo(this) && report.Imported() > 0)
            text += QStringLiteral("\n要在工程中使用，请在库中选中它们，按“拷贝”复制到“工程数据”。");
        CTool::Current().ShowMessageBox(QStringLiteral("导入"), text, 6, 2);
        for (const QString& unusual : m_exchange.UnusualValues())
            CSysOutputManage::Instance().AddOutputLine(SysOutputWarning, unusual);
    }
    done(mrOk);
}
