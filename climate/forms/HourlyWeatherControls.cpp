#include "climate/forms/HourlyWeatherControls.h"

#include "climate/CHourlyWeatherFile.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QLabel>
#include <QLineEdit>

namespace {
void ShowError(const Exception& e)
{
    CTool::Current().ShowMessageBox(QStringLiteral("错误"), e.Message(), 6, 1);
}
} // namespace

bool ImportHourlyWeather(CHourlyWeatherFile& hourly, const CHourlyWeatherFile::SStation& station)
{
    try {
        return hourly.Import(&station);
    } catch (const Exception& e) {
        ShowError(e);
        return false;
    }
}

void ExportHourlyWeather(const CHourlyWeatherFile& hourly)
{
    try {
        hourly.Export();
    } catch (const Exception& e) {
        ShowError(e);
    }
}

void ShowHourlyWeather(const CHourlyWeatherFile& hourly, QLabel* size, QLineEdit* name)
{
    size->setText(hourly.SizeText());
    QPalette colours = size->palette();
    colours.setColor(QPalette::WindowText, hourly.Data.isEmpty() ? Qt::red : Qt::black);
    size->setPalette(colours);
    name->setText(hourly.Name);
    // A station's file name may be longer than its box: it shows from its start, and whole under the mouse.
    name->setCursorPosition(0);
    name->setToolTip(hourly.Name);
}
