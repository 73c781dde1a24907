#pragma once
#include "platform/ui/TProgramDialog.h"
#include <QBrush>
#include <QPolygon>

class ICADModelingWindow;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TControlEdit;

// "图纸设置": the direction of true north on the drawing, the drawing unit and the building origin
// of the storey. One for the whole program, shown without a modal loop beside the modelling window
// that linked itself last; it closes as soon as it loses the focus.
class TDrectionSet : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TDrectionSet(QWidget* parent = nullptr);
    ~TDrectionSet() override;

    // The program's dialog, made on first use and deleted when the application quits (null after).
    static TDrectionSet* Shared();

    void Link(ICADModelingWindow* window);
    ICADModelingWindow* Linked() const { return m_window; }
    // Fills the boxes (north as a whole number, unit index 0..5, origin in drawing units) and shows
    // the dialog just under the widget.
    void ShowSettings(int north, int unit, double originX, double originY, QWidget* under);
    // After a pick on the drawing: the picked north angle goes into its box and the dialog shows again.
    void SetPickedAngle(int angle);

    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The north angle the needle points to, 0..359.
    int NeedleAngle() const;
    // The needle as last drawn, empty before the first paint.
    QPolygon NeedleRegion() const { return m_needle; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    TControlEdit* ControlEdit1 = nullptr;
    TControlEdit* ControlEdit2 = nullptr;
    TControlEdit* ControlEdit3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QWidget* PaintBox1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintBox1Paint(QPainter& painter);
    void PaintBox1MouseDown(QPoint position);
    void PaintBox1MouseMove(QPoint position);
    void PaintBox1MouseUp(QPoint position);

    ICADModelingWindow* m_window = nullptr;
    QPolygon m_needle;
    bool m_dragging = false;
    bool m_picking = false;
    QBrush m_needleBrush;
};
