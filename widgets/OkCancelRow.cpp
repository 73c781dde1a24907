#include "widgets/OkCancelRow.h"

#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
QHBoxLayout* PairRow(QWidget* ok, QWidget* cancel, bool centred)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    if (centred)
        row->addStretch();
    return row;
}
} // namespace

SOkCancelRow MakeOkCancelRow(QWidget* parent, const SOkCancelSpec& spec)
{
    SOkCancelRow row;
    row.Ok = new TBMPButton(QStringLiteral("确定"), parent);
    if (!spec.OkName.isEmpty())
        row.Ok->setObjectName(spec.OkName);
    if (spec.OkDefault)
        row.Ok->SetDefault(true);
    row.Cancel = new TBMPButton(QStringLiteral("取消"), parent);
    if (!spec.CancelName.isEmpty())
        row.Cancel->setObjectName(spec.CancelName);
    row.Cancel->SetCancel(true);
    row.Cancel->SetModalResult(spec.CancelResult);
    row.Row = PairRow(row.Ok, row.Cancel, spec.Centred);
    return row;
}

SPushOkCancelRow MakePushOkCancelRow(QDialog* dialog)
{
    SPushOkCancelRow row;
    row.Ok = new QPushButton(QStringLiteral("确定"), dialog);
    row.Ok->setDefault(true);
    row.Cancel = new QPushButton(QStringLiteral("取消"), dialog);
    row.Row = PairRow(row.Ok, row.Cancel, false);
    QObject::connect(row.Ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(mrOk); });
    QObject::connect(row.Cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(mrCancel); });
    return row;
}
