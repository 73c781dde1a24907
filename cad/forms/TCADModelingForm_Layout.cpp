/*
 * Builds the widget tree of the modeling dialog: a top strip of tools, the drawing area on the
 * left, a fixed-width settings strip on the right and a status bar below. BuildLayout is the entry
 * point and calls BuildTopPanel and BuildStoreyPage, which store their widgets in members that the
 * rest of the form uses. Clicks and edits go through lambdas to the form's handler methods, so no
 * behaviour lives here beyond the wiring. The storey page becomes tab 0 of PageControl1, and the
 * widgets on it are created without positions.
 */
#include "cad/forms/TBusyAnimation.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/forms/TCADPaintBox.h"
#include "widgets/EControlMode.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kTopPanelHeight = 53;
// The storey page's row host starts 30 pixels narrower than this, at 300, which leaves room for
// the frame and margins around the tab page.
constexpr int kConfigWidth = 330;

// The glyph of the coordinate buttons: two corners joined by an edge.
QImage PointGlyph()
{
    QImage glyph(16, 16, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it has to be cleared before anything is painted
    // on it.
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 160), 1.5));
    painter.drawLine(QPointF(3.5, 12.5), QPointF(12.5, 3.5));
    painter.setBrush(Qt::red);
    // The discs are filled without an outline, and they are drawn after the line so that they
    // cover its two ends.
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(3.5, 12.5), 2.5, 2.5);
    painter.drawEllipse(QPointF(12.5, 3.5), 2.5, 2.5);
    return glyph;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a QDialog a push button is auto-default unless told otherwise, and Return in a line edit
    // could then press it.
    button->setAutoDefault(false);
    return button;
}
} // namespace

// Creates one tool button and appends it to the parent's layout if there is one. The parent's
// layout must therefore exist before the call, and the order of calls is the order on screen. With
// toggles set, Qt flips the checked state before it emits clicked, so the click handler sees the
// new state.
QToolButton* TCADModelingForm::AddToolButton(QWidget* parent, const QString& name, const QString& caption,
                                             const QString& hint, bool toggles)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(toggles);
    button->setAutoRaise(true);
    button->setMinimumSize(44, 28);
    // A click on a tool leaves the keyboard focus where it was, for example in a name box.
    button->setFocusPolicy(Qt::NoFocus);
    if (parent->layout())
        parent->layout()->addWidget(button);
    return button;
}

