#pragma once
#include "climate/CHourlyWeatherFile.h"

class QLabel;
class QLineEdit;

// The hourly-data group "8760h逐时气象数据" of the project weather form and of the weather library
// editor: what its buttons do to the hourly data on show, a file that cannot be read or written
// told as "错误" instead of raised, and how the group shows the data.

// "...": true when the data took a whole year from the chosen ".qsw" or ".epw" file; otherwise they
// are unchanged (a cancelled choice, a refused file and a failed read; the last two are told). An
// EPW file far from the station is taken only after a question.
bool ImportHourlyWeather(CHourlyWeatherFile& hourly, const CHourlyWeatherFile::SStation& station);
// "导出": the data written to a chosen ".qsw" file; nothing happens with fewer than 2 bytes.
void ExportHourlyWeather(const CHourlyWeatherFile& hourly);
// The size label "大小:n字节", red while there are no data and black otherwise, and the name box.
void ShowHourlyWeather(const CHourlyWeatherFile& hourly, QLabel* size, QLineEdit* name);
