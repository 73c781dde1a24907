#include "tests/pages/PageFixture.h"

#include "model/CElementBase.h"
#include "model/CTreeEdit.h"
#include "pages/CPageCycle.h"
#include "pages/CreateEditForm.h"
#include "pages/CPageInputError.h"
#include "pages/TElementParamEdit.h"
#include "platform/core/Exception.h"

#include <QLineEdit>
#include <QWidget>
#include <memory>

namespace {
// A page with one name box whose edit handler writes the element at once, as the room and storey
// pages do with their other rows.
class TNamePage : public TElementParamEdit
{
public:
    explicit TNamePage(QWidget* host) : TElementParamEdit(host), Box(new QLineEdit(this))
    {
        // textChanged fires for setText from code as well as for typing, hence the Loading check.
        // The Element check is needed because the page loses its element when the node gives its
        // elements back while Box can still change. The suffix tells a name written here from one
        // written by SaveData.
        connect(Box, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!Loading() && Element)
                Element->Name = text + QStringLiteral("(typed)");
        });
    }
    void LoadData() override
    {
        TElementParamEdit::LoadData();
        // Has to be in place before setText. Without it, loading 房间1 would run the handler and
        // leave the element named 房间1(typed).
        CLoadingScope loading(*this);
        ++Loads;
        Box->setText(Element->Name);
    }
    void SaveData() override
    {
        TElementParamEdit::SaveData();
        ++Saves;
        // Replaces the suffixed name that the handler left, so a stored name without "(typed)"
        // shows that SaveData ran after the last change.
        Element->Name = Box->text();
    }
    QLineEdit* Box;
    int Loads = 0;
    int Saves = 0;
};

class PageCycleTest : public PageFixture
{
protected:
    // Codes 1, 2 and 3 make a building, a storey and two rooms. The tests rely on the names these
    // nodes receive: 大楼1, 楼层1, 房间1 and 房间2.
    void SetUp() override
    {
        PageFixture::SetUp();
        CNodeData* building = Make(&Root(), 1);
        CNodeData* storey = Make(building, 2);
        Make(storey, 3);
        Make(storey, 3);
        Show();
    }
    CTreeItem* Room(const QString& name) { return ItemAt(m_host.View, QStringLiteral("大楼1/楼层1/") + name); }

    // Declared ahead of m_cycle, as is the counter: members are destroyed in reverse order, so the
    // host widget and the counter outlive the cycle that refers to them.
    QWidget m_area;
    int m_made = 0;
    // Returning null for anything but a room stands for node types that have no page. The counter
    // goes up for those calls too.
    CPageCycle m_cycle{&m_area, [this](int type, QWidget* host) -> TElementParamEdit* {
                           ++m_made;
                           return type == 3 ? new TNamePage(host) : nullptr;
                       }};
};
} // namespace

TEST_F(PageCycleTest, SecondRoomReusesThePageAfterTheFirstIsCommitted)
{
    auto* page = static_cast<TNamePage*>(m_cycle.ShowElementEditor(Room(QStringLiteral("房间1"))));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Box->text(), QStringLiteral("房间1"));
    EXPECT_FALSE(page->isHidden());
    page->Box->setText(QStringLiteral("大会议室"));

    m_cycle.CommitCurrentEditor();
    // The same object comes back for the second room, and the factory count of 1 below confirms
    // that no second page was made.
    EXPECT_EQ(m_cycle.ShowElementEditor(Room(QStringLiteral("房间2"))), page);
    EXPECT_EQ(page->Box->text(), QStringLiteral("房间2"));
    EXPECT_EQ(m_made, 1);
    EXPECT_EQ(page->Saves, 1);
    EXPECT_EQ(Column(QStringLiteral("select Name from Room order by ID")),
              QStringList({QStringLiteral("大会议室"), QStringLiteral("房间2")}));
}

TEST_F(PageCycleTest, ShowingAndCommittingUnchangedWritesTheLoadedValues)
{
    CTreeItem* room = Room(QStringLiteral("房间1"));
    m_cycle.ShowElementEditor(room);
    EXPECT_EQ(room->Node()->Element()->Name, QStringLiteral("房间1")); // the loading flag held the handler
    m_cycle.CommitCurrentEditor();
    EXPECT_EQ(Column(QStringLiteral("select Name from Room order by ID")).first(), QStringLiteral("房间1"));
}

