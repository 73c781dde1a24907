/*
 * Lays out a popup grid of element-type buttons from one table and turns a click into a batch add.
 * The type travels as a dynamic property on the button, which is read back when the palette
 * enables its buttons on show and again on a click. A click closes the palette, asks BeforeAdd,
 * runs the modal add form, refreshes the main tree if something was added and then reports through
 * AfterAdd.
 */
#include "bulk/TElement_Form.h"

#include "bulk/CBatchElementAdd.h"
#include "bulk/CBulkDialogFrame.h"
#include "bulk/TBatch_AddForm.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CTool.h"
#include "widgets/CElementImages.h"
#include "widgets/ModalResult.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {
struct SPaletteButton
{
    // Runs from 1 to ButtonCount without repeats, because Number - 1 is the button's slot in
    // m_buttons.
    int Number; // SpeedButton<Number>
    const char* Caption;
    int Tag;
};

// In rows as an engineer goes through a building: outside envelope, inside envelope, roofs, floors
// and people, equipment and moisture.
constexpr SPaletteButton kButtons[TElement_Form::ButtonCount] = {
    {19, "外墙", 9},      {18, "外窗", 10},     {17, "外门", 11},     {16, "玻璃幕墙", 12}, {23, "地下室外墙", 29},
    {15, "内墙", 13},     {13, "内窗", 14},     {14, "内门", 15},     {4, "缝墙", 24},      {12, "楼板", 16},
    {11, "屋顶", 17},     {10, "天窗", 18},     {9, "闷顶", 19},      {8, "玻璃屋顶", 20},  {7, "地板", 21},
    {6, "地面", 22},      {5, "悬空地板", 23},  {1, "人员", 4},       {2, "照明", 5},       {3, "食物及其它", 25},
    {20, "电子设备", 7},  {21, "电动设备", 8},  {22, "电热设备", 6},  {24, "空气渗透", 27}, {25, "水面蒸发", 26},
};
constexpr int kPaletteColumns = 5;
constexpr const char* kTagProperty = "Tag";
} // namespace

TElement_Form::TElement_Form(QWidget* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Element_Form"));
    setWindowTitle(QStringLiteral("建筑元素选择"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSize(335, 261);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        const SPaletteButton& entry = kButtons[i];
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(entry.Number));
        button->setText(QString::fromUtf8(entry.Caption));
        button->setProperty(kTagProperty, entry.Tag);
        button->setIcon(CElementImages::Image(entry.Tag));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, button] { SpeedButton1Click(button); });
        grid->addWidget(button, i / kPaletteColumns, i % kPaletteColumns);
        // Table order picks the cell, Number picks the slot: the eighth entry, number 14, stands
        // in row 1, column 2, and is kept in m_buttons[13].
        m_buttons[static_cast<size_t>(entry.Number - 1)] = button;
    }
}

int TElement_Form::TagOf(const QToolButton* button)
{
    return button ? button->property(kTagProperty).toInt() : -1;
}

int TElement_Form::LeftFor(int cursorX, int width)
{
    // With a width of 335, a cursor at 500 gives 333, and a cursor at 100 gives 0 instead of -67.
    return std::max(0, cursorX - width / 2);
}

void TElement_Form::ShowAt(int top, int cursorX)
{
    move(LeftFor(cursorX, width()), top);
    show();
}

void TElement_Form::showEvent(QShowEvent* event)
{
    // Done at each show, since the same palette is reused while the types in use may have changed.
    FormShow();
    QWidget::showEvent(event);
}

void TElement_Form::changeEvent(QEvent* event)
{
    // The event comes for gaining and for losing activation; the other two tests keep the loss
    // while the palette is still on screen.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        FormDeactivate();
    QWidget::changeEvent(event);
}

void TElement_Form::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 128));
    // The outline of a one-pixel pen falls one pixel beyond the rectangle's size, so the right and
    // bottom edges are pulled in.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TElement_Form::FormShow()
{
    const bool tree = CTreeView2DB::Exists();
    // Without a tree the && stops before Current(), and each button is disabled.
    for (QToolButton* button : m_buttons)
        button->setEnabled(tree && CTreeView2DB::Current().IsElementTypeUsed(TagOf(button)));
}

void TElement_Form::FormDeactivate()
{
    close();
}

void TElement_Form::SpeedButton1Click(QToolButton* sender)
{
    const int type = TagOf(sender);
    close();
    // A refusal ends here, so AfterAdd is not called for it.
    if (BeforeAdd && !BeforeAdd())
        return;
    bool added = false;
    {
        // The inner block destroys the form before AfterAdd runs.
        TBatch_AddForm form;
        form.SetType(type);
        added = form.exec() == mrOk;
        if (added) {
            CBulkDialogFrame::ReloadMainTree();
            CTool::Current().ShowMessage(CBatchElementAdd::AddedNotice(type, form.AddedCount()));
        }
    }
    if (AfterAdd)
        AfterAdd(added);
}
