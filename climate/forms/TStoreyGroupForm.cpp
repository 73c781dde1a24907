#include "climate/forms/TStoreyGroupForm.h"

#include "platform/core/CTool.h"
#include "platform/ui/CCommandScope.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>

TStoreyGroupForm::TStoreyGroupForm(QWidget* owner)
    : TGroupingFormBase({QStringLiteral("楼层"), QStringLiteral("组名:"), QString(), QStringLiteral("组名:"),
                         QStringLiteral("新组"), QStringLiteral("组更名"), QStringLiteral("删除组"),
                         QStringLiteral("楼层组"), QStringLiteral("楼层")},
                        owner)
{
    setObjectName(QStringLiteral("StoreyGroupForm"));
    setWindowTitle(QStringLiteral("楼层组管理"));
    ControlEdit1 = new TControlEdit(this);
    ControlEdit1->SetControlMode(MSTRING);
    ControlEdit1->setReadOnly(true);
    Button4 = NewButton(QStringLiteral("清零"), this);
    Button1 = NewButton(QStringLiteral("基层"), this);
    Button6 = NewButton(QStringLiteral("应用"), this);
    MiddleButtons()->insertWidget(MiddleButtons()->count() - 1, Button4);
    ExtraControls()->addWidget(new QLabel(QStringLiteral("基层:"), this), 0, 0);
    ExtraControls()->addWidget(ControlEdit1, 0, 1);
    ExtraControls()->addWidget(Button1, 0, 2);
    ExtraControls()->setColumnStretch(1, 1);
    BottomButtons()->insertWidget(0, Button6);

    connect(Button4, &TBMPButton::OnClick, this, &TStoreyGroupForm::Button4Click);
    connect(Button1, &TBMPButton::OnClick, this, &TStoreyGroupForm::Button1Click);
    connect(Button6, &TBMPButton::OnClick, this, &TStoreyGroupForm::Button6Click);
    FlatButton2->SetModalResult(0);
    connect(FlatButton2, &TBMPButton::OnClick, this, &TStoreyGroupForm::FlatButton2Click);
    LoadLists();
}

QList<QPair<QString, int>> TStoreyGroupForm::FreeLines(int buildingId)
{
    QList<QPair<QString, int>> lines;
    for (const SStoreyRef& storey : m_groups.FreeStoreys(buildingId))
        lines.append({storey.StoreyName, storey.ID});
    return lines;
}

QList<QPair<QString, int>> TStoreyGroupForm::MemberLines(const QString& group)
{
    QList<QPair<QString, int>> lines;
    for (const SStoreyRef& storey : m_groups.Members(group))
        lines.append({storey.Key(), storey.ID});
    return lines;
}

void TStoreyGroupForm::MembersShown()
{
    // A group without members shows no base storey.
    const QString group = ChosenGroup();
    ControlEdit1->setText(ListBox2->count() > 0 ? m_groups.BaseStorey(group) : QString());
}

void TStoreyGroupForm::Button4Click()
{
    if (ComboBox2->currentIndex() < 0)
        return;
    const QString group = ChosenGroup();
    // The members and the base storey go at once; an empty group loses nothing.
    if (!m_groups.Members(group).isEmpty() &&
        !ConfirmMembersLeave(QStringLiteral("清零"), QStringLiteral("确实要清零楼层组“%1”吗？").arg(group),
                             group))
        return;
    m_groups.Clear(group);
    ComboBox1Change();
    ComboBox2Change();
}

void TStoreyGroupForm::Button1Click()
{
    const QList<QListWidgetItem*> selected = ListBox2->selectedItems();
    if (ComboBox2->currentIndex() < 0 || selected.size() != 1)
        return;
    if (m_groups.SetBaseStorey(ChosenGroup(), selected.first()->data(Qt::UserRole).toInt()))
        ControlEdit1->setText(selected.first()->text());
}

bool TStoreyGroupForm::EveryGroupHasBase()
{
    const QStringList groups = m_groups.GroupsWithoutBase();
    if (groups.isEmpty())
        return true;
    CTool::Current().ShowMessageBox(
        QStringLiteral("提示"),
        QStringLiteral("楼层组“%1”没有基层：请在组中选中作为基层的楼层，按“基层”。")
            .arg(groups.join(QStringLiteral("”、“"))),
        6, 0);
    // The first such group is shown, so that its base storey can be chosen at once.
    const int index = ComboBox2->findText(groups.first(), Qt::MatchFixedString);
    if (index >= 0)
        ComboBox2->setCurrentIndex(index);
    return false;
}

void TStoreyGroupForm::FlatButton2Click()
{
    if (EveryGroupHasBase())
        done(mrOk);
}

void TStoreyGroupForm::Button6Click()
{
    if (!EveryGroupHasBase())
        return;
    FlatButton2->setEnabled(false);
    const auto enable = qScopeGuard([this] { FlatButton2->setEnabled(true); });
    // The storeys copied are in the tree and the operating schemes at once: they stand however the
    // form closes, as each copy stays when the user stops, and are kept before what went is told.
    // The groups made or changed since the form opened stay this form's to keep or give up; the
    // copies rest on them, so one unconfirmed is asked about. An apply answered 否 copied nothing.
    CCommandScope apply(QStringLiteral("应用"));
    m_groups.Apply([&] {
        if (m_groups.CopiedStoreys() == 0)
            return;
        for (const CDbTransactions::SConfirmation::SRow& row : m_groups.RowsApplyRestsOn())
            apply.Needs(row.Connection, row.Table, row.RowId);
        apply.Keep();
    });
}
