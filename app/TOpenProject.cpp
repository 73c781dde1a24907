#include "app/TOpenProject.h"

#include "app/TProjectInfoFields.h"
#include "model/CProjectData.h"
#include "model/CSysRegistry.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/ui/CCancelUndo.h"
#include "platform/ui/TApplication.h"
#include "project/CSystemGlobalData.h"
#include "widgets/DialogFace.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kRecentName = QStringLiteral("ProjectFileName");

// Reading another file's parameters must not act on the running program: without the host the
// load neither sets the coordinate actions nor reloads the open project's operating schemes, and
// the hours per row of the hourly output are put back as they were.
class CPreviewGuard
{
public:
    CPreviewGuard() : m_host(CProjectData::Host()), m_maxTime(CProjectData::MaxTime())
    {
        CProjectData::SetHost(nullptr);
    }
    ~CPreviewGuard()
    {
        CProjectData::SetHost(m_host);
        CProjectData::SetMaxTime(m_maxTime);
    }
    CPreviewGuard(const CPreviewGuard&) = delete;
    CPreviewGuard& operator=(const CPreviewGuard&) = delete;

private:
    CProjectDataHost* m_host;
    int m_maxTime;
};

} // namespace

TOpenProject::TOpenProject(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("OpenProject"));
    setWindowTitle(QStringLiteral("打开工程"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ApplyDialogFace(this);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setMaxVisibleItems(20);
    ComboBox1->setMinimumContentsLength(40);
    // A project's path is read whole, its file name last: the box is as wide as the longest listed.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FlatButton1 = new TBMPButton(QStringLiteral("..."), this);
    FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
    FlatButton1->setFixedSize(25, 22);
    Fields = new TProjectInfoFields(this);
    const SOkCancelRow buttons = MakeOkCancelRow(
        this, {.OkName = QStringLiteral("FlatButton2"), .CancelName = QStringLiteral("FlatButton3"),
               .CancelResult = mrCancel});
    FlatButton2 = buttons.Ok;
    FlatButton2->SetModalResult(mrOk);
    FlatButton3 = buttons.Cancel;

    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("工程文件名："), this));
    file->addWidget(ComboBox1, 1);
    file->addWidget(FlatButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(Fields);
    layout->addLayout(buttons.Row);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ShowOrDropSelected(); });
    connect(FlatButton1, &TBMPButton::OnClick, this, &TOpenProject::Button1Click);
}

TOpenProject::~TOpenProject() = default;

void TOpenProject::showEvent(QShowEvent* event)
{
    if (!m_filled) {
        m_filled = true;
        // A message box run inside the show event leaves the dialog without its last row: a preview
        // that fails now says why once the dialog is on screen.
        m_showing = true;
        FillRecentList();
        m_showing = false;
        // The list arrives after the dialog took its size: it widens to the longest path before it
        // is placed, no wider than the screen.
        layout()->invalidate();
        layout()->activate();
        const int wanted = sizeHint().width();
        const QScreen* shown = screen();
        const int room = shown ? shown->availableGeometry().width() : wanted;
        if (wanted > width())
            resize(qMin(wanted, room), height());
    }
    QDialog::showEvent(event);
}

void TOpenProject::FillRecentList()
{
    CSysRegistry registry;
    QString active;
    registry.ReadValue(QStringLiteral("ActiveProjectName"), active);
    QStringList files;
    registry.ReadValues(kRecentName, files);
    files.removeIf([](const QString& path) { return !QFileInfo(path).isFile(); });
    files.removeDuplicates();
    files.sort(Qt::CaseInsensitive);

    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(files);
    const int index = files.indexOf(active);
    ComboBox1->setCurrentIndex(files.isEmpty() ? -1 : (index >= 0 ? index : 0));
    ShowOrDropSelected();
}

bool TOpenProject::ShowSelectedProject()
{
    const QString file = ComboBox1->currentText();
    if (file.isEmpty())
        return true;
    try {
        // The open project is read through its own connection, with what waits to be written to it;
        // another connection would have to wait for that first.
        const CSystemGlobalData& global = CSystemGlobalData::Current();
        const bool open = global.IsProjectOpen() && CRegularFile::SameFile(file, global.ProjectFilePath());
        // A file that cannot be opened is named for what it is, not only as a database that failed.
        if (const QString refusal = open ? QString() : CSystemGlobalData::OpenRefusal(file); !refusal.isEmpty())
            throw Exception(refusal);
        if (!open && !m_connection)
            m_connection = std::make_unique<CDbConnection>(QStringLiteral("OpenProjectPreview"));
        if (!open)
            m_connection->Open(file);
        CDbQuery query(open ? TDM_Project::Current().ProjectCon : *m_connection);
        CProjectData preview;
        preview.DataSet = &query;
        {
            const CPreviewGuard guard;
            preview.LoadProjectData();
        }
        Fields->LoadFromData(preview);
        m_shownFile = file;
        return true;
    } catch (const Exception& e) {
        // The fields keep what they showed.
        if (m_showing)
            QMetaObject::invokeMethod(
                this, [message = e.Message()] { TApplication::ShowException(message); },
                Qt::QueuedConnection);
        else
            TApplication::ShowException(e.Message());
        return false;
    }
}

