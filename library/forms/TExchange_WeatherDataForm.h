#pragma once
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"

#include "platform/ui/TProgramDialog.h"

class CSameNameRecord;
class QTreeWidget;
class QTreeWidgetItem;
class TBMPButton;

// "气象数据交换": copies locations of the release data ("IssueData\SysData.dat", on the right)
// into the weather library the editor works on (on the left): a whole library, a country, an area
// or one city at a time. A copied location is added, or meets the row of the same four keys, which
// is replaced only where the user says so, city by city (CLIB_WeatherData::CopyRow); a notice then
// counts the cities added, replaced and kept. Nothing is ever deleted.
class TExchange_WeatherDataForm : public TProgramDialog
{
    Q_OBJECT
public:
    // target: a query on the weather library's database; the form reads and writes through a
    // query of its own on that connection.
    explicit TExchange_WeatherDataForm(const CDbQuery& target, QWidget* owner = nullptr);
    ~TExchange_WeatherDataForm() override;

    // Opens the release data and shows its locations. Without the file the user is told
    // ("系统找不到文件" and the path), the form closes with 2 and false is returned; the program
    // goes on.
    bool OpenReleaseData();
    QString ReleaseFile() const;
    // "<<": copies every city under the location chosen on the right, then rebuilds the left tree.
    // What it copied stands however the editor that opened the form closes.
    void Button3Click();
    // Whether a copy added or replaced a city since the form opened.
    bool Copied() const { return m_copied; }
    void RefreshSystemTree();

    QTreeWidget* TreeView1;
    QTreeWidget* TreeView2;
    TBMPButton* Button3;
    TBMPButton* Button2;

private:
    // What a copy did, city by city; the cities still to copy after the one at hand, and the one
    // question of the copy, which may answer for them.
    struct SCopies
    {
        int Added = 0;
        int Replaced = 0;
        int Kept = 0;
        int Remaining = 0;
        CSameNameRecord* Asker = nullptr;
    };
    void CopyBranch(QTreeWidgetItem* node, SCopies& copies);
    void CopyCity(QTreeWidgetItem* node, SCopies& copies);
    static int CityCount(const QTreeWidgetItem* node);

    CDbConnection ADOConnection2;
    CDbQuery FountainQuery;
    CDbQuery TargetQuery;
    bool m_copied = false;
};
