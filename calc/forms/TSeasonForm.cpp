#include "calc/forms/TSeasonForm.h"

#include "calc/CSeasonBounds.h"
#include "calc/forms/TTSetRunTimeCopyLevels.h"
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
    bool changed = !stored.Limited();
    for (SeasonKind season : {CSeasonBounds::Cooling, CSeasonBounds::Heating}) {
        const CSeasonBounds::SDate begin = ChosenDate(Dates[season][0], Dates[season][2]);
        const CSeasonBounds::SDate end = ChosenDate(Dates[season][1], Dates[season][3]);
        changed = changed || !(begin == stored.Begin(season)) || !(end == stored.End(season));
        shown.Set(season, begin, end);
    }
    if (changed) {
        try {
            shown.Save();
        } catch (const Exception& e) {
            CTool::Current().ShowMessageBox(QStringLiteral("错误"),
                                            QStringLiteral("供冷供热季节没有保存：\n%1").arg(e.Message()), 6, 1);
            return;
        }
    }
    done(mrOk);
}

void TSeasonForm::reject()
{
    done(mrCancel);
}
