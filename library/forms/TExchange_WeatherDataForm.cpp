/*
 * Copies weather locations from a release database into the library behind the caller's query. The
 * constructor leaves both trees empty: OpenReleaseData opens the release file and fills the right
 * one, RefreshSystemTree fills the left one. A click on "<<" counts the cities under the chosen
 * node, then walks the branch within one savepoint and hands each city to
 * CLIB_WeatherData::CopyRow. One SCopies travels through the recursion with the tallies, the
 * cities still to come and the object that asks about rows already there. The left tree is rebuilt
 * at the end of each click.
 */
#include "library/forms/TExchange_WeatherDataForm.h"

#include "climate/CLIB_WeatherData.h"
#include "climate/forms/WeatherLocationTree.h"
#include "library/CSameNameRecord.h"
#include "library/forms/LibraryFormLook.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitCursor.h"
#include "platform/core/CWaitingNotice.h"
#include "platform/core/Exception.h"
#include "platform/ui/CCancelUndo.h"
#include "widgets/CWholeNames.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSqlDatabase>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString NewConnectionName()
{
    // The count runs on for the life of the program, so a second form gets WeatherRelease2 and
    // does not take over the connection registered under the first form's name.
    static int counter = 0;
    return QStringLiteral("WeatherRelease%1").arg(++counter);
}

// The group box becomes the parent of the tree and takes the layout, so it must come without a
// layout of its own.
QTreeWidget* LocationTree(QGroupBox* group)
{
    auto* tree = new QTreeWidget(group);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tree);
    // Wide enough for the library's names; longer ones scroll and show whole under the mouse.
    CWholeNames::Attach(tree);
    return tree;
}
} // namespace

// FountainQuery is built on ADOConnection2, so the connection must stay declared before it in the
// class. TargetQuery takes only the connection's name from the caller's query, whose own statement
// and position are left alone; that connection must stay open while the form is used.
TExchange_WeatherDataForm::TExchange_WeatherDataForm(const CDbQuery& target, QWidget* owner)
    : TProgramDialog(owner, NoCancel),
      ADOConnection2(NewConnectionName()),
      FountainQuery(ADOConnection2),
      TargetQuery(target.ConnectionName())
{
    setObjectName(QStringLiteral("Exchange_WeatherDataForm"));
    setWindowTitle(QStringLiteral("气象数据交换"));
    ApplyLibraryFormLook(this);

    auto* group1 = new QGroupBox(QStringLiteral("系统数据"), this);
    group1->setObjectName(QStringLiteral("GroupBox1"));
    TreeView1 = LocationTree(group1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    auto* group2 = new QGroupBox(QStringLiteral("发行数据"), this);
    group2->setObjectName(QStringLiteral("GroupBox2"));
    TreeView2 = LocationTree(group2);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    Button3 = new TBMPButton(QStringLiteral("<<"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new TBMPButton(QStringLiteral("关闭"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Closing gives mrOk whether or not anything was copied; callers learn that from Copied().
    Button2->SetModalResult(mrOk);
    for (TBMPButton* button : {Button3, Button2})
        button->setFixedWidth(60);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(Button3);
    middle->addStretch();
    middle->addWidget(Button2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(group1, 1);
    layout->addLayout(middle);
    layout->addWidget(group2, 1);
    setFixedSize(406, 236);

    connect(Button3, &TBMPButton::OnClick, this, &TExchange_WeatherDataForm::Button3Click);
}

TExchange_WeatherDataForm::~TExchange_WeatherDataForm() = default;

QString TExchange_WeatherDataForm::ReleaseFile() const
{
    return CProgramFolder::Resolve(QStringLiteral("IssueData\\SysData.dat"));
}

// A false return means done(mrCancel) was already called, so the caller has no form left to run.
bool TExchange_WeatherDataForm::OpenReleaseData()
{
    const QString file = ReleaseFile();
    if (!QFileInfo(file).isFile()) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), QStringLiteral("系统找不到文件\n") + file, 6, 1);
        // Nothing to copy from: the form closes and the editor goes on.
        done(mrCancel);
        return false;
    }
    // The query is closed before its connection is opened again, so a repeated call does not leave
    // it on the earlier data.
    FountainQuery.Close();
    try {
        ADOConnection2.Open(file);
    } catch (const Exception& e) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), e.Message(), 6, 1);
        done(mrCancel);
        return false;
    }
    BuildWeatherLocationTree(FountainQuery, TreeView2);
    return true;
}

