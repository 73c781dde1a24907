#include "report/forms/TEnergyCheckForm.h"

#include "library/CTypedRecordValues.h"
#include "model/NameTables.h"
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"
#include "report/CEnergyCheckData.h"
#include "report/EnergyChecks.h"
#include "report/forms/EnergyCheckDialogs.h"
#include "widgets/ModalResult.h"
#include "widgets/TControlEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TEnergyCheckForm::TEnergyCheckForm(QWidget* owner, const QString& buildingName, const SLayout& layout)
    : TProgramDialog(owner, CancelUndoes), m_buildingName(buildingName), m_layout(layout)
{
    setWindowTitle(layout.Caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    auto* rowHeading = new QLabel(layout.RowHeading);
    rowHeading->setAlignment(Qt::AlignCenter);
    grid->addWidget(rowHeading, 0, 0);
    for (int column = 0; column < layout.ColumnHeadings.size(); ++column) {
        auto* heading = new QLabel(layout.ColumnHeadings.at(column));
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, column + 1);
    }
    for (int column = 0; column < layout.ColumnHeadings.size(); ++column)
        for (int row = 0; row < RowCount(); ++row) {
            auto* edit = new TControlEdit;
            edit->setObjectName(QStringLiteral("%1%2").arg(QChar(u'a' + column)).arg(row));
            edit->SetControlMode(MFLOAT);
            edit->SetMinValue(QStringLiteral("0"));
            edit->setAlignment(Qt::AlignRight);
            edit->setMinimumWidth(96);
            edit->setEnabled(column < layout.EditableColumns);
            edit->setText(IsLimitColumn(column) ? QString() : QStringLiteral("0"));
            grid->addWidget(edit, row + 1, column + 1);
            m_edits << edit;
            if (column < layout.EditableColumns)
                connect(edit, &QLineEdit::textChanged, this, [this, row] {
                    if (!m_filling)
                        ValueEdited(row);
                });
        }
    for (int row = 0; row < RowCount(); ++row)
        grid->addWidget(new QLabel(layout.RowCaptions.at(row)), row + 1, 0);

    Button3 = new QPushButton(QStringLiteral("刷新"));
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new QPushButton(QStringLiteral("确定"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取消"));
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button3, &QPushButton::clicked, this, &TEnergyCheckForm::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TEnergyCheckForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(grid);
    if (layout.LimitColumns > 0) {
        auto* note = new QLabel(LimitsNotJudgedText());
        note->setObjectName(QStringLiteral("LimitNote"));
        main->addWidget(note);
    }
    main->addSpacing(8);
    main->addLayout(buttons);
}

const QString& TEnergyCheckForm::LimitsNotJudgedText()
{
    static const QString text = QStringLiteral("限值栏为空：程序不含节能标准的限值，不判断是否满足限值。");
    return text;
}

bool TEnergyCheckForm::IsLimitColumn(int column) const
{
    return column >= m_layout.ColumnHeadings.size() - m_layout.LimitColumns;
}

TControlEdit* TEnergyCheckForm::Edit(int column, int row) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_layout.ColumnHeadings.size())
        return nullptr;
    return m_edits.at(column * RowCount() + row);
}

QString TEnergyCheckForm::RefreshedText(double value) const
{
    return FormatFloatTrimmed(QStringLiteral("0.00"), value);
}

void TEnergyCheckForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShowCentred(*this, m_shown))
        FormShow();
}

namespace {
QString NumberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace

void TEnergyCheckForm::FormShow()
{
    try {
        m_fileAtShow = CEnergyCheckData::ReadStored(CEnergyCheckData::FindBuildingIdByName(m_buildingName),
                                                    m_layout.StoredColumns);
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
    }
    Fill(false);
}

QString TEnergyCheckForm::EditValue(int i, const QString& shownText) const
{
    const QString text = shownText.trimmed();
    if (i < static_cast<int>(m_fileAtShow.size()) && text == FormatFloatTrimmed(QStringLiteral("0.00"), m_fileAtShow[i]))
        return NumberText(m_fileAtShow[i]);
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? NumberText(value) : text;
}

void TEnergyCheckForm::Button3Click()
{
    Fill(true);
}

void TEnergyCheckForm::Fill(bool force)
{
    std::vector<double> values;
    try {
        values = Compute(force);
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
        return;
    }
    m_filling = true;
    for (int i = 0; i < m_edits.size() && i < static_cast<int>(values.size()); ++i)
        if (!IsLimitColumn(i / RowCount()))
            m_edits.at(i)->setText(force ? RefreshedText(values[i])
                                         : FormatFloatTrimmed(QStringLiteral("0.00"), values[i]));
    m_filling = false;
    m_filledTexts.clear();
    for (int i = 0; i < m_layout.StoredColumns.size() && i < m_edits.size(); ++i)
        m_filledTexts << m_edits.at(i)->text();
}

void TEnergyCheckForm::Button1Click()
{
    const QStringList& columns = m_layout.StoredColumns;
    QStringList names;
    for (int i = 0; i < columns.size(); ++i) {
        QString row = m_layout.RowCaptions.at(i % RowCount());
        row.remove(QChar(u'：'));
        const QString column =
            m_layout.ColumnHeadings.at(i / RowCount()).simplified().remove(QLatin1Char(' '));
        names << QStringLiteral("“%1”的“%2”").arg(row, column);
        if (!NonNegativeInput(m_edits.at(i), names.last()))
            return;
    }
    try {
        const int id = CEnergyCheckData::FindBuildingIdByName(m_buildingName);
        // Only what this dialog changes is written: a value another running copy of the program
        // wrote since the dialog opened stays, told, or, changed here too, is asked about.
        const std::vector<double> now = CEnergyCheckData::ReadStored(id, columns);
        // The baseline is what the edits were filled with; a value the file changed since the
        // dialog opened counts as written there.
        const bool compared = m_fileAtShow.size() == now.size() && m_filledTexts.size() == columns.size();
        CHvacData wasShown, onShow, inFile;
        for (int i = 0; i < columns.size(); ++i) {
            const QString shown = EditValue(i, compared ? m_filledTexts.at(i) : m_edits.at(i)->text());
            wasShown.Values.insert(columns.at(i), shown);
            onShow.Values.insert(columns.at(i), EditValue(i, m_edits.at(i)->text()));
            inFile.Values.insert(columns.at(i), compared && now[i] != m_fileAtShow[i] ? NumberText(now[i]) : shown);
        }
        CTypedRecordValues typed(wasShown, onShow, inFile);
        typed.Settle(QStringLiteral("%1“%2”").arg(windowTitle(), m_buildingName),
                     [&](const QString& key) { return names.value(columns.indexOf(key)); });
        const CHvacData written = typed.Written();
        std::vector<double> values;
        for (const QString& column : columns)
            values.push_back(written.Values.value(column).toDouble());
        CEnergyCheckData::Store(id, columns, values);
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
        return;
    }
    done(mrOk);
}
