/*
 * Edits the two end points of one polygon edge and hands them to the modelling window when
 * applied. ShowEdge must come first: it stores the window, the edge and the original coordinates
 * that the other methods use. For a pick the dialog hides, the window waits for a click on the
 * drawing, and SetPickedPoint brings the dialog back with the result. Red text marks values that
 * differ from what was last restored or applied, and the m_picking flag tells a pick from an
 * ordinary loss of focus.
 */
#include "cad/forms/TCADPointSetForm.h"

#include "cad/forms/CADDialogLook.h"
#include "cad/forms/ICADModelingWindow.h"
#include "lang/forms/CLgForm.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
// One corner's group: "X:" and "Y:" boxes and the "..." that picks the corner on the drawing.
QGroupBox* MakeCornerGroup(QWidget* parent, int top, int index, QLabel*& labelX, TControlEdit*& editX,
                           QLabel*& labelY, TControlEdit*& editY, QPushButton*& pick)
{
    // The object names count on from the index: index 1 gives GroupBox2, Label3 and Label4,
    // ControlEdit3 and ControlEdit4, and Button5.
    auto* group = new QGroupBox(parent);
    group->setObjectName(QStringLiteral("GroupBox%1").arg(index + 1));
    group->setGeometry(8, top, 187, 68);
    labelX = new QLabel(QStringLiteral("X:"), group);
    labelX->setObjectName(QStringLiteral("Label%1").arg(2 * index + 1));
    labelX->move(10, 22);
    editX = MakeNumberEdit(group, QStringLiteral("ControlEdit%1").arg(2 * index + 1), QRect(28, 18, 120, 21));
    labelY = new QLabel(QStringLiteral("Y:"), group);
    labelY->setObjectName(QStringLiteral("Label%1").arg(2 * index + 2));
    labelY->move(10, 45);
    editY = MakeNumberEdit(group, QStringLiteral("ControlEdit%1").arg(2 * index + 2), QRect(28, 42, 120, 21));
    pick = MakeButton(group, QStringLiteral("Button%1").arg(index + 4), QStringLiteral("..."), QRect(152, 29, 27, 24));
    return group;
}

QString CornerCaption(const QString& format, int corner)
{
    // The format comes from a language file: only its "%c" is filled, nothing else is interpreted.
    QString caption = format;
    // Corner 0 becomes A and corner 2 becomes C, so the default format gives "C点" for the latter.
    return caption.replace(QStringLiteral("%c"), QString(QChar(u'A' + corner)));
}
} // namespace

TCADPointSetForm::TCADPointSetForm(QWidget* parent)
    : TProgramDialog(parent, NoCancel), m_translator(std::make_unique<CLgForm>())
{
    setObjectName(QStringLiteral("CADPointSetForm"));
    ApplyCADDialogLook(this);
    setFixedSize(203, 186);
    GroupBox1 = MakeCornerGroup(this, 6, 0, Label1, ControlEdit1, Label2, ControlEdit2, Button4);
    GroupBox2 = MakeCornerGroup(this, 80, 1, Label3, ControlEdit3, Label4, ControlEdit4, Button5);

    Button3 = MakeButton(this, QStringLiteral("Button3"), QStringLiteral("恢复"), QRect(8, 154, 58, 24));
    Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("应用"), QRect(72, 154, 58, 24));
    Button2 = MakeButton(this, QStringLiteral("Button2"), QStringLiteral("关闭"), QRect(137, 154, 58, 24));

    connect(Button1, &QPushButton::clicked, this, &TCADPointSetForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TCADPointSetForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TCADPointSetForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(0); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button4Click(1); });
    // After the box's own colouring, which turns a number black: an edited coordinate shows red.
    for (TControlEdit* edit : {ControlEdit1, ControlEdit2, ControlEdit3, ControlEdit4})
        connect(edit, &QLineEdit::textChanged, this, [edit] {
            QPalette colours = edit->palette();
            colours.setColor(QPalette::Text, QColor(255, 0, 0));
            edit->setPalette(colours);
        });
    m_translator->Attach(this);
}

TCADPointSetForm::~TCADPointSetForm() = default;

TCADPointSetForm* TCADPointSetForm::Shared()
{
    // A QPointer turns null when the dialog is destroyed, so a deleted dialog is never taken for a
    // live one.
    static QPointer<TCADPointSetForm> dialog;
    return SharedCADDialog(dialog);
}

void TCADPointSetForm::ShowEdge(ICADModelingWindow* window, int edge, double x1, double y1, double x2,
                                double y2, int cornerCount, const QRect& anchor)
{
    m_window = window;
    // The coordinates are kept apart from the edit boxes, so RestoreValues can bring them back
    // whatever has been typed or picked since.
    m_edge = edge;
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    m_cornerCount = cornerCount;
    m_picking = false;
    move(PlaceBeside(anchor));
    ShowBesideWindow(this, m_window);
    // Shown again for another edge while still open: the captions follow without a show event.
    FormShow();
    RestoreValues();
    // Opened by a click on the edge: what is typed next is its first coordinate.
    ControlEdit1->TakeKeyboard();
}

