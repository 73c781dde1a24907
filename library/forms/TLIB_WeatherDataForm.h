#pragma once
#include "climate/CHourlyWeatherFile.h"
#include "platform/core/CDbQuery.h"

#include "platform/ui/TProgramDialog.h"
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TBMPButton;
class TControlEdit;

// "气象数据": the editor of the weather library (table WeatherData of the library's database).
// The tree shows libraries, countries, areas and cities; the city on show is written back when the
// selection leaves it and when "确定" closes the form ("取消" and the close box discard its edits;
// what leaving an earlier city wrote stays), but only when the user changed something of it, and
// then a box left as shown keeps the exact value it was read with (latitude and longitude are
// shown rounded to 0.01°, the other values to at most four decimals). A number typed outside its
// field's range, or design values that no place has together (CWeatherLocation::DesignValueRefusal),
// are named and the city stays shown with what was typed.
// Adding, copying, renaming and deleting are written at once. "交换数据" copies locations from the
// release data, "导入"/"导出" run the library exchange files of the weather kind. The hourly-data
// buttons change the city's ".qsw" data on show (stored with the city; "删除" asks first, naming the
// city and the year's file); the folder import, whose button stays hidden, writes the rows its files
// name at once, a year they hold replaced only after the question naming it.
//
// The form works through a query of its own on the library query's connection, so the library
// query keeps its statement and position.
class TLIB_WeatherDataForm : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TLIB_WeatherDataForm(const CDbQuery& libraryQuery, QWidget* owner = nullptr);
    ~TLIB_WeatherDataForm() override;

    // The value box of a WeatherData column ("Edit_" and the column name); null for another name.
    TControlEdit* ValueEdit(const QString& column) const;

    // Builds the tree (done on the first showing when nothing built it before).
    void FormShow();
    // Writes the city left back; false when its values were refused (named), the city stays shown.
    bool TreeView1Changing(QTreeWidgetItem* leaving);
    void TreeView1Change(QTreeWidgetItem* node);
    void Button1Click();    // 添加
    void Button5Click();    // 更名
    void Button2Click();    // 删除
    void Button8Click();    // 复制
    void Button4Click();    // 交换数据
    void BMPButton1Click(); // 导入
    void BMPButton2Click(); // 导出
    void Button3Click();     // ... (hourly data from a file)
    void BMPButton3Click();  // 导出 (hourly data to a file)
    void FlatButton1Click(); // 删除 (hourly data)
    void Button6Click();     // 批量导入8760数据
    void done(int result) override;

    QTreeWidget* TreeView1;
    TBMPButton* Button1;
    TBMPButton* Button5;
    TBMPButton* Button2;
    TBMPButton* Button8;
    TBMPButton* Button4;
    TBMPButton* BMPButton1;
    TBMPButton* BMPButton2;
    TControlEdit* Edit_Latitude;
    TControlEdit* Edit_Longitude;
    QWidget* ScrollBox1;
    QWidget* ScrollBox2;
    QWidget* ScrollBox3;
    TBMPButton* Button3;
    TBMPButton* FlatButton1;
    TBMPButton* BMPButton3;
    QLabel* Label50;
    QLineEdit* Edit_RIZARIR_WeatherName;
    TBMPButton* Button6;
    TBMPButton* FlatButton2;
    TBMPButton* FlatButton3;

    // The locations another program (a second copy of this one) added to the library since the
    // tree was filled come in as items in their places; the items there and the selection stay. Run
    // at each look at the editor: whenever its window becomes active.
    void TakeLocationsAddedElsewhere();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Rows of the location, the query left on the first; -1 after a failed statement (shown).
    int FindCity(const QString& country, const QString& area, const QString& city, const QString& libName);
    void ShowCity(QTreeWidgetItem* node);
    // Writes the city on show back when the user changed it; false when it was refused (named).
    bool SaveCity(QTreeWidgetItem* node);
    void ResetControls(QTreeWidgetItem* node);
    // Writes the values on show, the hourly data and its name into the row the query edits or
    // appends, and posts; a refused row is shown and the query left as it was.
    bool PostShownValues();
    // Why the values to be written cannot be: a number typed outside its column's range, or design
    // values a typed one leaves tied to no place's design day (what the row held before is the
    // run's to name); none when they can be.
    std::optional<QString> ValuesRefusal(const QList<QPair<QString, QVariant>>& values) const;
    // Whether a box or the hourly data of the city on show differ from what ShowCity put there.
    bool ShownCityEdited() const;
    // Whether the hourly data on show are those ShowCity read (false when no city was read).
    bool HourlyAsRead() const;
    void ShowHourlyData();
    // The hourly data and name of the query's row are those shown, as read.
    void ShowHourlyRead();
    // The box shows the value read and stands for it.
    void ShowValue(TControlEdit* edit, const QVariant& read);
    // Before a city's row, read again, is written: the boxes left as shown and the hourly data not
    // replaced take what another running copy of the program wrote since the showing, told; a box
    // typed here as well is asked about (CTypedRecordValues), Enter taking the file's value.
    void TakeWrittenElsewhere(const QString& record);

    CDbQuery m_query;
    // The hourly weather data of the city on show and their name.
    CHourlyWeatherFile m_hourly;
    QList<TControlEdit*> m_valueEdits;
    QList<QLineEdit*> m_allEdits;
    // The city on show as ShowCity read it: hourly data not replaced stand for the data read, as
    // a box left as shown stands for its value (CShownValue).
    struct SShownCity
    {
        bool Read = false;
        // The values read, in the order of the value boxes: what the city held before any edit.
        QList<QVariant> Values;
        CHourlyWeatherFile Hourly;
        QVariant HourlyData;
        QVariant HourlyName;
    };
    SShownCity m_shown;
    // The library's data version as the tree was last filled (CDbConnection::DataVersion).
    qint64 m_dataVersion = -1;
};