// Builds the fixed-height strip with the drawing's name box, its browse button and the tool
// buttons in Panel3. The connections come last, when every button they name has been created.
QWidget* TCADModelingForm::BuildTopPanel()
{
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(kTopPanelHeight);
    auto* row = new QHBoxLayout(panel1);
    row->setContentsMargins(8, 4, 8, 4);

    Edit1 = new QLineEdit(panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFixedWidth(240);
    // This is real text and not a placeholder, so Edit1->text() returns the prompt until something
    // else is set.
    Edit1->setText(QStringLiteral("请选择CAD图纸"));
    row->addWidget(Edit1);
    SpeedButton1 = new QToolButton(panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFixedSize(28, 24);
    row->addWidget(SpeedButton1);

    Panel3 = new QWidget(panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* tools = new QHBoxLayout(Panel3);
    tools->setContentsMargins(6, 0, 0, 0);
    tools->setSpacing(2);
    SpeedButton8 = AddToolButton(Panel3, QStringLiteral("SpeedButton8"), QStringLiteral("配置"),
                                 QStringLiteral("图纸相关参数配置"), true);
    SpeedButton7 =
        AddToolButton(Panel3, QStringLiteral("SpeedButton7"), QStringLiteral("图层设置"), QString(), false);
    tools->addSpacing(8);
    Btn_Move = AddToolButton(Panel3, QStringLiteral("Btn_Move"), QStringLiteral("浏览"),
                             QStringLiteral("拖动浏览"), true);
    Btn_Area = AddToolButton(Panel3, QStringLiteral("Btn_Area"), QStringLiteral("区域"),
                             QStringLiteral("区域放大"), true);
    Btn_Storey = AddToolButton(Panel3, QStringLiteral("Btn_Storey"), QStringLiteral("楼层"),
                               QStringLiteral("描楼层外轮廓：逐个单击角点，右键结束"), true);
    Btn_Build = AddToolButton(Panel3, QStringLiteral("Btn_Build"), QStringLiteral("房间"),
                              QStringLiteral("描房间轮廓：逐个单击角点，右键结束"), true);
    Btn_OXY = AddToolButton(Panel3, QStringLiteral("Btn_OXY"), QStringLiteral("原点"),
                            QStringLiteral("设置建筑物原点"), true);
    tools->addSpacing(8);
    SpeedButton4 = AddToolButton(Panel3, QStringLiteral("SpeedButton4"), QStringLiteral("充满"),
                                 QStringLiteral("填满整个区域"), false);
    SpeedButton5 = AddToolButton(Panel3, QStringLiteral("SpeedButton5"), QStringLiteral("适高"),
                                 QStringLiteral("适应高度填充"), false);
    SpeedButton6 = AddToolButton(Panel3, QStringLiteral("SpeedButton6"), QStringLiteral("适宽"),
                                 QStringLiteral("适应宽度填充"), false);
    SpeedButton3 = AddToolButton(Panel3, QStringLiteral("SpeedButton3"), QStringLiteral("放大"),
                                 QStringLiteral("放大"), false);
    SpeedButton2 = AddToolButton(Panel3, QStringLiteral("SpeedButton2"), QStringLiteral("缩小"),
                                 QStringLiteral("缩小"), false);
    // The tools start hidden, so at first the strip shows just the name box and the browse button.
    Panel3->hide();
    row->addWidget(Panel3);
    row->addStretch();

    // The lambdas drop the checked flag that clicked carries. Passing this as the context object
    // ends each connection when the form is destroyed.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(Btn_Move, &QToolButton::clicked, this, [this] { Btn_MoveClick(); });
    connect(Btn_Area, &QToolButton::clicked, this, [this] { Btn_AreaClick(); });
    connect(Btn_Storey, &QToolButton::clicked, this, [this] { Btn_StoreyClick(); });
    connect(Btn_Build, &QToolButton::clicked, this, [this] { Btn_BuildClick(); });
    connect(Btn_OXY, &QToolButton::clicked, this, [this] { Btn_OXYClick(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    return panel1;
}

// Builds the first page of the settings strip. The captions and boxes are children of
// m_edgeRowHost without a layout; PlaceStoreyCaptions gives them their geometry, and the edge rows
// are added below them later.
QWidget* TCADModelingForm::BuildStoreyPage()
{
    // Created without a parent, because addTab in BuildLayout hands the page over to the tab
    // widget.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* layout = new QVBoxLayout(TabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(TabSheet1);
    scroll->setObjectName(QStringLiteral("ScrollBox2"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The host keeps the size given to it by resize, and the scroll area shows scroll bars when
    // that size exceeds the view. A resizable host would be fitted to the view instead.
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll);
    m_edgeRowHost = new QWidget;
    m_edgeRowHost->resize(kConfigWidth - 30, 120);
    scroll->setWidget(m_edgeRowHost);

    Label4 = new QLabel(QStringLiteral("楼层名称:"), m_edgeRowHost);
    Label4->setObjectName(QStringLiteral("Label4"));
    Edit3 = new QLineEdit(m_edgeRowHost);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    BtnDeleteF = Button(m_edgeRowHost, QStringLiteral("BtnDeleteF"), QStringLiteral("删除"));
    Label2 = new QLabel(QStringLiteral("楼层面积(m^2):"), m_edgeRowHost);
    Label2->setObjectName(QStringLiteral("Label2"));
    ControlEdit2 = new TControlEdit(m_edgeRowHost);
    ControlEdit2->setObjectName(QStringLiteral("ControlEdit2"));
    ControlEdit2->SetControlMode(MFLOAT);
    // The area is a result for display, so the user can't type over it.
    ControlEdit2->setReadOnly(true);

    // textChanged also fires when code calls setText, so filling the box from code runs
    // Edit3Change as well.
    connect(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
    connect(BtnDeleteF, &QPushButton::clicked, this, [this] { BtnDeleteFClick(); });
    return TabSheet1;
}

// Assembles the whole window from top to bottom. Widgets are created before the things that refer
// to them: PaintBox1 before the animation lying on it, and PageControl1 before its pages and its
// signal.
void TCADModelingForm::BuildLayout()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(BuildTopPanel());

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(4, 0, 4, 4);
    auto* panel4 = new QWidget(this);
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto* drawingSide = new QVBoxLayout(panel4);
    drawingSide->setContentsMargins(0, 0, 0, 0);
    PaintBox1 = new TCADPaintBox(*this, panel4);
    // The drawing takes all the space that is left over: it expands here, and the stretch factors
    // of 1 on its way up to the main layout pass the extra room down to it.
    PaintBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Animate1 = new TBusyAnimation(PaintBox1);
    drawingSide->addWidget(PaintBox1, 1);
    RadioGroup1 = new TRadioGroup(
        QString(),
        {QStringLiteral("优先提示楼层、房间点"), QStringLiteral("优先提示CAD点"), QStringLiteral("不提示")},
        3, panel4);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItemIndex(0);
    drawingSide->addWidget(RadioGroup1);
    middle->addWidget(panel4, 1);

    auto* groupBox1 = new QGroupBox(QStringLiteral("配置"), this);
    groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    groupBox1->setFixedWidth(kConfigWidth);
    auto* config = new QVBoxLayout(groupBox1);
    PageControl1 = new QTabWidget(groupBox1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(true);
    // The storey page must stay the first tab. Room pages are inserted at room index + 1, and
    // CurrentRoom subtracts that 1 again.
    PageControl1->addTab(BuildStoreyPage(), QStringLiteral("楼层"));
    config->addWidget(PageControl1, 1);
    auto* buttons = new QHBoxLayout;
    Btn_Save = Button(groupBox1, QStringLiteral("Btn_Save"), QStringLiteral("保存"));
    Btn_Clear = Button(groupBox1, QStringLiteral("Btn_Clear"), QStringLiteral("清空"));
    // No default button: Return typed in a name box or over the drawing would close the window
    // with the work of the storey in it.
    Button1 = Button(groupBox1, QStringLiteral("Button1"), QStringLiteral("确定"));
    Button2 = Button(groupBox1, QStringLiteral("Button2"), QStringLiteral("取消"));
    for (QPushButton* button : {Btn_Save, Btn_Clear, Button1, Button2})
        buttons->addWidget(button);
    config->addLayout(buttons);
    middle->addWidget(groupBox1);
    main->addLayout(middle, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    main->addWidget(StatusBar1);

    // Every coordinate button takes its icon from m_glyph, so it has to be drawn before the first
    // edge row or room page is built.
    m_glyph = PointGlyph();
    // Connected after the storey page was added: a QTabWidget emits currentChanged for its first
    // tab, and the handler is not meant to run during construction.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_Clear, &QPushButton::clicked, this, [this] { Btn_ClearClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Cancel goes straight to QDialog's reject, without a handler of the form in between.
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}
