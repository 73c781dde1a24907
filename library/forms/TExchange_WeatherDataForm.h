#pragma once
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;
class TBMPButton;

// "气象数据交换": copies locations of the release data ("IssueData\SysData.dat", on the right)
// into the weather library the editor works on (on the left): a whole library, a country, an area
// or one city at a time. A copied location replaces the first row of the same four keys or is
// added; nothing is ever deleted and nothing is asked.
class TExchange_WeatherDataForm : public QDialog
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
    void Button3Click();
    void RefreshSystemTree();

    QTreeWidget* TreeView1;
    QTreeWidget* TreeView2;
    TBMPButton* Button3;
    TBMPButton* Button2;

private:
    void CopyBranch(QTreeWidgetItem* node);
    void CopyCity(QTreeWidgetItem* node);

    CDbConnection ADOConnection2;
    CDbQuery FountainQuery;
    CDbQuery TargetQuery;
};
