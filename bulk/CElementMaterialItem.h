#pragma once
#include <QString>

// One envelope kind of the construction replacement by kind and the construction chosen for it.
struct CElementMaterialItem
{
    QString Caption;      // "外墙结构名称"
    int MaterialId = -1;  // the chosen library record; -1 while none is chosen
    QString Name;
    QString Category;
    QString Table;        // element table, also the frame's library kind
    int Type = 0;         // element type code
};
