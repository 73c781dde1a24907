#pragma once
#include "library/forms/TLIB_BaseForm.h"

// The library editor forms of glazed constructions and doors: panes, glass, frame and heat-transfer
// coefficients typed in, with g and the air-permeability grade and coefficient where the library
// has them. No layers: the copy button is "Button8". A record the outside window or door form adds
// starts with the grade "II".

class TLIB_OutsideWindowForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_OutsideWindowForm(QWidget* owner = nullptr);
};

class TLIB_OutsideDoorForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_OutsideDoorForm(QWidget* owner = nullptr);
};

class TLIB_GlassCurtainWallForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_GlassCurtainWallForm(QWidget* owner = nullptr);
};

class TLIB_GlassRoofForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_GlassRoofForm(QWidget* owner = nullptr);
};

class TLIB_InsideWindowForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_InsideWindowForm(QWidget* owner = nullptr);
};

class TLIB_InsideDoorForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_InsideDoorForm(QWidget* owner = nullptr);
};

class TLIB_SkyWindowForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_SkyWindowForm(QWidget* owner = nullptr);
};