void TExchange_WeatherDataForm::Button3Click()
{
    if (QTreeWidgetItem* node = TreeView2->currentItem()) {
        QString failure;
        // One asker serves the whole branch, so an answer given for one city can hold for the
        // later ones; a new click starts with a new asker.
        CSameNameRecord asker(CLIB_WeatherData::KindCode, QStringLiteral("系统"));
        SCopies copies;
        // Counted before the first copy, because the question about a city needs to know whether
        // others follow.
        copies.Remaining = CityCount(node);
        copies.Asker = &asker;
        {
            CWaitCursor wait;
            // One write for the branch instead of one per city; the locations copied before a
            // refused one stay copied.
            try {
                // The inner catch keeps the message and lets control go on to Commit, which is
                // what preserves the cities done before the failure. The outer catch takes errors
                // of the savepoint itself.
                CSavepoint copied(TargetQuery.ConnectionName());
                try {
                    CopyBranch(node, copies);
                } catch (const Exception& e) {
                    failure = e.Message();
                }
                copied.Commit();
            } catch (const Exception& e) {
                failure = e.Message();
            }
        }
        // What is told as copied stands: the editor keeps it however it closes.
        if (copies.Added + copies.Replaced > 0) {
            // Set once and not cleared here: a later click that copies nothing leaves it true.
            m_copied = true;
            CCancelUndo::Keep(this);
        }
        if (!failure.isEmpty())
            CTool::Current().ShowMessageBox(QStringLiteral("错误"), failure, 6, 1);
        // Kept cities count too, so a branch where the user kept everything still gets its notice.
        // With 2 added, 1 replaced and 4 kept, the text says 3 copied. After a failure the notice
        // follows the error and tells what was done before it.
        if (const int cities = copies.Added + copies.Replaced + copies.Kept; cities > 0) {
            QString text = QStringLiteral("已复制%1个城市到系统数据：新增%2个，覆盖%3个，保留原有%4个。")
                               .arg(copies.Added + copies.Replaced)
                               .arg(copies.Added)
                               .arg(copies.Replaced)
                               .arg(copies.Kept);
            // Kept while another program holds the file, the copies are not in it yet: said so.
            const QString target = QSqlDatabase::database(TargetQuery.ConnectionName(), false).databaseName();
            if (const QString pending = CWaitingNotice::Pending(target); !pending.isEmpty())
                text += QStringLiteral("\n") + pending;
            CTool::Current().ShowMessageBox(QStringLiteral("气象数据交换"), text, 6, 2);
        }
    }
    // Runs also after a failure or with nothing chosen, so the left tree follows what the database
    // holds.
    RefreshSystemTree();
}

void TExchange_WeatherDataForm::RefreshSystemTree()
{
    BuildWeatherLocationTree(TargetQuery, TreeView1);
}

// Goes depth first, and a node without children counts as a city. CityCount uses the same test and
// must go on doing so, or Remaining would not reach 0 at the last city. An exception from one city
// ends the whole walk.
void TExchange_WeatherDataForm::CopyBranch(QTreeWidgetItem* node, SCopies& copies)
{
    if (node->childCount() == 0) {
        CopyCity(node, copies);
        return;
    }
    for (int i = 0; i < node->childCount(); ++i)
        CopyBranch(node->child(i), copies);
}

// A leaf counts itself, a branch only its leaves: a country with areas of 2 and 3 cities gives 5.
int TExchange_WeatherDataForm::CityCount(const QTreeWidgetItem* node)
{
    int cities = node->childCount() == 0 ? 1 : 0;
    for (int i = 0; i < node->childCount(); ++i)
        cities += CityCount(node->child(i));
    return cities;
}

void TExchange_WeatherDataForm::CopyCity(QTreeWidgetItem* node, SCopies& copies)
{
    QString country;
    QString area;
    QString city;
    QString libName;
    GetWeatherLocationKeys(node, country, area, city, libName);
    // Lowered before the call, so it leaves out the city at hand: for three cities CopyRow is
    // passed true, true, then false.
    --copies.Remaining;
    switch (CLIB_WeatherData::CopyRow(FountainQuery, TargetQuery, libName, country, area, city, copies.Asker,
                                      copies.Remaining > 0)) {
    case CLIB_WeatherData::ECopied::Added:
        ++copies.Added;
        break;
    case CLIB_WeatherData::ECopied::Replaced:
        ++copies.Replaced;
        break;
    case CLIB_WeatherData::ECopied::Kept:
        ++copies.Kept;
        break;
    // Enters no tally, so a branch giving only this result shows no notice.
    case CLIB_WeatherData::ECopied::None:
        break;
    }
}
