// A question long enough to run past the screen (楼层组 应用 over six storeys of twenty alike rooms
// made in the tree and named by their storey: a hundred pairs assumed, a hundred rooms going) fits
// the screen it is asked on under a window manager: the question on top, what it names in a view
// below it that scrolls to its end, with no empty band between, 是 and 否 on the screen; so does the
// notice after it.
#include "climate/CStoreyGroups.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/climate/forms/CModalSteps.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {
class LongQuestions : public MainWindowFixture
{
protected:
    LongQuestions() { RealDialogs = true; }

    // The box lies on the screen whole, each button too; the view below the question, if any,
    // scrolls to the end of what the box says. What the box says, its text and the view's.
    static QString OnTheScreen(QMessageBox& box)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        const QRect screen = box.screen()->availableGeometry();
        const QRect frame = box.frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height() << " on " << screen.width() << "x" << screen.height();
        for (QAbstractButton* button : box.buttons())
            EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size()))) << button->text().toStdString();
        QString said = box.text();
        if (const auto* area = box.findChild<QScrollArea*>(QStringLiteral("ScrolledDetailArea"))) {
            EXPECT_TRUE(area->isVisible());
            EXPECT_GT(area->height(), screen.height() / 3);
            const auto* detail = qobject_cast<const QLabel*>(area->widget());
            EXPECT_TRUE(detail && area->verticalScrollBar()->maximum() + area->viewport()->height() >= detail->height());
            // No empty band: what it names starts right under the question, and the view is no
            // taller than it needs.
            EXPECT_TRUE(detail && (detail->alignment() & Qt::AlignTop));
            EXPECT_LE(area->viewport()->height(), detail ? detail->heightForWidth(area->viewport()->width()) + 1 : 0);
            said += QLatin1Char('\n') + (detail ? detail->text() : QString());
        }
        return said;
    }
    static void Press(QMessageBox& box, const QString& caption)
    {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
};
} // namespace

TEST_F(LongQuestions, AQuestionPastTheScreenScrollsWithItsButtonsOnTheScreen)
{
    OpenSmallProject();
    CNodeData* building = Node(1, QStringLiteral("大楼1"));
    ASSERT_NE(building, nullptr);
    QList<int> storeys;
    for (int s = 2; s <= 7; ++s) {
        CNodeData* storey = building->CreateChild(2, QString(), nullptr, 0);
        ASSERT_NE(storey, nullptr);
        storeys << storey->GetElementId();
        for (int r = 1; r <= 20; ++r)
            ASSERT_NE(storey->CreateChild(3, QStringLiteral("客房%1").arg(s), nullptr, 2), nullptr);
    }
    CStoreyGroups groups;
    ASSERT_TRUE(groups.NewName(QStringLiteral("标准层")));
    groups.Assign(QStringLiteral("标准层"), storeys);
    ASSERT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), storeys.first()));

    QString question;
    QString notice;
    for (const QString& answer : {QStringLiteral("否"), QStringLiteral("是")}) {
        CModalSteps steps;
        steps.On<QMessageBox>([&](QMessageBox& box) {
            question = OnTheScreen(box);
            Press(box, answer);
        });
        if (answer == QStringLiteral("是"))
            steps.On<QMessageBox>([&](QMessageBox& box) {
                notice = OnTheScreen(box);
                Press(box, QStringLiteral("确定"));
            });
        EXPECT_EQ(CStoreyGroups().Apply(), answer == QStringLiteral("是"));
        EXPECT_EQ(steps.Pending(), 0);
    }
    EXPECT_TRUE(question.startsWith(QStringLiteral("是否应用楼层组，以各组的基础楼层替换组内其它楼层?\n将删除下列5个楼层下的100个房间")))
        << question.toStdString();
    // Ten pairs a storey, then how many.
    EXPECT_EQ(question.count(QStringLiteral(" ← ")), 50) << question.toStdString();
    EXPECT_EQ(question.count(QStringLiteral("……等20个房间")), 5) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("客房710 ← 楼层2~客房210"))) << question.toStdString();
    // The top member's rooms, under the open sky without a roof, are named first, ten of them.
    EXPECT_TRUE(notice.startsWith(QStringLiteral("注意：楼层“"))) << notice.toStdString();
    EXPECT_TRUE(notice.section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral("等20个房间"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("\n已替换下列5个楼层下的100个房间"))) << notice.toStdString();
    EXPECT_EQ(notice.count(QStringLiteral(" ← ")), 50) << notice.toStdString();
}

// A question a little taller than the screen, of lines longer than the box is wide: 楼层组 应用 over
// seven members pasted from their base, a base room resized. The box wraps its lines narrower than
// a screen's two thirds: it still lies on the screen with 是 and 否.
TEST_F(LongQuestions, AQuestionOfLongLinesJustPastTheScreenKeepsItsButtonsOnTheScreen)
{
    OpenSmallProject();
    CNodeData* building = Node(1, QStringLiteral("大楼1"));
    ASSERT_NE(building, nullptr);
    CNodeData* base = building->Child(0);
    for (int r = 0; r < 2; ++r)
        ASSERT_NE(base->CreateChild(3, QString(), nullptr, 0), nullptr);
    QList<int> storeys{base->GetElementId()};
    for (int s = 0; s < 7; ++s) {
        CNodeData* member = base->CopyUnder(building, true);
        ASSERT_NE(member, nullptr);
        storeys << member->GetElementId();
    }
    auto* room = dynamic_cast<CRoom*>(base->Child(0)->LoadElement());
    ASSERT_NE(room, nullptr);
    room->Width = 4.5;
    ASSERT_EQ(room->UpdateRecord(), 1);
    CStoreyGroups groups;
    ASSERT_TRUE(groups.NewName(QStringLiteral("标准层")));
    groups.Assign(QStringLiteral("标准层"), storeys);
    ASSERT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), storeys.first()));

    QString question;
    CModalSteps steps;
    steps.On<QMessageBox>([&](QMessageBox& box) {
        question = OnTheScreen(box);
        Press(box, QStringLiteral("否"));
    });
    EXPECT_FALSE(CStoreyGroups().Apply());
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(question.contains(QStringLiteral("的下列房间的参数将改写为取代它们的副本的"))) << question.toStdString();
}
