#include "climate/forms/TScheduleImportFormBase.h"

#include "climate/CScheduleRules.h"
#include "platform/core/CConfirmedRows.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingNotice.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/ui/CCancelUndo.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QVBoxLayout>

#include <optional>

namespace {
QString NewConnectionName()
{
    static int counter = 0;
    return QStringLiteral("ScheduleExchange%1").arg(++counter);
}

QListWidget* NameList(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

bool Holds(const QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QString ReleaseData = QStringLiteral("发行数据");
} // namespace

TScheduleImportFormBase::TScheduleImportFormBase(CDbQuery& dataSet, const QString& caption, QWidget* owner)
    : TProgramDialog(owner, NoCancel),
      m_projectOpen(CScheduleRules(dataSet).IsProjectDatabase()),
      FountainQuery(dataSet.ConnectionName()),
      ADOConnection2(NewConnectionName()),
      TargetQuery(ADOConnection2)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    GroupBox1 = new QGroupBox(m_projectOpen ? QStringLiteral("工程数据") : QStringLiteral("系统数据"), this);
    ListBox1 = NameList(GroupBox1);
    auto* left = new QVBoxLayout(GroupBox1);
    left->addWidget(ListBox1);

    GroupBox2 = new QGroupBox(m_projectOpen ? QStringLiteral("系统数据及其他工程数据")
                                            : QStringLiteral("发行数据及其他工程数据"),
                              this);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->addItems({m_projectOpen ? QStringLiteral("系统数据") : ReleaseData, QStringLiteral("其它工程数据")});
    ListBox2 = NameList(GroupBox2);
    auto* right = new QVBoxLayout(GroupBox2);
    right->addWidget(ComboBox1);
    right->addWidget(ListBox2);

    Button1 = new TBMPButton(QStringLiteral(">>"), this);
    Button3 = new TBMPButton(QStringLiteral("<<"), this);
    Button2 = new TBMPButton(QStringLiteral("关闭"), this);
    Button2->SetModalResult(mrOk);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(Button1);
    middle->addWidget(Button3);
    middle->addStretch();
    middle->addWidget(Button2);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(middle);
    layout->addWidget(GroupBox2, 1);
    resize(560, 360);

    connect(ComboBox1, &QComboBox::activated, this, &TScheduleImportFormBase::ComboBox1Change);
    connect(Button1, &TBMPButton::OnClick, this, &TScheduleImportFormBase::Button1Click);
    connect(Button3, &TBMPButton::OnClick, this, &TScheduleImportFormBase::Button3Click);
}

TScheduleImportFormBase::~TScheduleImportFormBase() = default;

QString TScheduleImportFormBase::PartnerFile() const
{
    if (ComboBox1->currentIndex() == 1)
        return m_otherFile;
    return CProgramFolder::Resolve(m_projectOpen ? QStringLiteral("System\\SysData.dat")
                                                 : QStringLiteral("IssueData\\SysData.dat"));
}

bool TScheduleImportFormBase::LoadPartner()
{
    const QString file = PartnerFile();
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), QStringLiteral("系统找不到文件\n") + file, 6, 1);
        // Nothing to exchange with: the form closes, the program goes on.
        done(mrCancel);
        return false;
    }
    // The partner may be a file another running copy of the program keeps confirmed edits of waiting
    // on (the system data, a project open there): listed and copied without them, it would show and
    // carry what the user there replaced. They land first, or the partner is not taken, named.
    try {
        CWaitingWritesFirst::Land(file, windowTitle());
    } catch (const CWritesWaitFirst& waiting) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), waiting.Message(), 6, 1);
        // Without a partner listed before the form closes, the program goes on; else that partner
        // stays, and the choice shows it.
        if (!ADOConnection2.IsOpen()) {
            done(mrCancel);
            return false;
        }
        if (m_partnerIndex == 1)
            m_otherFile = ADOConnection2.FileName();
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(m_partnerIndex);
        Button1->setEnabled(ComboBox1->currentText() != ReleaseData);
        return false;
    }
    TargetQuery.Close();
    ADOConnection2.Open(file);
    m_partnerIndex = ComboBox1->currentIndex();
    ListBox2->clear();
    const int rows = CTool::OpenQuery(TargetQuery, CSQLStatement(PartnerNamesSql()));
    for (int row = 1; row <= rows; ++row) {
        TargetQuery.MoveTo(row);
        ListBox2->addItem(TargetQuery.Field(0).toString());
    }
    Button1->setEnabled(ComboBox1->currentText() != ReleaseData);
    return true;
}

