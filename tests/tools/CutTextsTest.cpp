// The reading of cut texts on a small form of its own: each kind of widget held too small is named
// with why, and the same widget with room reads whole.
#include "tests/app/TestApplication.h"
#include "tests/tools/CutTexts.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QTextEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
struct SCase
{
    const char* name;
    // The widget on the window, held to the width of its text when narrow is false.
    std::function<QWidget*(QWidget& window, bool narrow)> make;
    const char* why; // a part of what the reading says of the narrow one
};

int Advance(const QWidget& widget, const QString& text)
{
    return widget.fontMetrics().horizontalAdvance(text);
}

// A widget of the program's kind that paints its caption itself, from a small margin on.
class TPaintedCaption : public QWidget
{
public:
    using QWidget::QWidget;
    static constexpr int Margin = 4;
    QString Caption = QStringLiteral("逐时冷负荷(W)");

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(QPoint(Margin, fontMetrics().ascent()), Caption);
    }
};
} // namespace

TEST(CutTexts, EachKindOfTextHeldTooSmallIsNamedAndReadsWholeWithRoom)
{
    EnsureTestApplication();
    const SCase cases[] = {
        {"label",
         [](QWidget& window, bool narrow) {
             auto* label = new QLabel(QStringLiteral("工程名称："), &window);
             label->setGeometry(0, 0, narrow ? 20 : label->sizeHint().width(), label->sizeHint().height());
             return label;
         },
         "wider than its label"},
        {"group title",
         [](QWidget& window, bool narrow) {
             auto* group = new QGroupBox(QStringLiteral("计算单位"), &window);
             group->setGeometry(0, 0, narrow ? 30 : 200, 60);
             return group;
         },
         "wider than its group"},
        {"tab",
         [](QWidget& window, bool narrow) {
             auto* bar = new QTabBar(&window);
             bar->setUsesScrollButtons(false);
             bar->addTab(QStringLiteral("日时间表编辑"));
             bar->addTab(QStringLiteral("年时间表指派"));
             bar->setGeometry(0, 0, narrow ? 100 : bar->sizeHint().width(), bar->sizeHint().height());
             return bar;
         },
         "tab"},
        {"header section",
         [](QWidget& window, bool narrow) {
             auto* table = new QTableWidget(1, 2, &window);
             table->setHorizontalHeaderLabels({QStringLiteral("十一月WB"), QStringLiteral("十二月WB")});
             table->horizontalHeader()->setMinimumSectionSize(10);
             for (int column = 0; column < 2; ++column)
                 table->horizontalHeader()->resizeSection(
                     column, narrow ? 20 : table->horizontalHeader()->sectionSizeHint(column));
             table->setGeometry(0, 0, 400, 120);
             return table;
         },
         "header section"},
        {"tool button",
         [](QWidget& window, bool narrow) {
             auto* button = new QToolButton(&window);
             button->setText(QStringLiteral("批量复制"));
             button->setToolButtonStyle(Qt::ToolButtonTextOnly);
             button->setGeometry(0, 0, narrow ? 30 : button->sizeHint().width(), button->sizeHint().height());
             return button;
         },
         "wider than its button"},
        {"name at the edge of its tree",
         [](QWidget& window, bool narrow) {
             auto* tree = new QTreeWidget(&window);
             tree->setHeaderHidden(true);
             tree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("上海浦东国际机场气象观测站")}));
             tree->header()->setStretchLastSection(false);
             tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
             tree->setGeometry(0, 0, narrow ? 80 : 400, 100);
             return tree;
         },
         "cut at the edge of its view"},
        {"unit wrapped inside",
         [](QWidget& window, bool narrow) {
             auto* label = new QLabel(QStringLiteral("换气次数 2次/h"), &window);
             label->setWordWrap(true);
             // Room up to the number: Qt may break before a Chinese character, here "2" / "次/h".
             const int width = Advance(*label, narrow ? QStringLiteral("换气次数 2") : label->text()) + 2;
             label->setGeometry(0, 0, width, label->heightForWidth(width));
             return label;
         },
         "wraps inside a unit"},
        {"painted caption",
         [](QWidget& window, bool narrow) {
             auto* caption = new TPaintedCaption(&window);
             const int width = Advance(*caption, caption->Caption) + 2 * TPaintedCaption::Margin;
             caption->setGeometry(0, 0, narrow ? width / 2 : width, caption->fontMetrics().height());
             return caption;
         },
         "painted past the edge of its widget"},
        {"axis title of a chart",
         [](QWidget& window, bool narrow) {
             auto* chart = new QChart;
             auto* series = new QLineSeries(chart);
             series->append({QPointF(0, -5), QPointF(8759, 30)});
             chart->addSeries(series);
             for (const auto& [title, side] : {std::pair{"小时", Qt::AlignBottom}, std::pair{"逐时干球温度℃", Qt::AlignLeft}}) {
                 auto* axis = new QValueAxis(chart);
                 axis->setTitleText(QString::fromUtf8(title));
                 chart->addAxis(axis, side);
                 series->attachAxis(axis);
             }
             auto* view = new QChartView(chart, &window);
             view->setGeometry(0, 0, narrow ? 90 : 500, narrow ? 90 : 280);
             return view;
         },
         "elided by its chart"},
        {"line of a text edit",
         [](QWidget& window, bool narrow) {
             auto* edit = new QTextEdit(&window);
             edit->setLineWrapMode(QTextEdit::NoWrap);
             edit->setPlainText(QStringLiteral("一层走廊  内墙采暖负荷 264.34 W"));
             edit->setGeometry(0, 0, narrow ? 120 : 500, 80);
             return edit;
         },
         "cut at the edge of its view"},
    };
    for (const SCase& c : cases) {
        for (const bool narrow : {true, false}) {
            QWidget window;
            window.resize(600, 300);
            QWidget* widget = c.make(window, narrow);
            window.show();
            // A chart lays itself out in an event of its own after the one that shows it.
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            const QString cut = CutTextsOf(widget).join(QLatin1Char('\n'));
            if (narrow)
                EXPECT_TRUE(cut.contains(QLatin1String(c.why))) << c.name << ": " << cut.toStdString();
            else
                EXPECT_EQ(cut.toStdString(), "") << c.name;
        }
    }
}

TEST(CutTexts, ALineBreaksBetweenWordsAndNamesNotInsideANumberOrUnit)
{
    const struct
    {
        const char* before;
        const char* after;
        bool inside;
    } cases[] = {
        {"19.00 m³/(h·", "人)", true}, {"19.00 m³/(", "h·人)", true}, {"19.00 m³", "/(h·人)", true},
        {"19.", "00", true},          {"共12", "个房间", true},     {"Low-", "E", true},
        {"19.00 ", "m³/(h·人)", false}, {"办公人员-", "公共建筑", false}, {"冬季最低日平均室外计算干球温", "度℃", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BreaksInsideAUnit(QString::fromUtf8(c.before), QString::fromUtf8(c.after)), c.inside)
            << c.before << " / " << c.after;
}
