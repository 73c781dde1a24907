#pragma once
#include "library/forms/TLIB_BaseForm.h"

// The library editor forms of the layered constructions: the record frame of walls and slabs,
// "材料编辑" opening the layer editor on the selected record.

class TLIB_OutsideWallForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_OutsideWallForm(QWidget* owner = nullptr);
};

class TLIB_InsideWallForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_InsideWallForm(QWidget* owner = nullptr);
};

class TLIB_CeilingForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_CeilingForm(QWidget* owner = nullptr);
};

class TLIB_FloorForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_FloorForm(QWidget* owner = nullptr);
};

class TLIB_RoofForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_RoofForm(QWidget* owner = nullptr);
};

class TLIB_BlindStoreyForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_BlindStoreyForm(QWidget* owner = nullptr);
};

class TLIB_ProjectionFloorForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_ProjectionFloorForm(QWidget* owner = nullptr);
};

class TLIB_GapWallForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_GapWallForm(QWidget* owner = nullptr);
};
