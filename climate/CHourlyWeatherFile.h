#pragma once
#include <QByteArray>
#include <QString>

class CDbQuery;

// The annual hourly weather file ".qsw": one text line per hour of a 365-day year (8760 lines, the
// first 1 January 0:00), fields separated by blanks or tabs: month, day, hour 0..23, dry bulb ℃,
// wet bulb ℃, global horizontal irradiance W/m²; further fields are ignored. Only a whole ordered
// year of plausible values is taken (see Read8760hData). A location stores the file's bytes unchanged as its
// hourly data (column RIZARIR_WeatherData) and the file's name (RIZARIR_WeatherName).
//
// An EnergyPlus weather file (".epw") is taken as the ".qsw" text it converts to (CEpwWeatherFile),
// so it is stored and exported exactly as a ".qsw" file of the same year would be.
//
// An object is the hourly data of the location the weather library editor shows, as its buttons
// change it: the row takes Data and Name over when the editor saves the location. File choices go
// through CTool.
class CHourlyWeatherFile
{
public:
    static constexpr const char* Filter = "8760h逐时气象文件(*.qsw)";
    static constexpr const char* OpenFilter = "8760h逐时气象文件(*.qsw *.epw)";
    static constexpr const char* Suffix = ".qsw";

    // The location the data are for, as its form shows it.
    struct SStation
    {
        QString Name;
        double Latitude = 0;  // °
        double Longitude = 0; // °
    };

    QByteArray Data;
    QString Name; // file name with extension, without folder

    // Asks for a ".qsw" or ".epw" file and takes its year and name. A file that is not a whole year
    // is refused with the reason, and nothing changes. An EPW file whose clock may be shifted
    // (CEpwWeatherFile::Doubt), or whose place lies more than 1° of latitude or longitude from the
    // station, is taken only after a question naming why. False when
    // cancelled or refused; raises Exception when the file cannot be read.
    bool Import(const SStation* station = nullptr);
    // With at least 2 bytes of data: asks for a file name (".qsw" appended unless given; a file of
    // that name is replaced only after the save dialog's question) and writes the data there. False
    // when there is nothing to write or the choice was cancelled; raises Exception when the file
    // cannot be written.
    bool Export() const;
    // Empties the data and the name once the user agrees, the question naming the city and the
    // year's file ("删除" or "取消", which Enter, Escape and the close box take); false when there
    // was nothing or the year was kept.
    bool Remove(const QString& city);
    // "大小:%s字节" with the size in bytes; the editor shows it red while the size is 0.
    QString SizeText() const;

    // Reads the hourly file at path through the calculation library into out[8760][7] (null: only
    // checks it). Empty when the file is one whole year; otherwise the reason for the user, with the
    // line concerned, and out holds zeros.
    static QString Read(const QString& path, float* out8760x7);

    // Fills library rows from the ".qsw" files directly in the folder, all or nothing: a file named
    // A_B_C.qsw fills the first WeatherData row of the query's database whose Area is B and City is
    // C (the city ends at its first "."); names without two "_", and names no row matches, are
    // passed over. Files that are not a whole year are left out and listed to the user in one
    // message. A row that holds another year keeps it unless the user agrees to replace the years,
    // one question naming each city with its year's file and the file that would replace it
    // ("替换" or "保留", which Enter, Escape and the close box take). Returns the number of rows
    // filled; raises Exception when a row is refused.
    static int ImportFolder(const QString& folder, CDbQuery& query);
};