void TScheduleImportFormBase::ComboBox1Change(int index)
{
    if (index == 1) {
        QString file = m_otherFile;
        if (!CTool::Current().GetOpenFileName(QStringLiteral("打开"), QStringLiteral("工程文件(*.VLZ)"),
                                              file)) {
            // The partner stays the one listed, and the choice shows it.
            const QSignalBlocker blocker(ComboBox1);
            ComboBox1->setCurrentIndex(m_partnerIndex);
            return;
        }
        m_otherFile = file;
    }
    Button1->setEnabled(ComboBox1->currentText() != ReleaseData);
    LoadPartner();
}

void TScheduleImportFormBase::CopySelected(QListWidget* from, QListWidget* to, CDbQuery& source,
                                           CDbQuery& destination, const QString& destinationFile)
{
    CScheduleExchange exchange(source, destination, Subject());
    // What goes into another file is what the source's file holds: edits the dialogs around have
    // not confirmed, which their 取消 gives up, stay behind. Read so in a unit given up after.
    const CConfirmedRows confirmed(source.ConnectionName());
    std::optional<CSavepoint> asFiled;
    QSet<QString> filed;
    if (!confirmed.Empty()) {
        asFiled.emplace(source.ConnectionName());
        confirmed.WriteBack();
        CDbQuery names(source.ConnectionName());
        OpenQueryGuarded(names, CSQLStatement(PartnerNamesSql()));
        for (names.First(); !names.Eof(); names.Next())
            filed.insert(names.Field(0).toString().toCaseFolded());
    }
    const QString dialogs = confirmed.Where().join(QStringLiteral("”、“"));
    QStringList unconfirmed;
    int count = 0;
    for (int row = 0; row < from->count(); ++row) {
        const QString name = from->item(row)->text();
        if (!from->item(row)->isSelected())
            continue;
        if (asFiled && !filed.contains(name.toCaseFolded())) {
            unconfirmed << QStringLiteral("“%1”").arg(name);
            continue;
        }
        if (!Copy(exchange, name))
            continue;
        ++count;
        if (!Holds(to, name))
            to->addItem(name);
    }
    asFiled.reset();
    const QString notCopied =
        unconfirmed.isEmpty()
            ? QString()
            : QStringLiteral("%1只在“%2”尚未确认的修改中，没有复制：请在“%2”中按“确定”保存后再复制。")
                  .arg(unconfirmed.join(QStringLiteral("、")), dialogs);
    if (count == 0) {
        if (!notCopied.isEmpty())
            CTool::Current().ShowMessage(notCopied);
        return;
    }
    // Told as copied, the schedules stand however a dialog this form was opened from closes.
    CCancelUndo::Keep(this);
    QString notice = QStringLiteral("复制了%1条数据到%2").arg(count).arg(QDir::toNativeSeparators(destinationFile));
    if (!confirmed.Empty())
        notice += QStringLiteral("\n复制的是文件中保存的内容，“%1”中尚未确认的修改没有复制。").arg(dialogs);
    if (!notCopied.isEmpty())
        notice += QLatin1Char('\n') + notCopied;
    // A week copied over days the user kept no longer reads as in its source: said, as it moves loads.
    if (const QStringList kept = exchange.KeptDays(); !kept.isEmpty())
        notice += QStringLiteral("\n下列日时间表保留了目标中原有的内容，复制来的时间表使用的是它们，而不是来源中的同名日时间表：\n") +
                  kept.join(QLatin1Char('\n'));
    // Kept to wait for the file, or left to a dialog's 确定, the copies are not in it yet.
    const QString pending = CWaitingNotice::Pending(destinationFile);
    if (!pending.isEmpty())
        notice += QLatin1Char('\n') + pending;
    CTool::Current().ShowMessageBox(pending.isEmpty() ? QStringLiteral("成功复制") : QStringLiteral("复制"),
                                    notice, 6, 2);
}

void TScheduleImportFormBase::Button1Click()
{
    if (Button1->isEnabled())
        CopySelected(ListBox1, ListBox2, FountainQuery, TargetQuery, ADOConnection2.FileName());
}

void TScheduleImportFormBase::Button3Click()
{
    CopySelected(ListBox2, ListBox1, TargetQuery, FountainQuery,
                 QSqlDatabase::database(FountainQuery.ConnectionName(), false).databaseName());
}
