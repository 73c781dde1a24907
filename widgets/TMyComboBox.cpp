/*
 * Draws a drop-down box with pictures from CMyImage and keeps the standard look when the
 * background picture is missing. The setters store their value and ask for a repaint; those that
 * affect the outline also call SetViewRGN, as does a resize. paintEvent first lets QComboBox
 * paint, then, if the box is skinned, covers the result with its own face, border, text and
 * button.
 */
#include "widgets/TMyComboBox.h"

#include "widgets/CMyImage.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QSvgRenderer>

namespace {
constexpr int kBoxHeight = 23;
constexpr int kItemHeight = 20;

class CFixedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }
};
} // namespace

TMyComboBox::TMyComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CFixedRowDelegate(this));
    resize(width(), kBoxHeight);
}

// The constructor's resize lasts only until a layout places the box; from there the two hints
// carry the height.
QSize TMyComboBox::sizeHint() const
{
    return {QComboBox::sizeHint().width(), kBoxHeight};
}

QSize TMyComboBox::minimumSizeHint() const
{
    return {QComboBox::minimumSizeHint().width(), kBoxHeight};
}

void TMyComboBox::SetBKPicName(const QString& name)
{
    m_bkPicName = name;
    SetViewRGN();
    update();
}

// Needs no SetViewRGN: the outline comes from m_bkPicName, with or without the focus.
void TMyComboBox::SetBKFocusPicName(const QString& name)
{
    m_bkFocusPicName = name;
    update();
}

void TMyComboBox::SetBtnPicName(const QString& name)
{
    m_btnPicName = name;
    update();
}

void TMyComboBox::SetCornerWidth(int width)
{
    m_cornerWidth = width;
    SetViewRGN();
    update();
}

bool TMyComboBox::Skinned() const
{
    return !m_bkPicName.isEmpty() && !CMyImage::Instance().GetNamedBitmap(m_bkPicName).isNull();
}

void TMyComboBox::SetViewRGN()
{
    CMyImage::Instance().SetControlShape(this, m_bkPicName, m_cornerWidth);
}

// Prefers the named picture. The fallback is rendered from the SVG resource once, at the first
// call that needs it, and then shared by all boxes.
QImage TMyComboBox::ButtonPicture() const
{
    const QImage& named = CMyImage::Instance().GetNamedBitmap(m_btnPicName);
    if (!named.isNull())
        return named;
    static const QImage own = [] {
        QSvgRenderer renderer(QStringLiteral(":/images/cbbtn.svg"));
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }();
    return own;
}

void TMyComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    // Without its picture the box keeps the plain look rather than a bare white face.
    if (!Skinned())
        return;
    const QString name = hasFocus() && !m_bkFocusPicName.isEmpty() ? m_bkFocusPicName : m_bkPicName;
    const int c = m_cornerWidth;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A one-pixel outline reaches one pixel past the rectangle's size, so the rectangle is shrunk
    // to keep it inside the box.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    CMyImage::Instance().PaintControlBorder(painter, name, size(), c);

    const QFontMetrics metrics(font());
    // At a height of 23 with a font 15 high and a corner of 1 the text's top is at 4. For a font
    // taller than the box the first term turns negative, and qMax then keeps the text below the
    // border strip.
    const int y = qMax((height() - metrics.height()) / 2, c);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(QPoint(qMax(c, 4), y + metrics.ascent()), currentText());

    const QImage button = ButtonPicture();
    // In a box 100 wide with a corner of 1, a button picture 17 wide starts at 82.
    painter.drawImage(QPoint(width() - c - button.width(), (height() - button.height()) / 2), button);
}

void TMyComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    SetViewRGN();
    update();
}

void TMyComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    update();
}

void TMyComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    update();
}
