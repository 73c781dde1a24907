#include "climate/forms/WeatherLocationTree.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <QTreeWidget>

namespace {
const CSQLStatement kSelect("select Country,Area,City,Lib_name from WeatherData ");

QTreeWidgetItem* ChildWithText(QTreeWidgetItem* parent, const QString& text)
{
    if (QTreeWidgetItem* child = FindChildNodeByText(parent, text))
        return child;
    auto* child = new QTreeWidgetItem(parent);
    child->setText(0, text);
    return child;
}
} // namespace

void BuildWeatherLocationTree(CDbQuery& query, QTreeWidget* tree)
{
    tree->clear();
    auto* root = new QTreeWidgetItem(tree);
    root->setText(0, QStringLiteral("气象参数"));
    AddWeatherLocations(query, tree);
    if (root->childCount() > 0)
        tree->setCurrentItem(root);
}

void AddWeatherLocations(CDbQuery& query, QTreeWidget* tree)
{
    if (!tree->topLevelItem(0))
        return;
    const int count = CTool::OpenQuery(query, kSelect);
    for (int recno = 1; recno <= count; ++recno) {
        query.MoveTo(recno);
        AddWeatherLocation(tree, query.AsString(QStringLiteral("Lib_name")),
                           query.AsString(QStringLiteral("Country")), query.AsString(QStringLiteral("Area")),
                           query.AsString(QStringLiteral("City")));
    }
}

void AddWeatherLocation(QTreeWidget* tree, const QString& libName, const QString& country,
                        const QString& area, const QString& city)
{
    QTreeWidgetItem* node = tree->topLevelItem(0);
    if (!node)
        return;
    for (const QString* text : {&libName, &country, &area, &city})
        node = ChildWithText(node, *text);
}

int WeatherLocationLevel(const QTreeWidgetItem* node)
{
    int level = -1;
    for (; node; node = node->parent())
        ++level;
    return level;
}

void GetWeatherLocationKeys(const QTreeWidgetItem* node, QString& country, QString& area, QString& city,
                            QString& libName)
{
    for (int level = WeatherLocationLevel(node); node; node = node->parent(), --level) {
        switch (level) {
        case 1:
            libName = node->text(0);
            break;
        case 2:
            country = node->text(0);
            break;
        case 3:
            area = node->text(0);
            break;
        case 4:
            city = node->text(0);
            break;
        default:
            break;
        }
    }
}

QTreeWidgetItem* FindChildNodeByText(QTreeWidgetItem* node, const QString& text)
{
    if (!node)
        return nullptr;
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == text)
            return node->child(i);
    return nullptr;
}
