#pragma once
#include "platform/ui/TProgramDialog.h"
#include <memory>

class CLgForm;
class ICADModelingWindow;
class QGroupBox;
class QLabel;
class QPushButton;
class TControlEdit;

// The coordinates of the two end corners of one edge of the storey outline or of a room, typed or
// picked on the drawing. One for the whole program, shown without a modal loop; it closes as soon
// as it loses the focus.
class TCADPointSetForm : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TCADPointSetForm(QWidget* parent = nullptr);
    ~TCADPointSetForm() override;

    // The program's dialog, made on first use and deleted when the application quits (null after).
    static TCADPointSetForm* Shared();

    // Edge e runs from corner e to corner e+1 (corner 0 after the last of cornerCount); the dialog
    // shows with these coordinates (drawing units) below the anchor (the edge's button, in screen
    // coordinates), or above it where the screen has no room below, and within the screen.
    void ShowEdge(ICADModelingWindow* window, int edge, double x1, double y1, double x2, double y2,
                  int cornerCount, const QRect& anchor);
    // After a pick on the drawing: the point goes to the corner whose "..." was pressed last.
    void SetPickedPoint(double x, double y);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click(int tag);
    void RestoreValues();
    void ResetEditColours();

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    TControlEdit* ControlEdit1 = nullptr;
    TControlEdit* ControlEdit2 = nullptr;
    TControlEdit* ControlEdit3 = nullptr;
    TControlEdit* ControlEdit4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    // Where the dialog's corner goes for ShowEdge's anchor.
    QPoint PlaceBeside(const QRect& anchor) const;

    std::unique_ptr<CLgForm> m_translator;
    ICADModelingWindow* m_window = nullptr;
    int m_edge = 0;
    int m_cornerCount = 0;
    double m_x1 = 0.0;
    double m_y1 = 0.0;
    double m_x2 = 0.0;
    double m_y2 = 0.0;
    int m_pickTag = 0;
    bool m_picking = false;
};
