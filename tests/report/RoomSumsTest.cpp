// A room brings nothing of a season it is not conditioned in into the sums.
#include "tests/support/CTestProgramFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The load summary of the shipped demonstration project under the design type, through didivov_book,
// after the SQL.
QString DemoSummary(const QString& sql, int designType)
{
    QTemporaryDir dir;
    const QString project = CopyOfDemoProject(dir.path(), sql);
    EXPECT_FALSE(project.isEmpty());
    QProcess process;
    process.start(QStringLiteral(BOOK_TOOL),
                  {project, dir.filePath(QStringLiteral("book.txt")), QStringLiteral("--type"),
                   QString::number(designType), QStringLiteral("--summary")});
    EXPECT_TRUE(process.waitForFinished(120000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

double Figure(const QString& summary, const QString& label)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^%1: (-?\\d+\\.\\d\\d)").arg(QRegularExpression::escape(label)),
                           QRegularExpression::MultilineOption)
            .match(summary);
    EXPECT_TRUE(match.hasMatch()) << label.toStdString() << "\n" << summary.toStdString();
    return match.captured(1).toDouble();
}
} // namespace

// A room the air conditioning cools but does not heat carries nothing of winter, in its own figures
// and in every sum: the demonstration's 会议室102 cooled only gives the project the winter moisture
// and outdoor air of the room left out altogether, and the summer ones of the room conditioned both
// ways.
TEST(RoomSumsDemo, ARoomCooledOnlyCarriesNothingOfWinterIntoTheSums)
{
    const QString room = QStringLiteral("update Room set %1 where Name = '会议室102'");
    for (int type : {2, 3}) {
        SCOPED_TRACE(type);
        const QString both = DemoSummary(QString(), type);
        const QString cooledOnly = DemoSummary(room.arg(QStringLiteral("ACHRoomQuantity = 0")), type);
        const QString off =
            DemoSummary(room.arg(QStringLiteral("ACRoomQuantity = 0, ACHRoomQuantity = 0")), type);
        for (const char* winter : {"冬季室内湿负荷(g/h)", "冬季新风量(m^3/h)"}) {
            const QString label = QString::fromUtf8(winter);
            EXPECT_NE(Figure(both, label), Figure(off, label)) << winter << ": the room takes part";
            EXPECT_DOUBLE_EQ(Figure(cooledOnly, label), Figure(off, label)) << winter;
        }
        for (const char* summer : {"夏季室内湿负荷(g/h)", "夏季新风量(m^3/h)"})
            EXPECT_DOUBLE_EQ(Figure(cooledOnly, QString::fromUtf8(summer)),
                             Figure(both, QString::fromUtf8(summer)))
                << summer;
    }
}
