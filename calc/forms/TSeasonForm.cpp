#include "calc/forms/TSeasonForm.h"

#include "calc/forms/TTSetRunTimeCopyLevels.h"
#include "library/CHvacData.h"
#include "library/CTypedRecordValues.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/ModalResult.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using SeasonKind = CSeasonBounds::Season;

QComboBox* SeasonMonthList(QWidget* owner, int month)
{
    auto* list = new QComboBox(owner);
    for (int m = 1; m <= 12; ++m)
        list->addItem(QStringLiteral("%1月").arg(m));
    list->setCurrentIndex(month - 1);
    return list;
}

// The month's days, the day chosen kept where the month has it.
void FillSeasonDays(const QComboBox& months, QComboBox& days, int day)
{
    TTSetRunTimeCopyLevels::FillDayList(months, days);
    days.setCurrentIndex(std::clamp(day - 1, 0, days.count() - 1));
}

CSeasonBounds::SDate ChosenDate(QComboBox* month, QComboBox* day)
{
    return {month->currentIndex() + 1, day->currentIndex() + 1};
}
} // namespace

TSeasonForm::TSeasonForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("TSeasonForm"));
    setWindowTitle(QStringLiteral("供冷供热季节"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const CSeasonBounds seasons = CSeasonBounds::Load();
    m_shown = seasons;
    auto* layout = new QVBoxLayout(this);
    for (SeasonKind season : {CSeasonBounds::Cooling, CSeasonBounds::Heating}) {
        auto* group = new QGroupBox(CSeasonBounds::Name(season), this);
        auto* grid = new QGridLayout(group);
        const CSeasonBounds::SDate bounds[2] = {seasons.Begin(season), seasons.End(season)};
        for (int end = 0; end < 2; ++end) {
            QComboBox* month = SeasonMonthList(group, bounds[end].Month);
            auto* day = new QComboBox(group);
            FillSeasonDays(*month, *day, bounds[end].Day);
            Dates[season][end] = month;
            Dates[season][end + 2] = day;
            grid->addWidget(new QLabel(end == 0 ? QStringLiteral("起始日期：") : QStringLiteral("终止日期："), group),
                            end, 0);
            grid->addWidget(month, end, 1);
            grid->addWidget(day, end, 2);
            connect(month, &QComboBox::activated, this,
                    [month, day] { FillSeasonDays(*month, *day, day->currentIndex() + 1); });
        }
        layout->addWidget(group);
    }
    Note = new QLabel(QStringLiteral("逐月、逐日计算时，制冷季节以外的月份或日子不计冷负荷，\n"
                                     "制热季节以外的月份或日子不计热负荷；起止日期都在季节内。"),
                      this);
    layout->addWidget(Note);

    auto* Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    auto* Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TSeasonForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    setFixedSize(sizeHint());
}

void TSeasonForm::Button1Click()
{
    const CSeasonBounds stored = CSeasonBounds::Load();
    CSeasonBounds shown = stored;
    // Only the dates chosen here are written: those another running copy of the program wrote
    // since the form was opened stay, told, or, chosen here too, are asked about.
    const auto key = [](SeasonKind season, int end) { return QStringLiteral("%1%2").arg(season).arg(end); };
    const auto text = [](const CSeasonBounds::SDate& date) { return QStringLiteral("%1月%2日").arg(date.Month).arg(date.Day); };
    CHvacData wasShown, onShow, inFile;
    for (SeasonKind season : {CSeasonBounds::Cooling, CSeasonBounds::Heating}) {
        const CSeasonBounds::SDate chosen[2] = {ChosenDate(Dates[season][0], Dates[season][2]),
                                                ChosenDate(Dates[season][1], Dates[season][3])};
        const CSeasonBounds::SDate opened[2] = {m_shown.Begin(season), m_shown.End(season)};
        const CSeasonBounds::SDate file[2] = {stored.Begin(season), stored.End(season)};
        for (int end = 0; end < 2; ++end) {
            wasShown.Values.insert(key(season, end), text(opened[end]));
            onShow.Values.insert(key(season, end), text(chosen[end]));
            inFile.Values.insert(key(season, end), text(stored.Limited() ? file[end] : opened[end]));
        }
    }
    CTypedRecordValues typed(wasShown, onShow, inFile);
    if (!typed.AnyTyped() && stored.Limited()) {
        done(mrOk);
        return;
    }
    typed.Settle(QStringLiteral("供冷供热季节"), [](const QString& key) {
        return CSeasonBounds::Name(static_cast<SeasonKind>(key.left(1).toInt())) +
               (key.endsWith(QLatin1Char('0')) ? QStringLiteral("开始") : QStringLiteral("结束"));
    });
    const CHvacData written = typed.Written();
    for (SeasonKind season : {CSeasonBounds::Cooling, CSeasonBounds::Heating}) {
        CSeasonBounds::SDate dates[2];
        for (int end = 0; end < 2; ++end) {
            const QString date = written.Values.value(key(season, end));
            dates[end] = {date.section(QStringLiteral("月"), 0, 0).toInt(),
                          date.section(QStringLiteral("月"), 1).chopped(1).toInt()};
        }
        shown.Set(season, dates[0], dates[1]);
    }
    try {
        shown.Save();
    } catch (const Exception& e) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"),
                                        QStringLiteral("供冷供热季节没有保存：\n%1").arg(e.Message()), 6, 1);
        return;
    }
    done(mrOk);
}

void TSeasonForm::reject()
{
    done(mrCancel);
}
