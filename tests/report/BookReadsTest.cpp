// The heating-load book asks the project database for the same statements whatever the number of
// its rooms: the rooms beyond its partitions are those its run read once.
#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "report/CHLDReport.h"
#include "report/engine/CReportPreviewBase.h"
#include "tests/calc/LinkedRoomsFixture.h"

namespace {
// The book is built, not looked at.
class NoPreview : public CReportPreviewBase
{
public:
    void ShowPreview(CQORReport&) override {}
};

class BookReadsTest : public LinkedRoomsFixture
{
protected:
    // The statements of the heating-load book of the building; its rows counted.
    QStringList Book(CNodeData* building, int& rows)
    {
        return Statements([&] {
            CCalResultBuffer pool;
            CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
            CCalculate_Manager manager;
            manager.SetCalcLibrary(&m_library);
            manager.BuildCalcStructureFrom(Item(building));
            CHLDReport book;
            EXPECT_NE(book.BuildReport(manager), nullptr);
            rows = book.RowCount();
        });
    }

    NoPreview m_preview;
};
} // namespace

TEST_F(BookReadsTest, TheHeatingLoadBookAsksTheSameOfTheDatabaseForTwoRoomsAsForSix)
{
    SetDesignType(6);
    CNodeData* two = Building(2);
    CNodeData* six = Building(6);
    int fewerRows = 0, moreRows = 0;
    const QStringList fewer = Book(two, fewerRows);
    const QStringList more = Book(six, moreRows);
    EXPECT_GT(moreRows, fewerRows);
    EXPECT_EQ(more.size(), fewer.size()) << more.join(QLatin1Char('\n')).toStdString();
}
