#include "pages/TOutsideWindowForm.h"

#include "model/COutsideWindow.h"
#include "pages/CPageControls.h"
#include "widgets/TControlEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace {
QString ApertureCaption()
{
    return QStringLiteral("可开启外窗缝隙长度m");
}
} // namespace

TOutsideWindowForm::TOutsideWindowForm(QWidget* host)
    : TOutsideOpeningForm(COutsideWindow::TypeCode, TShieldGroup::WindowMetrics, ApertureCaption(), host)
{
    Label4 = CPageControls::Caption(Panel_Fields, ApertureCaption() + QLatin1Char(':'));
    Label4->setObjectName(QStringLiteral("Label4"));
    FieldsGrid->addWidget(Label4, HeatingRow(), 0);
    FieldsGrid->addWidget(Edit_ApertureLength, HeatingRow(), 1, Qt::AlignLeft);
}

void TOutsideWindowForm::LayOut(int)
{
    const bool shown = CrackLengthShown();
    Label4->setVisible(shown);
    Edit_ApertureLength->setVisible(shown);
}

double TOutsideWindowForm::DefaultCrackLength(int mode, double width, double height, double typedArea) const
{
    return COutsideWindow::DefaultCrackLength(mode, width, height, typedArea);
}
