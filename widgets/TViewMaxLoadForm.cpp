#include "widgets/TViewMaxLoadForm.h"

#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TUnbrokenUnitsMemo.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 614;
constexpr int kFrameRoom = 16;
} // namespace

TViewMaxLoadForm::TViewMaxLoadForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("ViewMaxLoadForm"));
    setWindowTitle(QStringLiteral("负荷数据显示"));
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    setFont(font);
    resize(kWidth, 481);

    Memo1 = new TUnbrokenUnitsMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral("Memo1"));
    const SPushOkCancelRow buttons = MakePushOkCancelRow(this);
    Button1 = buttons.Ok;
    Button2 = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons.Row);


    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TViewMaxLoadForm::SetLines(const QStringList& lines)
{
    // One text for all lines: appending line by line re-lays the document each time.
    Memo1->SetText(lines.join(QLatin1Char('\n')));
    // As wide as the longest line, within the screen: a line read in part is misread ("…取其设计值；
    // 此为" without "各房间之和的最大值"). Lines wider than the screen wrap.
    // At the font's fractional advances, as the memo lays its lines out: whole pixels per line
    // underrate a long one, which then ran to the edge. A character's width of room after the
    // longest line keeps every line clear of the edge.
    const QFontMetricsF metrics(Memo1->font());
    qreal widestLine = 0;
    for (const QString& line : lines)
        widestLine = std::max(widestLine, metrics.horizontalAdvance(line));
    const int widest = qCeil(widestLine + metrics.averageCharWidth());
    const QMargins margins = layout()->contentsMargins();
    const int around = margins.left() + margins.right() + 2 * Memo1->frameWidth() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Memo1) +
                       qCeil(2 * Memo1->document()->documentMargin()) + 2;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Room for the window manager's frame.
    const int most = screen ? screen->availableGeometry().width() - 2 * kFrameRoom : QWIDGETSIZE_MAX;
    Memo1->setLineWrapMode(widest + around > most ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    resize(std::clamp(widest + around, kWidth, std::max(kWidth, most)), height());
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

QStringList TViewMaxLoadForm::Lines() const
{
    const QString text = Memo1->Text();
    if (text.isEmpty())
        return QStringList();
    return text.split(QLatin1Char('\n'));
}

void TViewMaxLoadForm::reject()
{
    done(mrCancel);
}
