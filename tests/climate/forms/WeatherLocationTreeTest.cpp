// The weather location tree built from WeatherData rows of a small database of the test's own.
#include "climate/forms/WeatherLocationTree.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "tests/app/TestApplication.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
class WeatherLocationTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_connection.Open(m_dir.filePath(QStringLiteral("w.db")), true);
        m_query.SetConnection(m_connection);
        Exec("create table WeatherData (ID integer primary key autoincrement, Lib_name text, Country text, "
             "Area text, City text)");
    }
    void Exec(const QString& sql, const QVariantList& values = {})
    {
        m_query.SetSQL(CSQLStatement(sql, values));
        m_query.ExecSQL();
    }
    void Row(const QString& lib, const QString& country, const QString& area, const QString& city)
    {
        Exec("insert into WeatherData (Lib_name, Country, Area, City) values (?, ?, ?, ?)",
             {lib, country, area, city});
    }
    // "text(child, child, ...)" of the whole tree, children in their order.
    static QString Shape(const QTreeWidgetItem* item)
    {
        QString text = item->text(0);
        if (item->childCount() == 0)
            return text;
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << Shape(item->child(i));
        return text + '(' + children.join(',') + ')';
    }

    struct SApplication
    {
        SApplication() { EnsureTestApplication(); }
    } m_application; // before the tree
    QTemporaryDir m_dir;
    CDbConnection m_connection{QStringLiteral("WeatherLocationTreeTest")};
    CDbQuery m_query;
    QTreeWidget m_tree;
};
} // namespace

TEST_F(WeatherLocationTreeTest, RowsMergeOnlyUnderTheSameParentInTheOrderFirstMet)
{
    Row("B", "中国", "上海", "上海徐家汇");
    Row("A", "中国", "北京", "北京");
    Row("B", "中国", "上海", "上海徐家汇"); // identical keys: one city
    Row("B", "中国", "北京", "上海");       // a city named like an area elsewhere
    Row("A", "中国", "", "无地区");         // an empty area is a node of its own
    Row("B", "中国", "上海", "上海 ");      // blanks count
    m_tree.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("旧内容")}));

    int changes = 0;
    QObject::connect(&m_tree, &QTreeWidget::currentItemChanged, [&] { ++changes; });
    BuildWeatherLocationTree(m_query, &m_tree);

    ASSERT_EQ(m_tree.topLevelItemCount(), 1);
    EXPECT_EQ(
        Shape(m_tree.topLevelItem(0)),
        QStringLiteral("气象参数(B(中国(上海(上海徐家汇,上海 ),北京(上海))),A(中国(北京(北京),(无地区))))"));
    EXPECT_EQ(m_tree.currentItem(), m_tree.topLevelItem(0));
    EXPECT_EQ(changes, 1);
}

TEST_F(WeatherLocationTreeTest, EmptyTableLeavesTheRootAloneAndUnselected)
{
    BuildWeatherLocationTree(m_query, &m_tree);
    ASSERT_EQ(m_tree.topLevelItemCount(), 1);
    EXPECT_EQ(Shape(m_tree.topLevelItem(0)), QStringLiteral("气象参数"));
    EXPECT_EQ(m_tree.currentItem(), nullptr);
}

TEST_F(WeatherLocationTreeTest, KeysAreReadByLevelAndKeepWhatLiesBelowTheNode)
{
    Row("GB50736-2012", "中国", "上海", "上海徐家汇");
    BuildWeatherLocationTree(m_query, &m_tree);
    QTreeWidgetItem* root = m_tree.topLevelItem(0);
    QTreeWidgetItem* area =
        FindChildNodeByText(FindChildNodeByText(FindChildNodeByText(root, QStringLiteral("GB50736-2012")),
                                                QStringLiteral("中国")),
                            QStringLiteral("上海"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(FindChildNodeByText(area, QStringLiteral("上海")), nullptr);

    struct SCase
    {
        const QTreeWidgetItem* node;
        QStringList keys; // country, area, city, library
    };
    const SCase cases[] = {
        {area->child(0), {"中国", "上海", "上海徐家汇", "GB50736-2012"}},
        {area, {"中国", "上海", "-", "GB50736-2012"}},
        {root, {"-", "-", "-", "-"}},
        {nullptr, {"-", "-", "-", "-"}},
    };
    for (const SCase& c : cases) {
        QString country = "-", areaText = "-", city = "-", lib = "-";
        GetWeatherLocationKeys(c.node, country, areaText, city, lib);
        EXPECT_EQ((QStringList{country, areaText, city, lib}), c.keys);
    }
    EXPECT_EQ(WeatherLocationLevel(area->child(0)), 4);
}

TEST_F(WeatherLocationTreeTest, AddingALocationAppendsOnlyTheMissingPathUnselectedAndCollapsed)
{
    Row("A", "中国", "北京", "北京");
    BuildWeatherLocationTree(m_query, &m_tree);
    AddWeatherLocation(&m_tree, "A", "中国", "北京", "密云");
    AddWeatherLocation(&m_tree, "A", "中国", "北京", "密云");
    EXPECT_EQ(Shape(m_tree.topLevelItem(0)), QStringLiteral("气象参数(A(中国(北京(北京,密云))))"));
    EXPECT_EQ(m_tree.currentItem(), m_tree.topLevelItem(0));
    EXPECT_FALSE(m_tree.topLevelItem(0)->child(0)->isExpanded());

    QTreeWidget empty;
    AddWeatherLocation(&empty, "A", "中国", "北京", "密云");
    EXPECT_EQ(empty.topLevelItemCount(), 0);
}
