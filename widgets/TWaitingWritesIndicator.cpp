#include "widgets/TWaitingWritesIndicator.h"

#include "platform/core/CDbTransactions.h"

#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kPadding = 6;
// At most this wide in the bar; the tooltip holds it whole.
constexpr int kWidest = 560;
constexpr int kNarrowest = 140;
} // namespace

TWaitingWritesIndicator::TWaitingWritesIndicator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WaitingWrites"));
    // As wide as its line up to its widest, before the bar's hint panel, which takes what is left.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    hide();
    // Told in the middle of database work: shown once that work returned to the event loop.
    m_watch = CDbTransactions::Watch([this] {
        if (m_refreshing)
            return;
        m_refreshing = true;
        QTimer::singleShot(0, this, [this] { Refresh(); });
    });
    Refresh();
}

TWaitingWritesIndicator::~TWaitingWritesIndicator()
{
    CDbTransactions::Unwatch(m_watch);
}

void TWaitingWritesIndicator::Refresh()
{
    m_refreshing = false;
    const auto waiting = CDbTransactions::Waiting();
    if (waiting.empty()) {
        m_text.clear();
        setToolTip(QString());
        hide();
        return;
    }
    QStringList files;
    QStringList lines;
    for (const CDbTransactions::SWaiting& each : waiting) {
        QStringList quoted;
        for (const QString& where : each.Where)
            quoted << QStringLiteral("“%1”").arg(where);
        files << (quoted.isEmpty() ? QFileInfo(each.File).fileName()
                                   : QStringLiteral("%1（%2）").arg(QFileInfo(each.File).fileName(), quoted.join(QStringLiteral("、"))));
        QString line = each.Describe();
        if (!each.Cause.isEmpty())
            line += QStringLiteral("\n    无法写入的原因：") + each.Cause;
        if (each.Since.isValid())
            line += QStringLiteral("\n    自%1起等待写入").arg(QLocale(QLocale::Chinese).toString(each.Since, QStringLiteral("HH:mm:ss")));
        lines << line;
    }
    m_text = QStringLiteral("修改等待写入：") + files.join(QStringLiteral("；"));
    setToolTip(QStringLiteral("以下已确认的修改还没有写入文件，能够写入时自动写入（每秒重试一次）：\n") + lines.join(QLatin1Char('\n')) +
               QStringLiteral("\n请关闭正在读取这些文件的程序，或腾出磁盘空间；写入之前请勿强行结束本程序。"));
    show();
    updateGeometry();
    update();
}

QSize TWaitingWritesIndicator::sizeHint() const
{
    // A few pixels more than the rounded advance, which the eliding measures finer.
    const int width = fontMetrics().horizontalAdvance(m_text) + 2 * kPadding + 4;
    return {std::clamp(width, kNarrowest, kWidest), fontMetrics().height() + 4};
}

QSize TWaitingWritesIndicator::minimumSizeHint() const
{
    return {std::min(sizeHint().width(), kNarrowest), fontMetrics().height() + 4};
}

void TWaitingWritesIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 236, 179));
    painter.setPen(QColor(156, 39, 6));
    const QRect inner = rect().adjusted(kPadding, 0, -kPadding, 0);
    painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(m_text, Qt::ElideRight, inner.width()));
}
