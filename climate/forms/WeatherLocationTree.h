#pragma once
#include <QString>

class CDbQuery;
class QTreeWidget;
class QTreeWidgetItem;

// The weather library's rows as a tree: the root "气象参数" (level 0), then the library name
// (level 1), country (2), area (3) and city (4) of each WeatherData row. Items carry only their
// text; everything about one follows from its level and the texts on its path. Under one parent a
// text occurs once (exact comparison); children keep the order in which rows were first met, and
// the tree is not sorted.

// Replaces the tree's content by the tree of every WeatherData row of the query's database and
// selects the root when there is a row (which runs the owner's change handlers). A failed
// statement is shown by CTool and leaves the root alone, as an empty table does.
void BuildWeatherLocationTree(CDbQuery& query, QTreeWidget* tree);

// Adds to the tree the path of each WeatherData row it lacks (rows another program wrote since it
// was built), appending; the items there and the selection stay. A failed statement is shown by
// CTool and adds nothing. Does nothing on a tree without a root.
void AddWeatherLocations(CDbQuery& query, QTreeWidget* tree);

// Makes sure the path of one location exists under the root, appending missing items; neither
// selects nor expands them. Does nothing on a tree without a root.
void AddWeatherLocation(QTreeWidget* tree, const QString& libName, const QString& country,
                        const QString& area, const QString& city);

// The keys on the path from the item up to the root: level 1 sets the library name, 2 the country,
// 3 the area, 4 the city. Keys below the item's level keep what the caller passed. The root and a
// null item set nothing.
void GetWeatherLocationKeys(const QTreeWidgetItem* node, QString& country, QString& area, QString& city,
                            QString& libName);

// The item's level: 0 for a top-level item; -1 for null.
int WeatherLocationLevel(const QTreeWidgetItem* node);

// The first child of the item whose text equals the text exactly, or null.
QTreeWidgetItem* FindChildNodeByText(QTreeWidgetItem* node, const QString& text);
