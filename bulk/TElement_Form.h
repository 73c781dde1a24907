#pragma once
#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

// "建筑元素选择": a small borderless palette with one button per element type (the button's Tag
// property holds the type). A click closes the palette and runs the batch add of that type
// (TBatch_AddForm). Made once and shown again for every use; it closes itself when it loses the
// focus.
class TElement_Form : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 25;

    explicit TElement_Form(QWidget* owner = nullptr);

    // Runs around the batch add: the host commits its open page before (false: the page refused
    // what it holds, and no dialog opens) and shows a page again after (added tells whether the
    // tree changed).
    std::function<bool()> BeforeAdd;
    std::function<void(bool added)> AfterAdd;

    // Shows the palette without a modal loop with its top at the screen y and centred on the
    // cursor's screen x, kept off the screen's left edge.
    void ShowAt(int top, int cursorX);
    // The palette's left edge for a cursor x: centred on it, never below 0.
    static int LeftFor(int cursorX, int width);

    QToolButton* SpeedButton(int index) const { return m_buttons[static_cast<size_t>(index)]; }
    static int TagOf(const QToolButton* button);

    // Enables exactly the buttons of the types the current design type uses.
    void FormShow();
    void FormDeactivate();
    // Closes the palette and runs the batch add of the button's type.
    void SpeedButton1Click(QToolButton* sender);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QToolButton*, ButtonCount> m_buttons{};
};
