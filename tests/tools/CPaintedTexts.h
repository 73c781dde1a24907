#pragma once
// The texts a widget paints itself (not its children), with where they land: the widget's own
// paintEvent run into a recording device of the widget's size.
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

class QWidget;

class CPaintedTexts
{
public:
    struct SText
    {
        QString Text;
        QRectF Box;  // the text's advance from the baseline's start, ascent to descent, in the widget
        QRectF Clip; // what the painter let through where it drew: the widget's rectangle without a clip
    };

    // Paints the widget once into the recorder.
    static std::vector<SText> Of(QWidget* widget);
};
