#pragma once
#include "platform/core/CMyList.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TControlEdit;

// The block of one wall on a room page: its head ("第1面墙"), the coordinate button and the rows
// of name, kind, length, height, area and orientation. The controls belong to the room's page.
struct CWallControl
{
    QLabel* headLabel = nullptr;
    QToolButton* pointButton = nullptr;
    QLineEdit* nameEdit = nullptr;
    QComboBox* kindCombo = nullptr;
    TControlEdit* lengthEdit = nullptr;
    TControlEdit* heightEdit = nullptr;
    TControlEdit* areaEdit = nullptr;
    TControlEdit* angleEdit = nullptr;
    int rowHeight = 0;
};

// The page of one room: name and area, the buttons "删除" and "等宽显示", one block per wall.
struct CRoomControl
{
    QWidget* page = nullptr;
    QLineEdit* nameEdit = nullptr;
    TControlEdit* areaEdit = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* fitButton = nullptr;
    CMyList<CWallControl> wallRows{true};
    int nextTop = 20;
};
