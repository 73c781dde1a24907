#pragma once
#include <QWidget>

class QLabel;
class QRadioButton;
class TControlEdit;

// How an element's area is entered: mode 0 length x width ("尺寸"), 1 the area typed ("面积"), 2 the
// area of the room that holds it ("同房间面积"). The frame shows and returns the mode with the two
// lengths and the area; the third caption names the owning room's area when the page's element has
// one. Typing a length selects "尺寸" and writes the product into the area box; typing an area
// selects "面积".
class TSelectivityFram : public QWidget
{
    Q_OBJECT
public:
    explicit TSelectivityFram(QWidget* owner = nullptr);

    // Fills the boxes (general number text) and the choice; 2 selects the room's area, a mode
    // outside 0 to 2 (none given) none of the three.
    void SetArea(int mode, double length, double width, double area);
    // Whether one of the three is chosen.
    bool HasMode() const;
    // The numbers are read whatever the mode; text that is no number reads 0.
    void GetArea(int& mode, double& length, double& width, double& area) const;
    // The area box, or length x width; with the room's area chosen the frame cannot know it: says
    // "错误，无法获得所在的房间面积" and answers 0.
    double GetEffectiveArea() const;
    // The area as typed (ElementArea): with "尺寸" chosen length x width, with "同房间面积" the
    // room's floor area when the frame found a room, else the area box; each box read as its
    // leading number (0 without one), so that a half-typed text still counts.
    double TypedArea() const;

    void Edit_AreaChange();
    void Edit_LengthChange();

    bool Filling = false;

    QRadioButton* RadioButton2;
    QLabel* Label2;
    TControlEdit* Edit_Length;
    QLabel* Label3;
    TControlEdit* Edit_Width;
    QRadioButton* Check_IsLWInputArea;
    QLabel* Label1;
    TControlEdit* Edit_Area;
    QRadioButton* rbsamewithroom;

private:
    void ShowRoomArea();

    double m_roomArea = -1; // floor area of the page's room, m²; -1 before one was found
};