// Places the dialog directly under the anchor if it fits there, otherwise above it, and then
// pushes it inside the usable part of the screen.
QPoint TCADPointSetForm::PlaceBeside(const QRect& anchor) const
{
    QPoint place(anchor.left(), anchor.bottom() + 1);
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return place;
    // Under a row low on the screen the buttons would be out of reach: the dialog goes above it.
    const QRect desk = screen->availableGeometry();
    // For a row from y 981 to 1000 on a desk ending at 1039, the dialog of height 186 would reach
    // from 1001 to 1187, so it goes to 795 instead.
    if (place.y() + height() > desk.bottom() + 1)
        place.setY(anchor.top() - height());
    // The inner max keeps the upper bound from falling below the lower one on a screen narrower
    // than the dialog, which std::clamp does not allow. The left edge then wins.
    place.setX(std::clamp(place.x(), desk.left(), std::max(desk.left(), desk.right() + 1 - width())));
    place.setY(std::clamp(place.y(), desk.top(), std::max(desk.top(), desk.bottom() + 1 - height())));
    return place;
}

void TCADPointSetForm::SetPickedPoint(double x, double y)
{
    m_picking = false;
    ShowBesideWindow(this, m_window);
    // Button4Click left the tag of the corner being picked: 1 is the second corner, anything else
    // the first.
    TControlEdit* editX = m_pickTag == 1 ? ControlEdit3 : ControlEdit1;
    TControlEdit* editY = m_pickTag == 1 ? ControlEdit4 : ControlEdit2;
    // Setting a changed text fires textChanged, so a picked coordinate shows red until it is
    // applied or restored.
    editX->setText(QString::number(x, 'g', 15));
    editY->setText(QString::number(y, 'g', 15));
    editX->TakeKeyboard();
}

void TCADPointSetForm::Button1Click()
{
    const QString first = GroupBox1->title();
    const QString second = GroupBox2->title();
    // The checks stop at the first box that fails, and nothing reaches the window unless all four
    // pass, so an edge is never half applied. The group's title tells which corner is meant.
    if (!CheckNumberEdit(ControlEdit1, first + QStringLiteral(" X")) ||
        !CheckNumberEdit(ControlEdit2, first + QStringLiteral(" Y")) ||
        !CheckNumberEdit(ControlEdit3, second + QStringLiteral(" X")) ||
        !CheckNumberEdit(ControlEdit4, second + QStringLiteral(" Y")))
        return;
    if (m_window)
        m_window->ApplyEdgePoints(m_edge, ControlEdit1->AsDouble(), ControlEdit2->AsDouble(),
                                  ControlEdit3->AsDouble(), ControlEdit4->AsDouble());
    ResetEditColours();
}

void TCADPointSetForm::Button2Click()
{
    close();
}

void TCADPointSetForm::Button3Click()
{
    RestoreValues();
}

void TCADPointSetForm::Button4Click(int tag)
{
    m_pickTag = tag;
    // Set before hiding, because hiding takes the focus away and changeEvent passes this flag to
    // LostFocus to decide whether the dialog closes.
    m_picking = true;
    if (m_window)
        m_window->BeginPointPick();
    hide();
}

void TCADPointSetForm::RestoreValues()
{
    ControlEdit1->setText(QString::number(m_x1, 'g', 15));
    ControlEdit2->setText(QString::number(m_y1, 'g', 15));
    ControlEdit3->setText(QString::number(m_x2, 'g', 15));
    ControlEdit4->setText(QString::number(m_y2, 'g', 15));
    // This has to come last: the setText calls above turn changed boxes red through their
    // textChanged handlers.
    ResetEditColours();
}

void TCADPointSetForm::ResetEditColours()
{
    for (TControlEdit* edit : {ControlEdit1, ControlEdit2, ControlEdit3, ControlEdit4}) {
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Text, QColor(0, 0, 0));
        edit->setPalette(colours);
    }
}

void TCADPointSetForm::FormShow()
{
    const QString format = m_translator->GetText(QStringLiteral("point-name-format"), QStringLiteral("%c点"));
    // The edge runs from its own corner to the next, and the last one closes the polygon: with 4
    // corners, edge 1 is B and C, edge 3 is D and A.
    const int next = m_edge + 1 == m_cornerCount ? 0 : m_edge + 1;
    GroupBox1->setTitle(CornerCaption(format, m_edge));
    GroupBox2->setTitle(CornerCaption(format, next));
}

void TCADPointSetForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (LostFocus(this, event, m_picking))
        close();
}

void TCADPointSetForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Drawn after the base class so that the frame lies on top of the background.
    PaintCADDialogFrame(this);
}

void TCADPointSetForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Runs for closing as well as for the hiding during a pick, since both end in a hide event.
    LeaveWindow(this);
}

void TCADPointSetForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