void TOpenProject::ShowOrDropSelected()
{
    if (ShowSelectedProject())
        return;
    // A file that cannot be previewed cannot be opened either: it leaves the list, and the
    // project shown before stays selected.
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->removeItem(ComboBox1->currentIndex());
    ComboBox1->setCurrentIndex(ComboBox1->findText(m_shownFile));
}

void TOpenProject::Button1Click()
{
    QString file = CProgramFolder::Path();
    if (!CTool::Current().GetOpenFileName(QStringLiteral("打开工程"),
                                          QStringLiteral("工程文件(*.VLZ *.QOR *.XML *.vlz *.qor *.xml)"),
                                          file))
        return;
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QStringLiteral("qor") || suffix == QStringLiteral("xml")) {
        // The converter of the older formats is an outside program that this system lacks.
        CTool::Current().ShowMessageBox(
            QStringLiteral("提示"),
            QStringLiteral("旧格式工程文件（*.QOR、*.XML）需要由格式转换程序“VoroConvert.exe”转换，"
                           "本系统中没有该程序，无法打开此文件。"),
            6, 2);
        return;
    }

    const QSignalBlocker blocker(ComboBox1);
    const int listed = ComboBox1->findText(file);
    if (listed >= 0)
        ComboBox1->removeItem(listed);
    ComboBox1->insertItem(ComboBox1->count() > 0 ? 1 : 0, file);
    ComboBox1->setCurrentIndex(ComboBox1->findText(file));
    ShowOrDropSelected();
}

QString TOpenProject::SaveRecentList()
{
    QStringList files;
    for (int i = 0; i < ComboBox1->count(); ++i)
        files << ComboBox1->itemText(i);
    if (!ComboBox1->currentText().isEmpty() && !files.contains(ComboBox1->currentText()))
        files << ComboBox1->currentText();
    QString failure;
    CSysRegistry().WriteValues(kRecentName, files, &failure);
    return failure;
}

void TOpenProject::ForgetRecent(const QString& file)
{
    CSysRegistry registry;
    QStringList files;
    registry.ReadValues(kRecentName, files);
    if (files.removeAll(file) > 0) {
        registry.WriteValues(kRecentName, files);
        // A file that is no project leaves the list for good, whichever way the dialog closes.
        CCancelUndo::Keep(QApplication::activeModalWidget());
    }
}

void TOpenProject::RememberRecent(const QString& file)
{
    CSysRegistry registry;
    QStringList files;
    registry.ReadValues(kRecentName, files);
    if (!files.contains(file))
        registry.InsertValue(kRecentName, file);
}

void TOpenProject::done(int result)
{
    if (result == mrOk && ComboBox1->currentText().isEmpty())
        return;
    if (const QString failure = SaveRecentList(); !failure.isEmpty()) {
        // Another program holds the system parameters (a second copy whose write waits), the disk is
        // full: the project chosen would open without its place in the list. Unless the user lets
        // that go, the dialog stays, the list as shown, for a 确定 once the file takes writes.
        if (result == mrOk &&
            CTool::Current().AskBeforeLoss(
                QStringLiteral("打开工程"),
                QStringLiteral("最近打开的工程列表无法写入：\n%2\n\n仍要打开工程“%1”吗？它将不列入最近打开的工程。"
                               "选“返回”可稍后再按“确定”。")
                    .arg(ComboBox1->currentText(), failure),
                0, QStringLiteral("仍然打开"), QStringLiteral("返回")) != 6)
            return;
        if (result != mrOk)
            CTool::Current().ShowMessage(QStringLiteral("最近打开的工程列表没有写入：\n") + failure);
    }
    m_connection.reset();
    // The list of recent projects, without the files found to be none, stands however it closes.
    CCancelUndo::Keep(this);
    TProgramDialog::done(result);
}

void TOpenProject::reject()
{
    done(mrCancel);
}
