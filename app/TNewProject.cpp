#include "app/TNewProject.h"

#include "model/CProjectData.h"
#include "platform/core/CProgramFolder.h"
#include "platform/ui/TFileDialog.h"
#include "project/CNewProjectMaker.h"
#include "project/CProjectTemplates.h"
#include "widgets/DialogFace.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

TControlEdit* MakeEdit(QWidget* owner, const char* name)
{
    auto* edit = new TControlEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetControlMode(MSTRING);
    return edit;
}

QGroupBox* MakeRadioGroup(QWidget* owner, const QString& caption, const QStringList& items,
                          QButtonGroup*& group)
{
    auto* box = new QGroupBox(caption, owner);
    auto* layout = new QHBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

TNewProject::TNewProject(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("NewProject"));
    setWindowTitle(QStringLiteral("新建工程"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ApplyDialogFace(this);

    Edit1 = MakeEdit(this, "Edit1");
    Edit2 = MakeEdit(this, "Edit2");
    Edit2->setEnabled(false);
    FlatButton1 = new TBMPButton(QStringLiteral("..."), this);
    FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
    FlatButton1->setFixedSize(25, 22);
    ControlEdit2 = MakeEdit(this, "ControlEdit2");
    ControlEdit3 = MakeEdit(this, "ControlEdit3");
    ControlEdit4 = MakeEdit(this, "ControlEdit4");
    ControlEdit5 = MakeEdit(this, "ControlEdit5");
    ControlEdit6 = MakeEdit(this, "ControlEdit6");
    ControlEdit7 = MakeEdit(this, "ControlEdit7");
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    RadioGroup1 = MakeRadioGroup(this, QStringLiteral("计算单位"),
                                 {QStringLiteral("国际单位制"), QStringLiteral("工程单位制")}, m_unitButtons);
    RadioGroup2 = MakeRadioGroup(this, QStringLiteral("新建方式"),
                                 {QStringLiteral("空工程"), QStringLiteral("模板")}, m_modeButtons);
    ComboBox1 = new QComboBox(this);
    const SOkCancelRow buttons = MakeOkCancelRow(
        this, {.OkName = QStringLiteral("FlatButton2"), .CancelName = QStringLiteral("FlatButton3"),
               .CancelResult = mrCancel});
    FlatButton2 = buttons.Ok;
    FlatButton3 = buttons.Cancel;

    auto* location = new QHBoxLayout;
    location->addWidget(Edit2, 1);
    location->addWidget(FlatButton1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("工程文件名："), Edit1);
    form->addRow(QStringLiteral("位置："), location);
    form->addRow(QStringLiteral("工程名称："), ControlEdit2);
    form->addRow(QStringLiteral("工程编号："), ControlEdit3);
    form->addRow(QStringLiteral("建设单位："), ControlEdit4);
    form->addRow(QStringLiteral("计算人："), ControlEdit5);
    form->addRow(QStringLiteral("校对人："), ControlEdit6);
    form->addRow(QStringLiteral("审定人："), ControlEdit7);
    form->addRow(QStringLiteral("日期："), DateTimePicker1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(RadioGroup1);
    layout->addWidget(RadioGroup2);
    layout->addWidget(ComboBox1);
    layout->addStretch();
    layout->addLayout(buttons.Row);
    // As high as its rows need in the font it is shown with, whatever that font is.
    resize(420, sizeHint().height());

    BrowseFolder = [this](const QString& start) {
        return TFileDialog::ChooseFolder(this, QStringLiteral("请选择保存位置"),
                                         CProgramFolder::OfferedPlace(start));
    };
    connect(Edit1, &QLineEdit::textChanged, this, &TNewProject::UpdateFolder);
    connect(FlatButton1, &TBMPButton::OnClick, this, &TNewProject::FlatButton1Click);
    connect(FlatButton2, &TBMPButton::OnClick, this, &TNewProject::FlatButton2Click);
    connect(ComboBox1, &QComboBox::activated, this, &TNewProject::ComboBox1Change);
    connect(m_modeButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ShowTemplateParameters();
    });
    connect(m_unitButtons, &QButtonGroup::idClicked, this, [this] { m_unitClicked = true; });
}

void TNewProject::showEvent(QShowEvent* event)
{
    if (!std::exchange(m_filled, true))
        FormShow();
    if (QWidget* parent = parentWidget())
        move(OnScreen(parent->geometry().center() - rect().center()));
    QDialog::showEvent(event);
}

QPoint TNewProject::OnScreen(QPoint topLeft) const
{
    // Centred on a window that reaches past the screen, the dialog would take its buttons along.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return topLeft;
    const QRect desk = screen->availableGeometry();
    const QSize frame = frameGeometry().size().expandedTo(size());
    topLeft.setX(std::max(desk.left(), std::min(topLeft.x(), desk.right() + 1 - frame.width())));
    topLeft.setY(std::max(desk.top(), std::min(topLeft.y(), desk.bottom() + 1 - frame.height())));
    return topLeft;
}

void TNewProject::FormShow()
{
    for (TControlEdit* edit :
         {Edit1, Edit2, ControlEdit2, ControlEdit3, ControlEdit4, ControlEdit5, ControlEdit6, ControlEdit7})
        edit->clear();
    m_fromTemplate.clear();
    m_unitClicked = false;
    DateTimePicker1->setDate(QDate::currentDate());
    ComboBox1->clear();
    ComboBox1->setEditable(false);
    const QStringList templates = CProjectTemplates::List();
    ComboBox1->addItems(templates);
    // Without a usable template file "模板" could only name a file that does not exist.
    const bool any = !templates.isEmpty();
    RadioGroup2->setEnabled(any);
    ComboBox1->setEnabled(any);
    if (any) {
        ComboBox1->setCurrentIndex(0);
    } else {
        SetRadioGroup2Index(0);
        ComboBox1->setEditable(true);
        ComboBox1->setEditText(QStringLiteral("(无)"));
    }
    ProposeName();
}

void TNewProject::UpdateFolder()
{
    // A root ("/" or a drive "D:\") already ends with its separator.
    const bool root = SaveLocation.size() <= 3 &&
                      (SaveLocation.endsWith(QLatin1Char('/')) || SaveLocation.endsWith(QLatin1Char('\\')));
    Edit2->setText(root ? SaveLocation + Edit1->text() : SaveLocation + QLatin1Char('/') + Edit1->text());
}

void TNewProject::FlatButton1Click()
{
    SaveLocation = Edit2->text();
    const QString chosen = BrowseFolder ? BrowseFolder(SaveLocation) : QString();
    if (chosen.isEmpty())
        return;
    SaveLocation = chosen;
    if (Edit1->text() == m_proposed)
        ProposeName();
    UpdateFolder();
}

void TNewProject::ProposeName()
{
    // Kept, the name would otherwise ask to replace the project made under it last time.
    m_proposed = CNewProjectMaker::UnusedName(SaveLocation, QStringLiteral("未命名工程"));
    Edit1->setText(m_proposed);
    UpdateFolder();
}

void TNewProject::FlatButton2Click()
{
    if (Edit1->text().trimmed().isEmpty() || (Accepting && !Accepting(Request())))
        return;
    done(mrOk);
}

CNewProjectRequest TNewProject::Request() const
{
    CNewProjectRequest request;
    request.FileName = Edit1->text();
    request.Folder = Edit2->text();
    request.FromTemplate = RadioGroup2Index() == 1;
    request.TemplateName = ComboBox1->currentText();
    return request;
}

void TNewProject::ComboBox1Change()
{
    SetRadioGroup2Index(1);
    ShowTemplateParameters();
}

void TNewProject::ShowTemplateParameters()
{
    std::optional<CProjectTemplates::SParameters> read;
    if (RadioGroup2Index() == 1)
        read = CProjectTemplates::Parameters(ComboBox1->currentText());
    const CProjectTemplates::SParameters shown = read.value_or(CProjectTemplates::SParameters());
    const std::pair<TControlEdit*, QString> boxes[] = {
        {ControlEdit2, shown.ProjectName}, {ControlEdit3, shown.ProjectNumber}, {ControlEdit4, shown.Owner},
        {ControlEdit5, shown.Designer},    {ControlEdit6, shown.Checker},       {ControlEdit7, shown.Examiner},
    };
    for (const auto& [box, value] : boxes) {
        const auto filled = m_fromTemplate.constFind(box);
        if (!box->text().isEmpty() && (filled == m_fromTemplate.cend() || box->text() != *filled))
            continue;
        box->setText(value);
        m_fromTemplate.insert(box, value);
    }
    if (!m_unitClicked)
        if (QAbstractButton* unit = m_unitButtons->button(shown.Unit == 1 ? 1 : 0))
            unit->setChecked(true);
}

void TNewProject::reject()
{
    done(mrCancel);
}

int TNewProject::RadioGroup1Index() const
{
    return m_unitButtons->checkedId();
}

int TNewProject::RadioGroup2Index() const
{
    return m_modeButtons->checkedId();
}

void TNewProject::SetRadioGroup2Index(int index)
{
    m_modeButtons->button(index)->setChecked(true);
}

void TNewProject::GetProjectData(CProjectData& data) const
{
    data.ProjectName = ControlEdit2->text();
    data.ProjectNumber = ControlEdit3->text();
    data.Owner = ControlEdit4->text();
    data.Designer = ControlEdit5->text();
    data.Checker = ControlEdit6->text();
    data.Examiner = ControlEdit7->text();
    data.DesignDate = DateTimePicker1->date();
    data.Unit = RadioGroup1Index();
}
