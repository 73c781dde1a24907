#pragma once
#include "library/forms/TExchange_WeatherDataForm.h"
#include "library/forms/TLIB_WeatherDataForm.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/TreeRowClicks.h"
#include "widgets/TBMPButton.h"

#include <QTest>
#include <gtest/gtest.h>

// "交换数据" of the weather library editor on show, by hand: 天津 of the release data copied into the
// system data, the exchange closed.
inline void ExchangeTianjin(TLIB_WeatherDataForm& form)
{
    const auto click = [](QWidget* button) {
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    CModalSteps inner;
    inner.On<TExchange_WeatherDataForm>([&](TExchange_WeatherDataForm& exchange) {
        CRejectAtEnd guard(exchange);
        QTreeWidgetItem* area = ItemBelow(exchange.TreeView2->topLevelItem(0), QStringLiteral("天津"));
        ClickTreeRow(exchange.TreeView2, ItemBelow(area, QStringLiteral("天津")));
        click(exchange.Button3);
        click(exchange.Button2);
    });
    click(form.Button4);
    EXPECT_EQ(inner.Pending(), 0);
}