TEST_F(PageCycleTest, NodeWithoutPageLeavesNoCurrentPageAndActiveStateEnablesControls)
{
    auto* page = static_cast<TNamePage*>(m_cycle.ShowElementEditor(Room(QStringLiteral("房间1"))));
    EXPECT_TRUE(page->Box->isEnabled());
    page->SetControlsEnabled(false);
    EXPECT_FALSE(page->Box->isEnabled());

    // A building has no page here, so the room page is hidden and nothing is current.
    EXPECT_EQ(m_cycle.ShowElementEditor(ItemAt(m_host.View, QStringLiteral("大楼1"))), nullptr);
    EXPECT_EQ(m_cycle.Current(), nullptr);
    EXPECT_TRUE(page->isHidden());
    m_cycle.CommitCurrentEditor(); // nothing current: nothing saved
    // Moving from the room to the building did not save the page either; a caller that wants the
    // input kept must commit before showing the next item.
    EXPECT_EQ(page->Saves, 0);
    EXPECT_EQ(m_cycle.ShowElementEditor(nullptr), nullptr);

    m_cycle.ShowElementEditor(Room(QStringLiteral("房间2"))); // an active node: enabled again
    EXPECT_TRUE(page->Box->isEnabled());
}

namespace {
// A room page whose SaveData also renames the building row, as pages that push values down do,
// then fails as told.
class TPushingPage : public TNamePage
{
public:
    enum EFailure { None, Input, Database };
    using TNamePage::TNamePage;
    // The rows are changed before the failure is thrown, so a failed commit has something to undo:
    // the name already set in the element and the building row already updated.
    void SaveData() override
    {
        TNamePage::SaveData();
        TDM_Project::Current().ExecSQL(CSQLStatement(QStringLiteral("update Building set Name = '推下'")));
        // The error carries the box at fault, which lets the cycle put the focus there.
        if (Failure == Input)
            throw CPageInputError(QStringLiteral("面积不是数值"), Box);
        if (Failure == Database)
            throw Exception(QStringLiteral("磁盘已满"));
    }
    EFailure Failure = None;
};

class PageCommitTest : public PageCycleTest
{
protected:
    // Box differs from the loaded name after this, so a commit has a change to write. The cast
    // holds because the factory of m_pushing makes no other class.
    TPushingPage* ShowRoom()
    {
        m_area.show();
        auto* page = static_cast<TPushingPage*>(m_pushing.ShowElementEditor(Room(QStringLiteral("房间1"))));
        page->Box->setText(QStringLiteral("大会议室"));
        return page;
    }
    // Building and first room in one text, so one comparison shows whether both rows changed or
    // neither did. The order by ID puts 房间1 ahead of 房间2.
    QString Stored()
    {
        return m_project.QueryString(CSQLStatement(QStringLiteral("select Name from Building"))) + QLatin1Char('/') +
               m_project.QueryString(CSQLStatement(QStringLiteral("select Name from Room order by ID")));
    }

    CPageCycle m_pushing{&m_area, [](int type, QWidget* host) -> TElementParamEdit* {
                             return type == 3 ? new TPushingPage(host) : nullptr;
                         }};
};
} // namespace

TEST_F(PageCommitTest, PageAndRowAreWrittenTogetherOrNotAtAll)
{
    struct SCase
    {
        TPushingPage::EFailure failure;
        bool committed;
        QString stored;
        QString told;
    };
    // An input error is told in its own words; a database failure is wrapped in a message that
    // names the room by its path and says that the input is kept.
    const SCase cases[] = {
        {TPushingPage::None, true, QStringLiteral("推下/大会议室"), QString()},
        {TPushingPage::Input, false, QStringLiteral("大楼1/房间1"), QStringLiteral("面积不是数值")},
        {TPushingPage::Database, false, QStringLiteral("大楼1/房间1"),
         QStringLiteral("“大楼1~楼层1~房间1”的修改没有写入工程，页面上保留着输入的内容，可以稍后再保存：\n磁盘已满")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.failure);
        // The successful round leaves 推下 and 大会议室 in the rows, so both are put back before the
        // next one.
        Exec(QStringLiteral("update Building set Name = '大楼1'"));
        Exec(QStringLiteral("update Room set Name = '房间1' where Name = '大会议室'"));
        Dialogs().Messages.clear();
        TPushingPage* page = ShowRoom();
        // Set in every round, because the cycle hands out the same page again and it still carries
        // the failure of the round before.
        page->Failure = c.failure;
        EXPECT_EQ(m_pushing.CommitCurrentEditor(), c.committed);
        // On failure the building reads 大楼1 although its update had already run: the commit takes
        // back SQL that the page executed itself.
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Dialogs().Messages, c.told.isEmpty() ? QStringList() : QStringList{c.told});
        EXPECT_EQ(m_pushing.Current(), page); // the page stays as typed
        EXPECT_EQ(page->Box->text(), QStringLiteral("大会议室"));
        if (c.failure == TPushingPage::Input) {
            EXPECT_EQ(m_area.focusWidget(), page->Box);
        }
    }
}

