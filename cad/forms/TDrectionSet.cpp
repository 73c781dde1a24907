#include "cad/forms/TDrectionSet.h"

#include "cad/forms/CADDialogLook.h"
#include "cad/forms/DirectionArrow.h"
#include "cad/forms/ICADModelingWindow.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <numbers>

namespace {
QLabel* MakeLabel(const QString& text, QWidget* parent, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    return label;
}
} // namespace

TDrectionSet::TDrectionSet(QWidget* parent) : TProgramDialog(parent, CancelUndoes), m_needleBrush(QColor(0, 0, 255))
{
    setObjectName(QStringLiteral("DrectionSet"));
    setWindowTitle(QStringLiteral("图纸设置"));
    ApplyCADDialogLook(this);
    setFixedSize(315, 167);

    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(12, 12, 100, 100);
    PaintBox1->installEventFilter(this);
    Label2 = MakeLabel(QStringLiteral("当前图纸正北朝向"), this, 10, 128);
    Label2->setObjectName(QStringLiteral("Label2"));
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label2->setPalette(blue);

    Label1 = MakeLabel(QStringLiteral("朝向:"), this, 130, 17);
    Label1->setObjectName(QStringLiteral("Label1"));
    ControlEdit1 = MakeNumberEdit(this, QStringLiteral("ControlEdit1"), QRect(176, 13, 96, 22));
    ControlEdit1->setText(QStringLiteral("0"));
    Button3 = MakeButton(this, QStringLiteral("Button3"), QStringLiteral("..."), QRect(276, 13, 27, 22));

    Label3 = MakeLabel(QStringLiteral("单位:"), this, 130, 46);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("毫米"), QStringLiteral("厘米"), QStringLiteral("分米"),
                         QStringLiteral("米"), QStringLiteral("英寸"), QStringLiteral("英尺")});
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setGeometry(176, 42, 127, 22);

    GroupBox1 = new QGroupBox(QStringLiteral("建筑物原点"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(124, 70, 181, 56);
    Label4 = MakeLabel(QStringLiteral("X:"), GroupBox1, 8, 27);
    Label4->setObjectName(QStringLiteral("Label4"));
    ControlEdit2 = MakeNumberEdit(GroupBox1, QStringLiteral("ControlEdit2"), QRect(24, 23, 62, 22));
    ControlEdit2->setText(QStringLiteral("0"));
    Label5 = MakeLabel(QStringLiteral("Y:"), GroupBox1, 94, 27);
    Label5->setObjectName(QStringLiteral("Label5"));
    ControlEdit3 = MakeNumberEdit(GroupBox1, QStringLiteral("ControlEdit3"), QRect(110, 23, 62, 22));
    ControlEdit3->setText(QStringLiteral("0"));

    Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("应用"), QRect(150, 135, 72, 24));
    Button2 = MakeButton(this, QStringLiteral("Button2"), QStringLiteral("取消"), QRect(230, 135, 72, 24));

    connect(Button1, &QPushButton::clicked, this, &TDrectionSet::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TDrectionSet::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TDrectionSet::Button3Click);
    for (TControlEdit* edit : {ControlEdit1, ControlEdit2, ControlEdit3})
        connect(edit, &QLineEdit::textChanged, PaintBox1, qOverload<>(&QWidget::update));
}

TDrectionSet::~TDrectionSet() = default;

TDrectionSet* TDrectionSet::Shared()
{
    static QPointer<TDrectionSet> dialog;
    return SharedCADDialog(dialog);
}

void TDrectionSet::Link(ICADModelingWindow* window)
{
    m_window = window;
}

void TDrectionSet::ShowSettings(int north, int unit, double originX, double originY, QWidget* under)
{
    ControlEdit1->setText(QString::number(north));
    ComboBox1->setCurrentIndex(unit >= 0 && unit < ComboBox1->count() ? unit : 0);
    ControlEdit2->setText(QString::number(originX, 'g', 15));
    ControlEdit3->setText(QString::number(originY, 'g', 15));
    m_picking = false;
    if (under)
        move(under->mapToGlobal(QPoint(0, under->height())));
    ShowBesideWindow(this, m_window);
    ControlEdit1->TakeKeyboard();
}

void TDrectionSet::SetPickedAngle(int angle)
{
    ControlEdit1->setText(QString::number(angle));
    m_picking = false;
    ShowBesideWindow(this, m_window);
}

int TDrectionSet::NeedleAngle() const
{
    return (ControlEdit1->AsInt() % 360 + 360) % 360;
}

void TDrectionSet::Button1Click()
{
    if (!CheckNumberEdit(ControlEdit1, QStringLiteral("朝向")) ||
        !CheckNumberEdit(ControlEdit2, QStringLiteral("原点X")) ||
        !CheckNumberEdit(ControlEdit3, QStringLiteral("原点Y")))
        return;
    const double originY = ControlEdit3->AsDouble();
    const double originX = ControlEdit2->AsDouble();
    const int unit = ComboBox1->currentIndex();
    // The digits before the decimal point: 45.8 is 45, -0.5 is 0.
    const int north = static_cast<int>(std::trunc(ControlEdit1->AsDouble()));
    if (m_window)
        m_window->ApplyDrawingSettings(north, unit, originX, originY);
    close();
}

void TDrectionSet::Button2Click()
{
    close();
}

void TDrectionSet::Button3Click()
{
    m_picking = true;
    if (m_window)
        m_window->BeginDirectionPick();
    hide();
}

void TDrectionSet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (LostFocus(this, event, m_picking))
        close();
}

void TDrectionSet::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (m_window)
        m_window->DrawingSettingsClosed();
}

void TDrectionSet::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    LeaveWindow(this);
}

void TDrectionSet::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    PaintCADDialogFrame(this);
}

bool TDrectionSet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != PaintBox1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(PaintBox1);
        PaintBox1Paint(painter);
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            PaintBox1MouseDown(mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        PaintBox1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        PaintBox1MouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TDrectionSet::PaintBox1Paint(QPainter& painter)
{
    const int c = PaintBox1->width() / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(PaintBox1->rect(), palette().color(QPalette::Window));
    painter.setPen(QPen(QColor(0, 128, 0), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(PaintBox1->rect().adjusted(2, 2, -2, -2));

    const double a = NeedleAngle() * std::numbers::pi / 180.0;
    const QPoint tip(static_cast<int>(c + std::sin(a) * c), static_cast<int>(c - std::cos(a) * c));
    m_needle = DrawDirectionArrow(painter, QPoint(c, c), tip, m_needleBrush);

    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(c, c), 3, 3);
}

void TDrectionSet::PaintBox1MouseDown(QPoint position)
{
    m_dragging = true;
}

void TDrectionSet::PaintBox1MouseMove(QPoint position)
{
    if (m_dragging)
        ControlEdit1->setText(QString::number(
            DirectionAngle(QPoint(PaintBox1->width() / 2, PaintBox1->height() / 2), position)));
}

void TDrectionSet::PaintBox1MouseUp(QPoint position)
{
    PaintBox1MouseMove(position);
    m_dragging = false;
}
