#include "report/forms/TFigureParamSet.h"

#include "library/CTypedRecordValues.h"
#include "model/NameTables.h"
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"
#include "report/EnergyChecks.h"
#include "report/forms/EnergyCheckDialogs.h"
#include "widgets/CNumberText.h"
#include "widgets/ModalResult.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kComputed = 0;
constexpr int kTyped = 1;

QComboBox* Selector(const QString& name)
{
    auto* selector = new QComboBox;
    selector->setObjectName(name);
    selector->addItems({QStringLiteral("计算值"), QStringLiteral("用户输入")});
    return selector;
}

TControlEdit* NumberEdit(const QString& name)
{
    auto* edit = new TControlEdit;
    edit->setObjectName(name);
    edit->SetControlMode(MFLOAT);
    edit->SetMinValue(QStringLiteral("0"));
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(110);
    return edit;
}

double Number(const TControlEdit* edit)
{
    return CNumberText::ToDouble(edit->text().trimmed()).value_or(0);
}
} // namespace

TFigureParamSet::TFigureParamSet(QWidget* owner, const QString& buildingName)
    : TProgramDialog(owner, CancelUndoes), m_buildingName(buildingName)
{
    setObjectName(QStringLiteral("FigureParamSet"));
    setWindowTitle(QStringLiteral("体形系数计算"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    cbb1 = Selector(QStringLiteral("cbb1"));
    cbb2 = Selector(QStringLiteral("cbb2"));
    ControlEdit1 = NumberEdit(QStringLiteral("ControlEdit1"));
    ControlEdit2 = NumberEdit(QStringLiteral("ControlEdit2"));
    lbl4 = new QLabel(QStringLiteral("0"));
    lbl4->setObjectName(QStringLiteral("lbl4"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("建筑外表面积(m^2):")), 0, 0);
    grid->addWidget(cbb1, 0, 1);
    grid->addWidget(ControlEdit1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("建筑体积(m^3):")), 1, 0);
    grid->addWidget(cbb2, 1, 1);
    grid->addWidget(ControlEdit2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("建筑体形系数:")), 2, 0);
    grid->addWidget(lbl4, 2, 2);

    Button1 = new QPushButton(QStringLiteral("确定"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取消"));
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    lblWarnings = new QLabel;
    lblWarnings->setObjectName(QStringLiteral("lblWarnings"));
    lblWarnings->setWordWrap(true);
    lblWarnings->setStyleSheet(QStringLiteral("color: #b00000"));
    lblWarnings->setMaximumWidth(420);
    lblWarnings->hide();
    auto* main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(grid);
    main->addWidget(lblWarnings);
    main->addSpacing(8);
    main->addLayout(buttons);

    connect(cbb1, &QComboBox::currentIndexChanged, this, &TFigureParamSet::cbb1Change);
    connect(cbb2, &QComboBox::currentIndexChanged, this, &TFigureParamSet::cbb2Change);
    connect(ControlEdit1, &QLineEdit::textChanged, this, &TFigureParamSet::ControlEdit1Change);
    connect(ControlEdit2, &QLineEdit::textChanged, this, &TFigureParamSet::ControlEdit1Change);
    connect(Button1, &QPushButton::clicked, this, &TFigureParamSet::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFigureParamSet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShowCentred(*this, m_shown))
        FormShow();
}

void TFigureParamSet::FormShow()
{
    try {
        const SShapeCoefficientChoice choice = LoadShapeCoefficientChoice(m_buildingName);
        m_fileAtShow = choice;
        const QSignalBlocker block1(cbb1), block2(cbb2);
        cbb1->setCurrentIndex(choice.AreaType);
        cbb2->setCurrentIndex(choice.VolumeType);
        if (choice.AreaType == kTyped)
            ControlEdit1->setText(FormatFloatTrimmed(QStringLiteral("0.00"), choice.Area));
        if (choice.VolumeType == kTyped)
            ControlEdit2->setText(FormatFloatTrimmed(QStringLiteral("0.00"), choice.Volume));
        const QStringList warnings = ShapeCoefficientWarnings(m_buildingName);
        lblWarnings->setText(warnings.join(QLatin1Char('\n')));
        lblWarnings->setVisible(!warnings.isEmpty());
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
    }
    cbb1Change();
    cbb2Change();
    m_shownArea = QuantityText(cbb1, ControlEdit1);
    m_shownVolume = QuantityText(cbb2, ControlEdit2);
}

namespace {
QString ChoiceText(int type, double value)
{
    return QStringLiteral("%1 %2").arg(type == kTyped ? QStringLiteral("用户输入") : QStringLiteral("计算值"),
                                       QString::number(value, 'g', QLocale::FloatingPointShortest));
}
} // namespace

QString TFigureParamSet::QuantityText(QComboBox* selector, TControlEdit* edit) const
{
    const int type = selector->currentIndex() == kTyped ? kTyped : kComputed;
    const double value = Number(edit);
    const double stored = edit == ControlEdit1 ? m_fileAtShow.Area : m_fileAtShow.Volume;
    // The file's own digits where the edit shows its value as stored.
    const bool asStored = edit->text().trimmed() == FormatFloatTrimmed(QStringLiteral("0.00"), stored);
    return ChoiceText(type, asStored ? stored : value);
}

void TFigureParamSet::SelectorChanged(QComboBox* selector, TControlEdit* edit,
                                      double (*compute)(const QString&))
{
    if (selector->currentIndex() == kTyped) {
        edit->setEnabled(true);
        return;
    }
    edit->setEnabled(false);
    try {
        edit->setText(FormatFloatTrimmed(QStringLiteral("0.00"), compute(m_buildingName)));
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
    }
}

void TFigureParamSet::cbb1Change()
{
    SelectorChanged(cbb1, ControlEdit1, &ComputeOuterSurfaceArea);
}

void TFigureParamSet::cbb2Change()
{
    SelectorChanged(cbb2, ControlEdit2, &ComputeBuildingVolume);
}

void TFigureParamSet::ControlEdit1Change()
{
    const double area = Number(ControlEdit1);
    const double volume = Number(ControlEdit2);
    lbl4->setText(volume != 0 ? FormatFloatTrimmed(QStringLiteral("0.00"), area / volume)
                              : QStringLiteral("0"));
}

void TFigureParamSet::Button1Click()
{
    const std::optional<double> area = NonNegativeInput(ControlEdit1, QStringLiteral("“建筑外表面积”"));
    if (!area)
        return;
    const std::optional<double> volume = NonNegativeInput(ControlEdit2, QStringLiteral("“建筑体积”"));
    if (!volume)
        return;
    SShapeCoefficientChoice choice;
    try {
        // Only the quantities changed here are written over what another running copy stored
        // since the dialog opened.
        const SShapeCoefficientChoice now = LoadShapeCoefficientChoice(m_buildingName);
        const bool areaElsewhere = now.AreaType != m_fileAtShow.AreaType || now.Area != m_fileAtShow.Area;
        const bool volumeElsewhere = now.VolumeType != m_fileAtShow.VolumeType || now.Volume != m_fileAtShow.Volume;
        CHvacData wasShown, onShow, inFile;
        wasShown.Values = {{QStringLiteral("Area"), m_shownArea}, {QStringLiteral("Volume"), m_shownVolume}};
        onShow.Values = {{QStringLiteral("Area"), QuantityText(cbb1, ControlEdit1)},
                         {QStringLiteral("Volume"), QuantityText(cbb2, ControlEdit2)}};
        inFile.Values = {{QStringLiteral("Area"), areaElsewhere ? ChoiceText(now.AreaType, now.Area) : m_shownArea},
                         {QStringLiteral("Volume"),
                          volumeElsewhere ? ChoiceText(now.VolumeType, now.Volume) : m_shownVolume}};
        CTypedRecordValues typed(wasShown, onShow, inFile);
        typed.Settle(QStringLiteral("体形系数“%1”").arg(m_buildingName), [](const QString& key) {
            return key == QLatin1String("Area") ? QStringLiteral("建筑外表面积") : QStringLiteral("建筑体积");
        });
        const CHvacData written = typed.Written();
        const auto take = [&](const QString& key, int& type, double& value) {
            const QString text = written.Values.value(key);
            type = text.startsWith(QStringLiteral("用户输入")) ? kTyped : kComputed;
            value = text.section(QLatin1Char(' '), 1).toDouble();
        };
        take(QStringLiteral("Area"), choice.AreaType, choice.Area);
        take(QStringLiteral("Volume"), choice.VolumeType, choice.Volume);
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
        return;
    }
    choice.Coefficient = choice.Volume != 0 ? choice.Area / choice.Volume : 0;
    try {
        StoreShapeCoefficientChoice(m_buildingName, choice);
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
        return;
    }
    done(mrOk);
}
