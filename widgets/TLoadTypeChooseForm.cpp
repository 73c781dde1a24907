/*
 * Lets the user pick one of three load kinds in a fixed-size dialog. The choice is kept in
 * ComboBox1 alone, where the caller reads it after the dialog has ended.
 */
#include "widgets/TLoadTypeChooseForm.h"

#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"

#include <QComboBox>
#include <QVBoxLayout>

TLoadTypeChooseForm::TLoadTypeChooseForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("LoadTypeChooseForm"));
    setWindowTitle(QStringLiteral("负荷类型选择"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(318, 106);

    ComboBox1 = new QComboBox(this);
    // The order is the result: the caller gets an index, so moving an entry changes its meaning.
    ComboBox1->addItems({QStringLiteral("全热"), QStringLiteral("显热"), QStringLiteral("潜热")});
    ComboBox1->setCurrentIndex(0);
    const SPushOkCancelRow buttons = MakePushOkCancelRow(this);
    Button1 = buttons.Ok;
    Button2 = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ComboBox1);
    layout->addStretch();
    layout->addLayout(buttons.Row);

}

void TLoadTypeChooseForm::reject()
{
    // Ends the dialog with mrCancel as its result instead of the Rejected code that
    // QDialog::reject would give.
    done(mrCancel);
}