TEST_F(PageCommitTest, RowGoneIsToldAndTakesWhatThePagePushedBackWith)
{
    ShowRoom();
    // Deleted by SQL behind the page, so the tree and the page still hold a room that has no row
    // to update.
    Exec(QStringLiteral("delete from Room where Name = '房间1'"));
    // Staying on the page could not bring the row back: the cycle goes on.
    EXPECT_TRUE(m_pushing.CommitCurrentEditor());
    EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("更新实体记录工程~大楼1~楼层1~房间1失败")});
    // The commit reports true so that the user can move on, yet the building's new name is undone
    // along with the failed room update.
    EXPECT_EQ(Column(QStringLiteral("select Name from Building")), QStringList{QStringLiteral("大楼1")});
}

TEST_F(PageCommitTest, CommitInsideAnotherEditIsPartOfIt)
{
    ShowRoom();
    {
        // Opened before the commit and left without one of its own. The inner commit succeeds and
        // its rows can be read inside the block, but whether they last is decided by this outer
        // edit.
        CTreeEdit outer;
        EXPECT_TRUE(m_pushing.CommitCurrentEditor());
        EXPECT_EQ(Stored(), QStringLiteral("推下/大会议室"));
    } // not committed: the page's rows go back with the edit
    EXPECT_EQ(Stored(), QStringLiteral("大楼1/房间1"));
}

TEST_F(PageCycleTest, ElementsGivenBackWhileThePageIsShownTakeWhatItShows)
{
    CTreeItem* room = Room(QStringLiteral("房间1"));
    auto* page = static_cast<TNamePage*>(m_cycle.ShowElementEditor(room));
    page->Box->setText(QStringLiteral("大会议室"));
    // A calculation or a manager window gives the loaded elements back behind the page.
    room->Node()->ReleaseElements(false, true);
    EXPECT_EQ(page->Element, nullptr) << "the page lets go of what was given back";
    // Typed while the page has no element: the handler must skip it, and the text lives in Box
    // alone until the commit.
    page->Box->setText(QStringLiteral("小会议室"));

    // The commit fetches the node's element again, attaches it to the page and saves what Box
    // shows, so the later text wins over the one typed before the release.
    EXPECT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(page->Element, room->Node()->Element());
    EXPECT_EQ(Column(QStringLiteral("select Name from Room order by ID")).first(), QStringLiteral("小会议室"));
}

TEST(CreateEditFormTest, EveryElementTypeHasAPageOfItsOwnClass)
{
    EnsureTestApplication();
    // The page class of each type code 0 to 30, as the element types name their pages.
    const char* const pages[] = {
        "TTProjectForm",         "TBuildingForm",         "TStoreyForm",          "TRoomForm",
        "TPeopleForm",           "TLightingForm",         "THeatingEquipmentForm", "TElectronicEquipmentForm",
        "TElectricEquipmentForm", "TOutsideWallForm",     "TOutsideWindowForm",   "TOutsideDoorForm",
        "TGlassCurtainWallForm", "TInsideWallForm",       "TInsideWindowForm",    "TInsideDoorForm",
        "TCeilingForm",          "TRoofForm",             "TSkyWindowForm",       "TBlindStoreyForm",
        "TGlassRoofForm",        "TFloorForm",            "TGroundForm",          "TProjectionFloorForm",
        "TGapWallForm",          "TFoodForm",             "TEvaporatingForm",     "TInfiltrationForm",
        "TOthersForm",           "TBasementWallForm",     "TSubTreeForm"};
    // Outlives each page made in the loop. Deleting a page through its unique_ptr also takes it
    // off the host's list of children, so it is not deleted twice.
    QWidget host;
    for (int type = 0; type <= 30; ++type) {
        std::unique_ptr<TElementParamEdit> page(CreateEditForm(type, &host));
        ASSERT_NE(page, nullptr) << type;
        // The position in the table is the type code. className gives the nearest class that
        // declares Q_OBJECT, so a page class without the macro would report its base's name and
        // fail here.
        EXPECT_STREQ(page->metaObject()->className(), pages[type]) << type;
    }
    for (int type : {-1, 31, 61})
        EXPECT_EQ(CreateEditForm(type, &host), nullptr) << type;
}
