#include "pages/TInfiltrationForm.h"

#include "model/CEleAttrs.h"
#include "model/CInfiltration.h"
#include "model/TInitalizationManage.h"
#include "pages/CPageMissing.h"
#include "pages/CPageNumbers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using K = ELoadControl;
const char* const kDoors = "通过外门开启渗入室内空气";

std::vector<SLoadField> InfiltrationFields()
{
    return {{K::Count, "Edit_PeopleQUantity", "人流量(人/h):", "PeopleQUantity", kDoors},
            {K::List, "Edit_DoorType", "门的类型:", "DoorType", kDoors,
             {"0-普通门-单扇", "1-普通门-一扇以上", "2-带门斗的门-单扇", "3-带门斗的门-一扇以上", "4-转门-单扇",
              "5-转门-一扇以上"}},
            {K::Schedule, "ScheduleFram1", nullptr, "ScheduleName", kDoors}};
}

const QString& AutomaticText()
{
    static const QString text = QStringLiteral("自动计算");
    return text;
}

const QString& AirChangesCaption()
{
    static const QString caption = QStringLiteral("换气次数(次/h):");
    return caption;
}
} // namespace

TInfiltrationForm::TInfiltrationForm(QWidget* host)
    : TInternalLoadForm(host, QStringLiteral("InfiltrationForm"), InfiltrationFields())
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItem(AutomaticText());
    ComboBox1->setFixedWidth(120);
    AddRow(AddSection(QStringLiteral("通过房间门窗渗入空气")), AirChangesCaption(), ComboBox1);

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color: red;"));
    Label4->hide();
    Sections()->addWidget(Label4);
}

void TInfiltrationForm::LoadData()
{
    TInternalLoadForm::LoadData();
    const auto* infiltration = dynamic_cast<const CInfiltration*>(Element);
    if (!infiltration)
        return;
    {
        CLoadingScope loading(*this);
        const double changes = infiltration->n_data;
        if (CPageMissing::Show(ComboBox1, *infiltration, QStringLiteral("n_data"))) {
            ComboBox1->setEditText(QString());
        } else if (changes >= 0) {
            const QString text = EleAttrRealText(changes);
            ComboBox1->setCurrentIndex(-1);
            ComboBox1->setEditText(text);
            CPageNumbers::Remember(ComboBox1, text, changes);
        } else {
            ComboBox1->setCurrentIndex(0);
            CPageNumbers::Remember(ComboBox1, AutomaticText(), changes);
        }
    }
    const bool leftOut = TInitalizationManage::Exists() &&
                         TInitalizationManage::Current().GetInitValue(QStringLiteral("IsCalculateAirInfiltration")) ==
                             QLatin1String("0");
    if (leftOut)
        Label4->setText(QStringLiteral("警告：门窗空气渗透在初始化参数中设置为不考虑"));
    Label4->setVisible(leftOut);
}

TInternalLoadForm::CColumnValues TInfiltrationForm::OwnColumns() const
{
    if (CPageMissing::Untouched(ComboBox1))
        return {};
    const QString text = ComboBox1->currentText();
    double changes = -1;
    if (const std::optional<double> shown = CPageNumbers::Unchanged(ComboBox1, text))
        changes = *shown;
    else if (text.trimmed() != AutomaticText())
        changes = CPageNumbers::Leading(ComboBox1, RefusalName(AirChangesCaption()), text);
    return {{QStringLiteral("n_data"), changes}};
}
