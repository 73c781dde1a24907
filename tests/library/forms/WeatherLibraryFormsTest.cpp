// The weather library editor and its exchange with the release data, on the system data whose
// weather table holds a few known rows: the city on show saved when left and on closing, adding,
// copying, renaming and deleting by level, copying from the release data, and the hourly ".qsw"
// data of a city.
#include "climate/CEpwWeatherFile.h"
#include "climate/forms/WeatherLocationTree.h"
#include "library/forms/TExchange_WeatherDataForm.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "library/forms/TLIB_WeatherDataForm.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/ui/CCancelUndo.h"
#include "tests/app/TestApplication.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/CEpwFixture.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "tests/support/TreeNamesShown.h"
#include "tests/support/TreeRowClicks.h"
#include "tests/support/ConnectionState.h"
#include "tests/support/WritingOverQuestion.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {
// Both names fill Lib_name, and the fixture gives each library a row 中国/北京/北京. A query by City =
// '北京' alone therefore meets two rows, which is why the checks on 北京 bind the library as well.
const QString kGb = QStringLiteral("GB50736-2012");
const QString kOwn = QStringLiteral("自定义");

// The table is cut down to four known rows, so counts, orders and sizes can be written into the
// tests as literals. The forms are built on the query or connection of the inherited m_sysParam,
// the same data the helpers below read, so a check sees what a form stored without reopening
// anything.
class WeatherLibraryForms : public ModelFixture
{
protected:
    // Qt refuses to build a widget before the application object exists, so it is made here, ahead
    // of SetUp and the test body.
    WeatherLibraryForms() { EnsureTestApplication(); }
    // The override has to call the base by hand, and first, because the statements after it go
    // through the connection held in m_sysParam.
    void SetUp() override
    {
        ModelFixture::SetUp();
        Exec("delete from WeatherData");
        // The order of these inserts is the ID order that Cities() reports. 延庆 and 上海徐家汇 occur
        // once, so tests may find them by City alone; the second 北京 differs in library and
        // latitude (39.9 against 39.8) to show when a statement hits the wrong row.
        Insert(kGb, QStringLiteral("北京"), QStringLiteral("北京"), 39.8);
        Insert(kGb, QStringLiteral("北京"), QStringLiteral("延庆"), 40.45);
        Insert(kGb, QStringLiteral("上海"), QStringLiteral("上海徐家汇"), 31.17);
        Insert(kOwn, QStringLiteral("北京"), QStringLiteral("北京"), 39.9);
    }
    void Exec(const QString& sql, const QVariantList& values = {})
    {
        CDbQuery query(m_sysParam.ADOConnection2);
        ExecQueryGuarded(query, CSQLStatement(sql, values));
    }
    // Columns not named here are left unset, and later tests count on them being NULL. The year is
    // the 12 byte text "1 1 0 5 3 0" with its line feed, which is where "大小:12字节" comes from.
    // Country is fixed to 中国, so the helpers can leave it out of their keys.
    void Insert(const QString& library, const QString& area, const QString& city, double latitude)
    {
        Exec("insert into WeatherData (Lib_name, Country, Area, City, Latitude, Altitude, GroundTemperature_3, "
             "RIZARIR_WeatherName, RIZARIR_WeatherData) values (?, '中国', ?, ?, ?, 31.5, 4.25, 'a.qsw', ?)",
             {library, area, city, latitude, QByteArray("1 1 0 5 3 0\n")});
    }
    // Gives the first column of the first row, or an invalid QVariant when nothing matches. That
    // converts to 0 or an empty string and answers isNull() with true, so a missing row reads like
    // a NULL value; a test that expects NULL should also prove that the row is there.
    QVariant Value(const QString& sql, const QVariantList& values = {})
    {
        CDbQuery query(m_sysParam.ADOConnection2);
        OpenQueryGuarded(query, CSQLStatement(sql, values));
        return query.Eof() ? QVariant() : query.Field(0);
    }
    // The condition is pasted after "where", and the default "1" is true for every row, so Rows()
    // alone counts the whole table.
    int Rows(const QString& where = QStringLiteral("1"), const QVariantList& values = {})
    {
        return Value(QStringLiteral("select count(*) from WeatherData where ") + where, values).toInt();
    }
    // Cities as "library/area/city", in table order.
    QStringList Cities()
    {
        CDbQuery query(m_sysParam.ADOConnection2);
        // Ordering by ID shows more than the names: a row updated in place keeps its position,
        // while one deleted and inserted again would move to the end. The deletion test also
        // splits these strings at '/' to rebuild the table.
        OpenQueryGuarded(query, CSQLStatement("select Lib_name || '/' || Area || '/' || City from WeatherData order by ID"));
        QStringList cities;
        for (query.First(); !query.Eof(); query.Next())
            cities << query.Field(0).toString();
        return cities;
    }
    // Uses show(), so the test goes on at once and drives the form itself. The tests about taking
    // stored edits back call open() after CCancelUndo::Install() instead of using this helper.
    std::unique_ptr<TLIB_WeatherDataForm> Editor()
    {
        auto form = std::make_unique<TLIB_WeatherDataForm>(m_sysParam.MaterialParamTable);
        form->show();
        return form;
    }
    // The item of a path of texts below the root ("GB50736-2012", "中国", "北京", "北京").
    static QTreeWidgetItem* Node(QTreeWidget* tree, const QStringList& path)
    {
        // The walk starts at the single root, whose own caption is not part of the path. An empty
        // path therefore gives the root itself, which the deletion test uses as the parent of a
        // library.
        QTreeWidgetItem* node = tree->topLevelItem(0);
        for (const QString& text : path)
            node = FindChildNodeByText(node, text);
        return node;
    }
    // A click on the item, scrolled into view.
    static void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        // visualItemRect is measured in the viewport at its present scroll position. Scrolling has
        // to come first, and the click has to go to the viewport rather than to the tree, or the
        // point would fall on another row.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    static QStringList Children(const QTreeWidgetItem* node)
    {
        QStringList texts;
        // A null node gives an empty list instead of a crash, so a parent that was not found shows
        // up as a failed comparison.
        for (int i = 0; node && i < node->childCount(); ++i)
            texts << node->child(i)->text(0);
        return texts;
    }
    static QStringList GbBeijing(const QString& city)
    {
        return {kGb, QStringLiteral("中国"), QStringLiteral("北京"), city};
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_temp.filePath(name);
        // Names such as "folder/any_北京_北京.qsw" carry a subfolder, which has to exist before the
        // file can be opened for writing.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // EXPECT is used because the ASSERT macros need a function returning void. The bytes are
        // flushed when the QFile goes out of scope, so they are on disk by the time the path is
        // handed to a form.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        // A file that is missing or cannot be opened reads as empty bytes, which no comparison
        // with a year will match.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hourly data and name of a row.
    std::pair<QByteArray, QString> Hourly(const QString& library, const QString& city)
    {
        // Library and city are enough to find one row here, since no city name is repeated inside
        // a library of the fixture. Data and name are read together because an import or a removal
        // has to change both.
        const QVariantList keys{library, city};
        return {Value("select RIZARIR_WeatherData from WeatherData where Lib_name = ? and City = ?", keys)
                    .toByteArray(),
                Value("select RIZARIR_WeatherName from WeatherData where Lib_name = ? and City = ?", keys).toString()};
    }

    // The fixture is built anew for each test, so the folder starts empty and is removed with its
    // files afterwards.
    QTemporaryDir m_temp;
    // A whole synthetic year, the smallest thing the import accepts as hourly data; half of it is
    // used to provoke the refusal.
    const QByteArray m_year = CSyntheticWeatherYear().FileText();
    const QByteArray m_old = QByteArray("1 1 0 5 3 0\n"); // the hourly data every fixture row holds
};

// The steps go root, 北京, its country, 延庆, 确定. Moving the current item is what stores the city just
// left, so the first save is checked after the move to the country and the second after the button
// closes the form.
TEST_F(WeatherLibraryForms, TheCityOnShowIsSavedWhenLeftAndWhenOkClosesTheForm)
{
    auto form = Editor();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("气象数据"));
    EXPECT_EQ(form->TreeView1->currentItem(), form->TreeView1->topLevelItem(0)) << "the root is selected";
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_FALSE(form->ScrollBox1->isEnabled());

    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("北京"))));
    // Latitude is padded to two decimals, 39.8 becoming "39.80", while the other boxes show the
    // number without padding, 31.5 as "31.5".
    EXPECT_EQ(form->Edit_Latitude->text(), QStringLiteral("39.80"));
    EXPECT_EQ(form->ValueEdit("Altitude")->text(), QStringLiteral("31.5"));
    EXPECT_EQ(form->ValueEdit("GroundTemperature_3")->text(), QStringLiteral("4.25"));
    EXPECT_EQ(form->Label50->text(), QStringLiteral("大小:12字节"));
    for (QWidget* on : std::initializer_list<QWidget*>{form->Button2, form->Button5, form->Button8, form->ScrollBox1,
                                                     form->ScrollBox3, form->Edit_Latitude, form->Button3})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();

    // A box whose text is no number keeps its last value; the others are stored with it.
    form->ValueEdit("Altitude")->setText(QStringLiteral("abc"));
    // This column was NULL in the row. Typing it beside the unreadable "abc" shows that one bad
    // box does not hold back the rest of the city.
    form->ValueEdit("WinterBarometric")->setText(QStringLiteral("102170"));
    form->TreeView1->setCurrentItem(Node(form->TreeView1, {kGb, QStringLiteral("中国")}));
    // In SQLite || turns a real into text with its decimal point, so 102170 reads "102170.0".
    // Joining the two columns checks the kept and the new value in one comparison.
    EXPECT_EQ(Value("select Altitude || ' ' || WinterBarometric from WeatherData where Lib_name = ? and City = '北京'",
                    {kGb}).toString(),
              QStringLiteral("31.5 102170.0"));
    EXPECT_EQ(Value("select Altitude from WeatherData where Lib_name = ?", {kOwn}).toDouble(), 31.5)
        << "the same city of the other library is another row";
    // A country: every box empty and the city controls off.
    EXPECT_TRUE(form->Edit_Latitude->text().isEmpty());
    EXPECT_TRUE(form->Label50->text().isEmpty());
    for (QWidget* off : std::initializer_list<QWidget*>{form->Button5, form->Button8, form->ScrollBox2,
                                                      form->Edit_Longitude, form->FlatButton1})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    // Deleting works on a country too, so its button stays on while the controls that need a city
    // go off.
    EXPECT_TRUE(form->Button2->isEnabled());

    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("延庆"))));
    form->ValueEdit("GroundTemperature_12")->setText(QStringLiteral("-1.5"));
    QTest::mouseClick(form->FlatButton2, Qt::LeftButton); // 确定
    EXPECT_EQ(form->result(), mrOk);
    // 延庆 was still on show when the form closed, so this value can have been stored only by 确定,
    // not by a change of selection.
    EXPECT_EQ(Value("select GroundTemperature_12 from WeatherData where City = '延庆'").toDouble(), -1.5);
    EXPECT_EQ(Value("select RIZARIR_WeatherData from WeatherData where City = '延庆'").toByteArray(),
              QByteArray("1 1 0 5 3 0\n"))
        << "the hourly data go back as they came";
}

// A value the library's row leaves empty (a station the standard gives none for) shows as an empty
// box, never 0, and leaving the city keeps it empty; a typed value is stored, an emptied box stores
// empty again.
TEST_F(WeatherLibraryForms, ValuesARowLeavesEmptyShowEmptyAndStayEmpty)
{
    auto form = Editor();
    QTreeWidget* tree = form->TreeView1;
    tree->expandAll();
    const auto click = [tree](QTreeWidgetItem* item) { ClickItem(tree, item); };
    click(Node(tree, GbBeijing(QStringLiteral("北京"))));
    ASSERT_EQ(form->Edit_Latitude->text(), QStringLiteral("39.80"));
    // These are columns that Insert leaves out, so the row holds NULL in them.
    for (const char* column :
         {"HottestMonthAverageTemperature", "AverageExtremelyLowTemperature", "AtmosphereClarity",
          "WinterLowestDesignDrybulbTemperature", "GroundTemperature_1"})
        EXPECT_EQ(form->ValueEdit(QLatin1String(column))->text(), QString()) << column;
    EXPECT_EQ(form->ValueEdit(QStringLiteral("Altitude"))->text(), QStringLiteral("31.5"));

    form->ValueEdit(QStringLiteral("AverageExtremelyLowTemperature"))->setText(QStringLiteral("-20.5"));
    form->ValueEdit(QStringLiteral("Altitude"))->clear();
    // Clicking another city is what stores 北京, with one box filled and one emptied since it was
    // shown.
    click(Node(tree, GbBeijing(QStringLiteral("延庆"))));
    // A column name cannot be bound as a parameter, so it is put in with arg(), while the library
    // stays a bound value.
    const QString row = QStringLiteral("select %1 from WeatherData where Lib_name = ? and City = '北京'");
    // Four of these were NULL and must not have become 0; Altitude was 31.5 and turns NULL because
    // its box was cleared. Value() would call a missing row null as well, but the next check reads
    // -20.5 from the same row and so proves that it exists.
    for (const char* column : {"HottestMonthAverageTemperature", "AtmosphereClarity",
                               "WinterLowestDesignDrybulbTemperature", "GroundTemperature_1", "Altitude"})
        EXPECT_TRUE(Value(row.arg(QLatin1String(column)), {kGb}).isNull()) << column;
    EXPECT_EQ(Value(row.arg(QStringLiteral("AverageExtremelyLowTemperature")), {kGb}).toDouble(), -20.5);
    EXPECT_EQ(Value(row.arg(QStringLiteral("GroundTemperature_3")), {kGb}).toDouble(), 4.25);
}

// Another running copy of the program wrote the city on show here: leaving it writes only the values
// typed here. The other copy's altitude and hourly data stay, told and shown; a value typed there and
// here is asked about, Enter keeping the file's.
TEST_F(WeatherLibraryForms, LeavingACityWritesOnlyTheValuesTypedHere)
{
    // Answers to the message box. The folder import further down uses the same pair, 6 for
    // replacing and 7 for keeping.
    constexpr int kOverwrite = 6, kKeep = 7;
    // In the first case the other copy changes columns not typed here, so both sets of changes
    // must survive without a question. In the other two it writes 99000 into the column typed here
    // as 102170, and the answer decides which one is filed.
    const struct
    {
        const char* what;
        const char* other; // written by the other copy while 北京 was shown
        int answer;        // to the question; 0 where none may come
        const char* filed; // Altitude|WinterBarometric afterwards
    } cases[] = {
        {"海拔 and the year written elsewhere", "Altitude = 44, RIZARIR_WeatherName = 'b.qsw'", 0, "44|102170"},
        {"冬季大气压力 written elsewhere too, Enter", "WinterBarometric = 99000", kKeep, "31.5|99000"},
        {"冬季大气压力 written elsewhere too, 覆盖", "WinterBarometric = 99000", kOverwrite, "31.5|102170"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The update has no condition, so it brings the rows back to one known state whatever the
        // previous case left. WinterBarometric starts NULL, which also means the typed digits
        // below land in an empty box.
        Exec("update WeatherData set Altitude = 31.5, WinterBarometric = null, RIZARIR_WeatherName = 'a.qsw'");
        auto form = Editor();
        QTreeWidget* tree = form->TreeView1;
        tree->expandAll();
        const auto click = [tree](QTreeWidgetItem* item) { ClickItem(tree, item); };
        click(Node(tree, GbBeijing(QStringLiteral("北京"))));
        ASSERT_EQ(form->ValueEdit(QStringLiteral("Altitude"))->text(), QStringLiteral("31.5"));
        {
            // A connection of its own to the same database file stands in for the second program.
            // It lives in this block so that it is closed again before the editor writes.
            CDbConnection other(QStringLiteral("other copy"));
            other.Open(m_sysParam.ADOConnection2.FileName());
            CDbQuery query(other);
            // The assignments of a case form a list of columns and values, which cannot be bound,
            // so the statement is put together as text.
            query.SetSQL(CSQLStatement(
                QStringLiteral("update WeatherData set %1 where City = '北京' and Lib_name = '%2'").arg(QLatin1String(c.other), kGb)));
            query.ExecSQL();
        }
        TControlEdit* pressure = form->ValueEdit(QStringLiteral("WinterBarometric"));
        pressure->setFocus();
        QTest::keyClicks(pressure, QStringLiteral("102170"));
        // The click on 延庆 makes the form store 北京, and the helper runs it while answering the
        // question that may come. What was asked and told is gathered in the result, to be checked
        // after the rows.
        const SWritingOver settled = StoredBesideAnotherCopy(Dialogs(), c.answer, [&] {
            click(Node(tree, GbBeijing(QStringLiteral("延庆"))));
        });
        // printf with %g writes a real without ".0" and with up to six significant digits, just
        // enough for 102170, so the text can be compared with the short literals of the cases.
        EXPECT_EQ(Value("select printf('%g|%g', Altitude, WinterBarometric) from WeatherData where Lib_name = ? and City = '北京'",
                        {kGb})
                      .toString(),
                  QString::fromUtf8(c.filed));
        // The name was changed elsewhere only in the case without a question. There it must stay
        // "b.qsw": had the form written back what it had read, it would be "a.qsw" again.
        EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")).second,
                  QString::fromUtf8(c.answer ? "a.qsw" : "b.qsw"));
        ASSERT_EQ(settled.Asked, c.answer != 0);
        if (c.answer) {
            EXPECT_EQ(settled.DefaultButton, 2) << "Enter would write over the other copy's value";
            EXPECT_TRUE(settled.Question.contains(QStringLiteral("气象参数“北京”")) &&
                        settled.Question.contains(QStringLiteral("文件中现为99000，此处输入102170")))
                << settled.Question.toStdString();
        } else {
            // The notice gives the altitude as this editor had read it and then as the file now
            // holds it.
            EXPECT_TRUE(settled.Notice.contains(QStringLiteral("31.5 → 44"))) << settled.Notice.toStdString();
        }
        form->reject();
    }
}

TEST_F(WeatherLibraryForms, AddingAsksAgainForAnExistingLocationAndCopiesAreNumbered)
{
    auto form = Editor();
    QTreeWidgetItem* beijing = Node(form->TreeView1, GbBeijing(QStringLiteral("北京")));
    form->TreeView1->setCurrentItem(beijing);

    // The four keys of the selected city are offered; confirming them unchanged asks again.
    Dialogs().InputListAnswers = {{kGb, QStringLiteral("中国"), QStringLiteral("北京"), QStringLiteral("北京")},
                                  {QStringLiteral("新库"), QStringLiteral("中国"), QStringLiteral("河北"), QStringLiteral("石家庄")}};
    // One call uses both queued answers. The first repeats the selected city and is refused
    // because it exists; the second is free and is added. The empty queue afterwards proves that
    // the input was asked twice.
    form->Button1Click();
    EXPECT_TRUE(Dialogs().InputListAnswers.isEmpty());
    // A new location starts with latitude 0, ground temperatures of 20 and no year. ifnull is
    // needed because a NULL joined with || would turn the whole text into NULL.
    EXPECT_EQ(Value("select Latitude || ' ' || GroundTemperature_1 || ' ' || GroundTemperature_12 || ' ' || "
                    "length(ifnull(RIZARIR_WeatherData, '')) from WeatherData where City = '石家庄'")
                  .toString(),
              QStringLiteral("0.0 20.0 20.0 0"));
    EXPECT_NE(Node(form->TreeView1, {QStringLiteral("新库"), QStringLiteral("中国"), QStringLiteral("河北"),
                                     QStringLiteral("石家庄")}),
              nullptr);
    EXPECT_EQ(form->TreeView1->currentItem(), beijing) << "the selection does not move";

    // A cancelled input adds nothing.
    const int before = Rows();
    // The queue is used up, and an input without a queued answer counts as cancelled.
    form->Button1Click();
    EXPECT_EQ(Rows(), before);

    // Copies take the values on show, saved into the source first.
    form->ValueEdit("Altitude")->setText(QStringLiteral("44"));
    // The altitude 44 exists only in the box at this point. The first copy therefore has to store
    // the source before copying it, and the second has to find (1) taken and go on to (2).
    form->Button8Click();
    form->Button8Click();
    // Copies are added behind the existing cities of the same area, in the order they were made.
    EXPECT_EQ(Children(beijing->parent()),
              QStringList({QStringLiteral("北京"), QStringLiteral("延庆"), QStringLiteral("复制北京(1)"),
                           QStringLiteral("复制北京(2)")}));
    EXPECT_EQ(form->TreeView1->currentItem(), beijing);
    // In LIKE the underscore stands for exactly one character, so both numbered copies match and
    // the source does not. The condition joins the edited altitude, an untouched value and the
    // hourly data, so a copy lacking one of them is not counted.
    EXPECT_EQ(Rows("Lib_name = ? and Area = '北京' and City like '复制北京(_)' and Altitude = 44 and Latitude = 39.8 "
                   "and GroundTemperature_3 = 4.25 and RIZARIR_WeatherName = 'a.qsw' and length(RIZARIR_WeatherData) = 12",
                   {kGb}),
              2);
    EXPECT_EQ(Value("select Altitude from WeatherData where Lib_name = ? and City = '北京'", {kGb}).toDouble(), 44);

    // A copy of a copy.
    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("复制北京(1)"))));
    form->Button8Click();
    // The name is wrapped once more without taking the old number apart: 复制 + 复制北京(1) + (1).
    EXPECT_EQ(Rows("City = '复制复制北京(1)(1)'"), 1);
}

TEST_F(WeatherLibraryForms, AnEmptyLibraryTakesALocationOfEmptyKeys)
{
    Exec("delete from WeatherData");
    auto form = Editor();
    // The root is there even without rows, but nothing is selected, unlike in a filled library
    // where the form opens with the root selected.
    EXPECT_EQ(form->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(form->TreeView1->currentItem(), nullptr) << "the root alone, unselected";

    // Four empty entries, as the list dialog gives them back; the same again is a taken location.
    const QStringList empty{QString(), QString(), QString(), QString()};
    // Three answers serve two clicks. The first click takes the empty keys; the second is given
    // them again, finds the location taken, asks once more and gets 甲 as the city. That makes two
    // rows in the end.
    Dialogs().InputListAnswers = {empty, empty, {QString(), QString(), QString(), QStringLiteral("甲")}};
    form->Button1Click();
    // The comparison with '' also shows that the keys are stored as empty strings, since a NULL
    // would not match.
    EXPECT_EQ(Rows("Lib_name = '' and Country = '' and Area = '' and City = ''"), 1);
    form->Button1Click();
    EXPECT_EQ(Rows(), 2);

    // The path has four empty texts, so the location still has its full depth of library, country,
    // area and city in the tree.
    QTreeWidgetItem* city = Node(form->TreeView1, {QString(), QString(), QString(), QString()});
    ASSERT_NE(city, nullptr);
    form->TreeView1->setCurrentItem(city);
    EXPECT_EQ(form->ValueEdit("Altitude")->text(), QStringLiteral("0"));
    EXPECT_EQ(form->ValueEdit("GroundTemperature_7")->text(), QStringLiteral("20"));
    EXPECT_EQ(form->Label50->text(), QStringLiteral("大小:0字节"));
    // A size of 0 is shown in red to mark a city without hourly data; a city that has some shows
    // its size in black.
    EXPECT_EQ(form->Label50->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(WeatherLibraryForms, RenamingAsksAgainForTheOldOrATakenNameAndChangesOnlyItsLibrary)
{
    auto form = Editor();
    QTreeWidgetItem* beijing = Node(form->TreeView1, GbBeijing(QStringLiteral("北京")));
    form->TreeView1->setCurrentItem(beijing);
    // The old name and a name taken in the same area are each refused, and the third is accepted,
    // all within one press of the button. 北京 also exists in the other library, which must keep it.
    Dialogs().InputAnswers = {QStringLiteral("北京"), QStringLiteral("延庆"), QStringLiteral("北京城区")};
    form->Button5Click();
    EXPECT_TRUE(Dialogs().InputAnswers.isEmpty());
    EXPECT_EQ(beijing->text(0), QStringLiteral("北京城区"));
    // The new name stands at the first position of the ID order, so the row was updated and not
    // replaced. The 北京 of the other library is unchanged at the end.
    EXPECT_EQ(Cities(), QStringList({kGb + "/北京/北京城区", kGb + "/北京/延庆", kGb + "/上海/上海徐家汇", kOwn + "/北京/北京"}));
}

TEST_F(WeatherLibraryForms, DeletingRemovesTheRowsOfTheLevelAfterTheQuestion)
{
    // One case for each level of the tree. The question names the level and its text, and the list
    // gives what must survive: the area 北京 takes two cities with it, the country three, while the
    // same names in the other library remain.
    const struct
    {
        const char* name;
        QStringList path;
        QString question;
        QStringList left;
    } cases[] = {
        {"city", GbBeijing(QStringLiteral("北京")), QStringLiteral("确实需要删除 城市(北京) "),
         {kGb + "/北京/延庆", kGb + "/上海/上海徐家汇", kOwn + "/北京/北京"}},
        {"area", {kGb, QStringLiteral("中国"), QStringLiteral("北京")}, QStringLiteral("确实需要删除 地区(北京) "),
         {kGb + "/上海/上海徐家汇", kOwn + "/北京/北京"}},
        {"country", {kGb, QStringLiteral("中国")}, QStringLiteral("确实需要删除 国家(中国) "), {kOwn + "/北京/北京"}},
        {"library", {kOwn}, QStringLiteral("确实需要删除 气象参数库(自定义) "),
         {kGb + "/北京/北京", kGb + "/北京/延庆", kGb + "/上海/上海徐家汇"}},
    };
    const QStringList all = Cities();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from WeatherData");
        // The first case empties part of the table, so the four rows are put back from the list
        // taken before the loop. The latitude has no part in this test and is simply 30.
        for (const QString& city : all) {
            const QStringList keys = city.split('/');
            Insert(keys[0], keys[1], keys[2], 30);
        }
        auto form = Editor();
        QTreeWidgetItem* node = Node(form->TreeView1, c.path);
        ASSERT_NE(node, nullptr);
        form->TreeView1->setCurrentItem(node);

        Dialogs().MessageBoxes.clear();
        // A single answer is queued. The first question receives 2 and keeps the rows; the second
        // finds no queued answer, and the test dialogs then confirm.
        Dialogs().MessageBoxAnswers = {2};
        form->Button2Click();
        EXPECT_EQ(Cities().size(), all.size()) << "a question answered 取消 deletes nothing";
        form->Button2Click();
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 2);
        EXPECT_EQ(Dialogs().MessageBoxes.last().caption, QStringLiteral("删除气象信息"));
        EXPECT_EQ(Dialogs().MessageBoxes.last().message, c.question);
        EXPECT_EQ(Dialogs().MessageBoxes.last().defaultButton, 2) << "Enter keeps";
        EXPECT_EQ(Cities(), c.left);
        EXPECT_EQ(Node(form->TreeView1, c.path), nullptr) << "the branch is gone";
        // The selection moves to the parent of what was deleted. For the library the shortened
        // path is empty, and Node() then gives the root.
        EXPECT_EQ(form->TreeView1->currentItem(), Node(form->TreeView1, c.path.mid(0, c.path.size() - 1)));
    }
}

TEST_F(WeatherLibraryForms, TheExchangeOverwritesALocationInPlaceAndAddsAMissingOne)
{
    // The target's Beijing differs from the release's everywhere the copy must reach.
    Exec("update WeatherData set Latitude = 1, WinterBarometric = 2, RIZARIR_WeatherData = ? where Lib_name = ? and "
         "City = '北京'",
         {QByteArray("old"), kGb});
    // The exchange form is driven directly, without the editor around it. Its left tree,
    // TreeView1, shows the system data and its right one, TreeView2, the release data; Button3
    // copies from right to left.
    TExchange_WeatherDataForm exchange(m_sysParam.MaterialParamTable);
    ASSERT_TRUE(exchange.OpenReleaseData());
    exchange.RefreshSystemTree();
    EXPECT_EQ(exchange.TreeView2->topLevelItem(0)->text(0), QStringLiteral("气象参数"));

    const int rows = Rows();
    const auto beijing = [this] {
        // The three values are read as one text to compare the row at a glance. A missing year
        // gives "NULL" and not 0, so it can be told from an empty one.
        return Value("select Latitude || ' ' || WinterBarometric || ' ' || ifnull(length(RIZARIR_WeatherData), 'NULL') "
                     "from WeatherData where Lib_name = ? and City = ?",
                     {kGb, QStringLiteral("北京")})
            .toString();
    };
    // The row the user holds is kept unless told otherwise: the question names the city, and the
    // keeping answer is the one preselected; the notice counts what became of the cities.
    const QString held = QStringLiteral("1.0 2.0 3");
    // The order matters, because the cases build on one another. 2 and -1 leave the row alone, -1
    // naming none of the options and counting as keeping. 1 adds a second city, and 0 then
    // overwrites the original, so the last case still counts rows + 1.
    const struct
    {
        int answer;
        QString shown;
        int rows;
        QString notice;
    } answers[] = {
        {2, held, rows, QStringLiteral("已复制0个城市到系统数据：新增0个，覆盖0个，保留原有1个。")},
        {-1, held, rows, QStringLiteral("已复制0个城市到系统数据：新增0个，覆盖0个，保留原有1个。")},
        {1, held, rows + 1, QStringLiteral("已复制1个城市到系统数据：新增1个，覆盖0个，保留原有0个。")},
        // 表A: 北京 39°48′, 1021.7 hPa; the release holds no year, and the copy none either
        {0, QStringLiteral("39.8 102170.0 NULL"), rows + 1,
         QStringLiteral("已复制1个城市到系统数据：新增0个，覆盖1个，保留原有0个。")},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        Dialogs().Selects.clear();
        Dialogs().MessageBoxes.clear();
        Dialogs().SelectAnswers = {a.answer};
        exchange.TreeView2->setCurrentItem(Node(exchange.TreeView2, GbBeijing(QStringLiteral("北京"))));
        exchange.Button3Click();
        ASSERT_EQ(Dialogs().Selects.size(), 1);
        EXPECT_EQ(Dialogs().Selects[0].title,
                  QStringLiteral("系统中已经存在该气象资料：“北京（GB50736-2012）”"));
        EXPECT_EQ(Dialogs().Selects[0].options,
                  QStringList({QStringLiteral("覆盖已有系统气象资料"), QStringLiteral("新增系统气象资料"),
                               QStringLiteral("使用原系统气象资料")}));
        EXPECT_EQ(Dialogs().Selects[0].preselected, 2);
        EXPECT_EQ(beijing(), a.shown);
        EXPECT_EQ(Rows(), a.rows);
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes[0].message, a.notice);
    }
    // The added city took the release's values under a numbered name, while the original kept its
    // own until the last case.
    EXPECT_EQ(
        Value("select Latitude from WeatherData where City = ?", {QStringLiteral("北京 [副本1]")}).toDouble(),
        39.8);
    EXPECT_EQ(Value("select Latitude from WeatherData where Lib_name = ?", {kOwn}).toDouble(), 39.9);

    // A city alike, and one the library lacks, are copied without a question.
    Dialogs().Selects.clear();
    // 北京 is still selected on the right and, after the overwriting, equals the release's row, so
    // copying it again has nothing to ask.
    exchange.Button3Click();
    exchange.TreeView2->setCurrentItem(
        Node(exchange.TreeView2, {kGb, QStringLiteral("中国"), QStringLiteral("天津"), QStringLiteral("天津")}));
    exchange.Button3Click();
    EXPECT_TRUE(Dialogs().Selects.isEmpty());
    // One of the two rows more is the numbered copy from above, the other is 天津.
    EXPECT_EQ(Rows(), rows + 2);
    EXPECT_NE(Node(exchange.TreeView1, {kGb, QStringLiteral("中国"), QStringLiteral("天津"), QStringLiteral("天津")}),
              nullptr);

    // Without a choice on the right the left tree is only rebuilt.
    exchange.TreeView2->setCurrentItem(nullptr);
    exchange.Button3Click();
    EXPECT_EQ(Rows(), rows + 2);
}

TEST_F(WeatherLibraryForms, CopyingTheReleaseRootCopiesEveryLocationAndKeepsTheTargetsOwn)
{
    TExchange_WeatherDataForm exchange(m_sysParam.MaterialParamTable);
    ASSERT_TRUE(exchange.OpenReleaseData());
    // The expected numbers are counted in the release file itself through a second connection, so
    // the test holds when the release gains or loses cities.
    CDbConnection release(QStringLiteral("ReleaseCount"));
    release.Open(exchange.ReleaseFile());
    CDbQuery count(release);
    OpenQueryGuarded(count, CSQLStatement("select count(*) from WeatherData"));
    const int released = count.Field(0).toInt();
    ASSERT_GT(released, 100);

    exchange.TreeView2->setCurrentItem(exchange.TreeView2->topLevelItem(0));
    // Up to three of the four rows can collide with the release: 北京, 上海徐家汇 and perhaps 延庆. One
    // overwriting answer is queued for each.
    Dialogs().SelectAnswers = {0, 0, 0};
    exchange.Button3Click();
    // Of the four rows before, the other library's Beijing and (unless the release has it) 延庆
    // are the target's own; Beijing and 上海徐家汇 of GB 50736 were replaced, each once asked.
    OpenQueryGuarded(count, CSQLStatement("select count(*) from WeatherData where Lib_name = ? and City = '延庆'", {kGb}));
    // If the release lacks 延庆, the table ends with released + 2 rows after two questions. If it
    // has it, the result is released + 1 rows after three.
    const int ownYanqing = count.Field(0).toInt() == 0 ? 1 : 0;
    EXPECT_EQ(Rows(), released + 1 + ownYanqing);
    EXPECT_EQ(Dialogs().Selects.size(), 3 - ownYanqing);
    // length() of a NULL is NULL, which toInt() turns into 0, so this holds for a missing year as
    // well as for an empty one.
    EXPECT_EQ(
        Value("select length(RIZARIR_WeatherData) from WeatherData where Lib_name = ? and City = '北京'",
              {kGb})
            .toInt(),
        0)
        << "the release's Beijing has no year";
    EXPECT_EQ(Value("select Latitude from WeatherData where Lib_name = ?", {kOwn}).toDouble(), 39.9);
    // Overwriting must reuse the row; deleting nothing and adding a second 北京 would give 2.
    EXPECT_EQ(Rows("Lib_name = ? and City = '北京'", {kGb}), 1);
}

TEST_F(WeatherLibraryForms, TheEditorRunsTheExchangeAndTakesItsTreeBack)
{
    auto form = Editor();
    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("延庆"))));
    form->ValueEdit("Altitude")->setText(QStringLiteral("500"));
    // Button4Click does not return until the exchange is closed, so the steps inside it are queued
    // beforehand and run from the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* exchange = qobject_cast<TExchange_WeatherDataForm*>(QApplication::activeModalWidget());
        if (!exchange)
            return;
        exchange->TreeView2->setCurrentItem(
            Node(exchange->TreeView2, {kGb, QStringLiteral("中国"), QStringLiteral("天津"), QStringLiteral("天津")}));
        exchange->Button3Click();
        exchange->Button2->click(); // 关闭
    });
    // The order inside is visible from the checks: the altitude typed for 延庆 is stored before the
    // exchange opens, and afterwards the tree is read again with the root selected.
    form->Button4Click();
    EXPECT_EQ(Value("select Altitude from WeatherData where City = '延庆'").toDouble(), 500)
        << "the city on show is saved first";
    EXPECT_NE(Node(form->TreeView1, {kGb, QStringLiteral("中国"), QStringLiteral("天津"), QStringLiteral("天津")}),
              nullptr);
    EXPECT_EQ(form->TreeView1->currentItem(), form->TreeView1->topLevelItem(0));
}

TEST_F(WeatherLibraryForms, AMissingReleaseFileIsToldAndTheEditorGoesOn)
{
    // Asserted, because the rest would test nothing if the file were still in the fixture's
    // folder.
    ASSERT_TRUE(QFile::remove(m_folder.File(QStringLiteral("IssueData/SysData.dat"))));
    auto form = Editor();
    const QStringList before = Children(form->TreeView1->topLevelItem(0));
    form->Button4Click(); // runs no modal loop: the exchange closes before it is shown
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes.first().caption, QStringLiteral("错误"));
    // The message starts with a fixed line and ends with the path, whose front part depends on the
    // temporary folder, so both ends are compared and not the whole.
    EXPECT_TRUE(Dialogs().MessageBoxes.first().message.startsWith(QStringLiteral("系统找不到文件\n")));
    EXPECT_TRUE(Dialogs().MessageBoxes.first().message.endsWith(QStringLiteral("IssueData/SysData.dat")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Children(form->TreeView1->topLevelItem(0)), before);
    EXPECT_EQ(Rows(), 4);
}
TEST_F(WeatherLibraryForms, HourlyDataGoFromAFileIntoTheRowOfTheCityOnShowAndBackUnchanged)
{
    auto form = Editor();
    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("北京"))));
    // Size, colour and name change together at an import or a removal, so they are checked
    // together after each step, including the steps that must change nothing.
    const auto shows = [&form](const QString& size, QColor colour, const QString& name) {
        EXPECT_EQ(form->Label50->text(), size);
        EXPECT_EQ(form->Label50->palette().color(QPalette::WindowText), colour);
        EXPECT_EQ(form->Edit_RIZARIR_WeatherName->text(), name);
    };
    shows(QStringLiteral("大小:12字节"), Qt::black, QStringLiteral("a.qsw"));

    // Half a year is refused with its reason and nothing changes; a cancelled choice says nothing.
    Dialogs().FileAnswers = {WriteFile(QStringLiteral("half.qsw"), m_year.left(m_year.size() / 2)), QString(),
                             WriteFile(QStringLiteral("北京 2024.qsw"), m_year)};
    form->Button3Click();
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("注意"));
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("不是全年逐时气象数据，不能导入")));
    shows(QStringLiteral("大小:12字节"), Qt::black, QStringLiteral("a.qsw"));
    form->Button3Click();
    // The count stays at the one box of the refused file.
    EXPECT_EQ(Dialogs().MessageBoxes.size(), 1);
    form->Button3->click();
    ASSERT_EQ(Dialogs().FileDialogs.size(), 3);
    EXPECT_FALSE(Dialogs().FileDialogs[2].save);
    EXPECT_EQ(Dialogs().FileDialogs[2].filter, QStringLiteral("8760h逐时气象文件(*.qsw *.epw)"));
    shows(QStringLiteral("大小:%1字节").arg(m_year.size()), Qt::black, QStringLiteral("北京 2024.qsw"));
    // Choosing a file fills the form alone. Until the city is left or 确定 is pressed, the table
    // still has the old 12 bytes, which is what lets 取消 discard the choice.
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")).first, m_old) << "the row takes them when the city is left";

    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("延庆"))));
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")), std::make_pair(m_year, QStringLiteral("北京 2024.qsw")));
    EXPECT_EQ(Hourly(kOwn, QStringLiteral("北京")).first, m_old);

    // Shown again and exported: the file holds the bytes imported.
    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("北京"))));
    // The path is given without a suffix, and the form adds ".qsw", as the file read below shows.
    Dialogs().FileAnswers = {m_temp.filePath(QStringLiteral("out"))};
    form->BMPButton3->click();
    EXPECT_TRUE(Dialogs().FileDialogs.last().save);
    EXPECT_EQ(ReadFile(m_temp.filePath(QStringLiteral("out.qsw"))), m_year);
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")).second, QStringLiteral("北京 2024.qsw")) << "export changes no name";

    // Removed: size 0 in red, no name, nothing left to export; closing stores the empty data.
    form->FlatButton1->click();
    shows(QStringLiteral("大小:0字节"), Qt::red, QString());
    // With no data left, export and removal both return without doing anything, so the count of
    // file dialogs must stand still.
    const int dialogs = Dialogs().FileDialogs.size();
    form->BMPButton3Click();
    form->FlatButton1Click();
    EXPECT_EQ(Dialogs().FileDialogs.size(), dialogs);
    QTest::mouseClick(form->FlatButton2, Qt::LeftButton); // 确定
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")), std::make_pair(QByteArray(), QString()));
    // The comparison above treats a null array like an empty one. This check tells them apart:
    // removing a year stores empty values, not NULL.
    EXPECT_EQ(Rows("RIZARIR_WeatherData is null or RIZARIR_WeatherName is null"), 0);
}

TEST_F(WeatherLibraryForms, AYearDeletedAndTheCityLeftIsBackAfterCancel)
{
    // Installed before the form opens, so that 取消 also takes back what was already stored while
    // the form was open.
    CCancelUndo::Install();
    auto form = std::make_unique<TLIB_WeatherDataForm>(m_sysParam.MaterialParamTable);
    form->open();
    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("北京"))));
    form->FlatButton1->click(); // 删除, asked and answered 是
    // Leaving the city writes the removal into the table, so the check at the end shows a stored
    // change being undone, not merely an unsaved one being dropped.
    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("延庆"))));
    QTest::mouseClick(form->FlatButton3, Qt::LeftButton); // 取消
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")), std::make_pair(m_old, QStringLiteral("a.qsw")));
}

// What the weather editor told as done stands however it then closes: a city copied by 交换数据
// ("已复制…"), a city imported ("已导入…"), the years a folder filled. It keeps nothing else: a city
// added and a city's value typed before it, and a city edited afterwards, are what 取消 gives up.
TEST_F(WeatherLibraryForms, AnExchangeOrAnImportToldAsDoneStandsHoweverTheEditorCloses)
{
    CCancelUndo::Install();
    const QString latitude = QStringLiteral("select Latitude from WeatherData where Lib_name = '%1' and City = '%2'");
    // The export below takes 北京 with latitude 41 into the file. The table is set back to 39.8
    // before each run, so a 41 found later can only come from the import.
    Exec("update WeatherData set Latitude = 41 where Lib_name = ? and City = '北京'", {kGb});
    const QString file = m_temp.filePath(QStringLiteral("cities.qxzl"));
    {
        TExportMaterials exporter;
        exporter.SetLibraryKind(20);
        exporter.Export(file);
    }
    WriteFile(QStringLiteral("folder/any_上海_上海徐家汇.qsw"), m_year);
    const QString beijingAltitude = QStringLiteral("select Altitude from WeatherData where Lib_name = ? and City = '北京'");
    // Each command has a way to run it and a test of its lasting effect. The effect is checked
    // right after the command and again after closing, which separates a command that failed from
    // one that was undone.
    const struct
    {
        const char* command;
        std::function<void(TLIB_WeatherDataForm&)> run;
        std::function<bool()> done;
    } commands[] = {
        {"交换数据",
         [](TLIB_WeatherDataForm& form) {
             QTimer::singleShot(0, [] {
                 auto* exchange = qobject_cast<TExchange_WeatherDataForm*>(QApplication::activeModalWidget());
                 if (!exchange)
                     return;
                 QTreeWidgetItem* tianjin = Node(exchange->TreeView2, {kGb, QStringLiteral("中国"), QStringLiteral("天津"),
                                                                       QStringLiteral("天津")});
                 exchange->TreeView2->setCurrentItem(tianjin);
                 QTest::mouseClick(exchange->Button3, Qt::LeftButton); // <<
                 QTest::mouseClick(exchange->Button2, Qt::LeftButton); // 关闭
             });
             QTest::mouseClick(form.Button4, Qt::LeftButton);
         },
         [this] { return Rows(QStringLiteral("City = '天津'")) == 1; }},
        {"导入",
         [this, &file](TLIB_WeatherDataForm& form) {
             Dialogs().SelectAnswers = {0}; // 覆盖已有系统气象资料
             // The guide is modal as well, so its steps are queued before the click that opens it.
             // The file answer is set inside, just before the button that asks for it.
             QTimer::singleShot(0, [this, &file] {
                 auto* guide = qobject_cast<TGuideMaterials*>(QApplication::activeModalWidget());
                 if (!guide)
                     return;
                 Dialogs().FileAnswers = {file};
                 QTest::mouseClick(guide->BMPButton2, Qt::LeftButton);
                 QTest::mouseClick(guide->FlatButton2, Qt::LeftButton);
             });
             QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
         },
         [this, &latitude] { return Value(latitude.arg(kGb, QStringLiteral("北京"))).toDouble() == 41; }},
        {"批量导入8760数据",
         [this](TLIB_WeatherDataForm& form) {
             Dialogs().FileAnswers = {m_temp.filePath(QStringLiteral("folder"))};
             Dialogs().MessageBoxAnswers = {6}; // 替换
             form.Button6Click(); // its button is hidden
         },
         [this] { return Hourly(kGb, QStringLiteral("上海徐家汇")).first == m_year; }},
    };
    // The three ways to give up a dialog: its button, the Escape key and closing the window. They
    // must all end alike.
    const std::function<void(TLIB_WeatherDataForm&)> closings[] = {
        [](TLIB_WeatherDataForm& form) { QTest::mouseClick(form.FlatButton3, Qt::LeftButton); },
        [](TLIB_WeatherDataForm& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](TLIB_WeatherDataForm& form) { form.close(); }};
    // Three commands with three closings make nine runs on the same table.
    for (const auto& command : commands)
        for (int closing = 0; closing < 3; ++closing) {
            SCOPED_TRACE(QStringLiteral("%1, closing %2").arg(QString::fromUtf8(command.command)).arg(closing).toStdString());
            // What a command did is meant to stay, so it has to be taken out by hand before the
            // next run. The altitude of 延庆 needs no reset, because each run ends by checking that
            // it is back at 31.5.
            Exec("delete from WeatherData where City = '天津'");
            Exec("update WeatherData set Latitude = 39.8 where Lib_name = ? and City = '北京'", {kGb});
            Exec("update WeatherData set RIZARIR_WeatherData = ? where City = '上海徐家汇'", {m_old});
            Dialogs().MessageBoxes.clear();
            Exec("update WeatherData set Altitude = 31.5 where Lib_name = ? and City = '北京'", {kGb});
            auto form = std::make_unique<TLIB_WeatherDataForm>(m_sysParam.MaterialParamTable);
            form->open();
            QTreeWidget* tree = form->TreeView1;
            ClickTreeRow(tree, Node(tree, GbBeijing(QStringLiteral("北京"))));
            // Two edits are made before the command, a city added and an altitude typed. They
            // share the undo with the command's own writes, and the test wants them separated
            // again at the end.
            Dialogs().InputListAnswers = {{kGb, QStringLiteral("中国"), QStringLiteral("河北"), QStringLiteral("石家庄")}};
            QTest::mouseClick(form->Button1, Qt::LeftButton); // 添加
            TControlEdit* altitude = form->ValueEdit("Altitude");
            QTest::mouseClick(altitude, Qt::LeftButton);
            altitude->selectAll();
            QTest::keyClicks(altitude, QStringLiteral("77"));
            ClickTreeRow(tree, Node(tree, GbBeijing(QStringLiteral("延庆"))));
            // Without these two assertions the final checks would also pass if the edits had never
            // reached the table.
            ASSERT_EQ(Rows(QStringLiteral("City = '石家庄'")), 1) << "stored while the form is open";
            ASSERT_EQ(Value(beijingAltitude, {kGb}).toDouble(), 77) << "stored while the form is open";
            command.run(*form);
            // Collected for the failure text alone, so that a command that did nothing shows what
            // it told the user.
            QStringList told;
            for (const auto& box : Dialogs().MessageBoxes)
                told << box.message;
            EXPECT_TRUE(command.done()) << told.join('\n').toStdString();
            // The items are looked up afresh, since a command such as the exchange may have
            // rebuilt the tree.
            form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("延庆"))));
            form->ValueEdit("Altitude")->setText(QStringLiteral("500"));
            form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("北京"))));
            // This edit comes after the command and is again proven to be stored, so its
            // disappearance after closing is the work of the undo.
            ASSERT_EQ(Value("select Altitude from WeatherData where City = '延庆'").toDouble(), 500);
            closings[closing](*form);
            EXPECT_FALSE(form->isVisible());
            EXPECT_TRUE(command.done());
            EXPECT_EQ(Value("select Altitude from WeatherData where City = '延庆'").toDouble(), 31.5)
                << "the city edited afterwards is given up";
            EXPECT_EQ(Rows(QStringLiteral("City = '石家庄'")), 0) << "the city added before is given up";
            EXPECT_EQ(Value(beijingAltitude, {kGb}).toDouble(), 31.5) << "the city edited before is given up";
        }
}

// "..." takes an EnergyPlus weather file as the ".qsw" year it converts to; one of a place more than
// 1° from the city on show only after the question naming both.
TEST_F(WeatherLibraryForms, AnEpwFileFillsTheCityAsItsHourlyYear)
{
    auto form = Editor();
    QTreeWidget* tree = form->TreeView1;
    QTreeWidgetItem* beijingNode = Node(tree, GbBeijing(QStringLiteral("北京")));
    tree->expandAll();
    tree->scrollToItem(beijingNode);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(beijingNode).center());
    ASSERT_EQ(tree->currentItem(), beijingNode);
    // The fixture's rows have no longitude, and the distance to the station needs one. The value
    // is typed and not yet stored, and the question quotes it, so the comparison works on what the
    // boxes show.
    form->Edit_Longitude->setText(QStringLiteral("116.47"));
    CEpwWeatherFile beijing;
    // Read() returns its error text, so an empty string means success. The file is converted here
    // a second time, to know what the form must store.
    ASSERT_EQ(beijing.Read(CEpwFixture(CEpwFixture::Beijing).Text()), QString());
    Dialogs().FileAnswers = {WriteFile(QStringLiteral("Guangzhou.epw"), CEpwFixture(CEpwFixture::Guangzhou).Text()),
                             WriteFile(QStringLiteral("Beijing.epw"), CEpwFixture(CEpwFixture::Beijing).Text())};
    // A single 7 for the distant station declines it; the second file must get by without an
    // answer.
    Dialogs().MessageBoxAnswers = {7};
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("与所选城市北京（北纬39.80°，东经116.47°）")))
        << Dialogs().MessageBoxes[0].message.toStdString();
    EXPECT_EQ(form->Edit_RIZARIR_WeatherName->text(), QStringLiteral("a.qsw"));
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(Dialogs().MessageBoxes.size(), 1) << "a station 0.0° away needs no question";
    EXPECT_EQ(form->Edit_RIZARIR_WeatherName->text(), QStringLiteral("Beijing.epw"));
    // The size is that of the converted text, not of the file chosen, though the name shown keeps
    // its ".epw".
    EXPECT_EQ(form->Label50->text(), QStringLiteral("大小:%1字节").arg(beijing.QswText.size()));
    QTest::mouseClick(form->FlatButton2, Qt::LeftButton); // 确定
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")), std::make_pair(beijing.QswText, QStringLiteral("Beijing.epw")));
}

TEST_F(WeatherLibraryForms, AFolderFillsTheCitiesItsFileNamesNameAndTheCityOnShowTakesItsFile)
{
    const QByteArray shanghai = m_year + "\r\n"; // a blank line after the year: whole, and told apart
    // A file is matched by the parts after the first "_": area, then city up to the first dot, so
    // "x_上海_上海徐家汇.d.qsw" still finds 上海徐家汇. The third file has one "_" and so names no area and
    // city.
    WriteFile(QStringLiteral("folder/any_北京_北京.qsw"), m_year);
    WriteFile(QStringLiteral("folder/x_上海_上海徐家汇.d.qsw"), shanghai);
    WriteFile(QStringLiteral("folder/北京_延庆.qsw"), m_year);
    // 上海徐家汇 is left without a year, so filling it replaces nothing and the question has 北京 alone
    // to list.
    Exec("update WeatherData set RIZARIR_WeatherData = '', RIZARIR_WeatherName = '' where City = "
         "'上海徐家汇'");

    auto form = Editor();
    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("北京"))));
    form->ValueEdit("Altitude")->setText(QStringLiteral("77"));

    Dialogs().FileAnswers = {QString()};
    form->Button6Click();
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")).first, m_old) << "a cancelled choice imports nothing";

    // Beijing's year is replaced only after "替换" to the question naming it, its file and the
    // file that would replace it; the keeping answer, which Enter takes, fills the city without one.
    const QString question = QStringLiteral(
        "以下城市已有8760h逐时气象数据，导入将替换它们：\n北京 北京（GB50736-2012）：“a.qsw”（12字节） → "
        "“any_北京_北京.qsw”\n\n替换：取文件夹中的数据；保留：这些城市保留原有的数据，其余城市照常导入。");
    Dialogs().FileAnswers = {m_temp.filePath(QStringLiteral("folder"))};
    // The answer 7 keeps the year of 北京. The same import must still fill 上海徐家汇, which the question
    // promises.
    Dialogs().MessageBoxAnswers = {7};
    form->Button6Click();
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("批量导入8760数据"));
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, question);
    EXPECT_EQ(Dialogs().MessageBoxes[0].defaultButton, 2);
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")).first, m_old);
    EXPECT_EQ(Hourly(kGb, QStringLiteral("上海徐家汇")).first, shanghai);

    Dialogs().FileAnswers = {m_temp.filePath(QStringLiteral("folder"))};
    // No answer is queued this time, and the test dialogs confirm, so 北京 is replaced. 上海徐家汇 by now
    // holds the very bytes its file brings and is missing from the question.
    form->Button6Click();
    // One dialog for the cancelled choice and one for each of the two imports.
    ASSERT_EQ(Dialogs().FileDialogs.size(), 3);
    EXPECT_TRUE(Dialogs().FileDialogs[1].folder);
    EXPECT_TRUE(Dialogs().FileDialogs[1].proposed.isEmpty());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 2) << "a year the file brings again is no question";
    EXPECT_EQ(Dialogs().MessageBoxes[1].message, question);
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")), std::make_pair(m_year, QStringLiteral("any_北京_北京.qsw")));
    EXPECT_EQ(Hourly(kOwn, QStringLiteral("北京")).first, m_old) << "only the first row of the city";
    EXPECT_EQ(Hourly(kGb, QStringLiteral("上海徐家汇")),
              std::make_pair(shanghai, QStringLiteral("x_上海_上海徐家汇.d.qsw")));
    EXPECT_EQ(Hourly(kGb, QStringLiteral("延庆")).first, m_old) << "a name with one \"_\" is passed over";

    // The city on show kept what was typed and shows what its file brought, which leaving it keeps.
    EXPECT_EQ(Value("select Altitude from WeatherData where Lib_name = ? and City = '北京'", {kGb}).toDouble(), 77);
    EXPECT_EQ(form->Label50->text(), QStringLiteral("大小:%1字节").arg(m_year.size()));
    EXPECT_EQ(form->Edit_RIZARIR_WeatherName->text(), QStringLiteral("any_北京_北京.qsw"));
    // Leaving the city stores what the form holds. Had the form kept the old year in memory after
    // the import, this step would put the 12 bytes back.
    form->TreeView1->setCurrentItem(Node(form->TreeView1, GbBeijing(QStringLiteral("延庆"))));
    EXPECT_EQ(Hourly(kGb, QStringLiteral("北京")).first, m_year);
    EXPECT_TRUE(form->Button6->isHidden());
}
} // namespace

TEST_F(WeatherLibraryForms, BothExchangeTreesShowLongNamesWholeAndAsATip)
{
    const QString city = QStringLiteral("黑龙江省大兴安岭地区漠河市北极村气象观测站");
    Insert(kGb, QStringLiteral("北京"), city, 53.5);
    TExchange_WeatherDataForm exchange(m_sysParam.MaterialParamTable);
    ASSERT_TRUE(exchange.OpenReleaseData());
    // The left tree is read after the long city was inserted, so that it has an item for it.
    exchange.RefreshSystemTree();
    exchange.show();
    QApplication::processEvents();
    // Left our long city, right the release's widest caption, both opened down to it.
    QTreeWidgetItem* ours = Node(exchange.TreeView1, GbBeijing(city));
    ASSERT_NE(ours, nullptr);
    QTreeWidgetItem* widest = nullptr;
    // The search goes by the number of characters, which needs no font and is good enough to find
    // a long caption.
    for (QTreeWidgetItemIterator it(exchange.TreeView2); *it; ++it)
        if (!widest || (*it)->text(0).size() > widest->text(0).size())
            widest = *it;
    ASSERT_NE(widest, nullptr);
    for (QTreeWidgetItem* item : {ours, widest}) {
        SCOPED_TRACE(item->text(0).toStdString());
        QTreeWidget* tree = item->treeWidget();
        // An item under a closed branch has an empty rectangle, so its ancestors are opened first
        // and the layout is given a turn of the event loop before measuring.
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        QApplication::processEvents();
        // The row must be at least as wide as its text in the tree's font; a narrower one would
        // cut the name off.
        EXPECT_GE(tree->visualItemRect(item).width(), QFontMetrics(tree->font()).horizontalAdvance(item->text(0)));
        EXPECT_EQ(TipOf(*tree, item), item->text(0));
    }
}

namespace {
// The editor on the shipped weather library, every station as the build made it.
class ShippedWeatherLibrary : public ModelFixture
{
protected:
    ShippedWeatherLibrary() { EnsureTestApplication(); }
    // Every row of the library, each column as its stored type and bytes (a real with all 17
    // digits), by ID.
    QMap<int, QByteArray> Rows()
    {
        CDbQuery query(m_sysParam.ADOConnection2);
        OpenQueryGuarded(query, CSQLStatement("select * from WeatherData order by ID"));
        QMap<int, QByteArray> rows;
        for (query.First(); !query.Eof(); query.Next()) {
            QByteArray row;
            for (int i = 0; i < query.FieldCount(); ++i) {
                const QVariant value = query.Field(i);
                // Each column becomes "name=type:value|", so a number that turned into text, or
                // NULL that turned into 0, shows as a difference. The name in front makes a failed
                // comparison readable and lets a test exchange one value in the text.
                row += query.FieldNames()[i].toUtf8() + '=' + value.typeName() + ':';
                if (value.isNull())
                    row += "NULL";
                else if (value.typeId() == QMetaType::Double)
                    row += QByteArray::number(value.toDouble(), 'g', 17);
                else
                    row += value.toByteArray();
                row += '|';
            }
            rows.insert(query.AsInt(QStringLiteral("ID")), row);
        }
        return rows;
    }
    static void Click(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    static QList<QTreeWidgetItem*> CityItems(QTreeWidget* tree)
    {
        QList<QTreeWidgetItem*> cities;
        // Cities lie four levels below the root, after library, country and area. The iterator
        // walks the tree from top to bottom, so the list follows the order shown.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (WeatherLocationLevel(*it) == 4)
                cities << *it;
        return cities;
    }
    static QTreeWidgetItem* City(QTreeWidget* tree, const QString& area, const QString& name)
    {
        for (QTreeWidgetItem* item : CityItems(tree))
            if (item->text(0) == name && item->parent()->text(0) == area)
                return item;
        return nullptr;
    }
    // Replaces the box's text as a hand does: click, select all, type, Tab.
    static void Type(TControlEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        // Tab moves the focus on, so the box finishes its editing as it would for a user before
        // anything else is clicked.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // Whether the box shows its whole text in its width.
    static bool ShownWhole(const QLineEdit* box)
    {
        // The style is asked for the inner rectangle of the frame, so the result fits the style in
        // use. With contents 60 px wide and no text margins, a text of up to 56 px counts as
        // whole.
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->rect();
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        const QMargins margins = box->textMargins();
        // A line edit keeps 2 px on either side of its text.
        return box->fontMetrics().horizontalAdvance(box->text()) <=
               contents.width() - margins.left() - margins.right() - 4;
    }
};
} // namespace

// The shipped library exchanged whole with the release data it was shipped with: of its cities only
// those that differ (two here) are asked about, a value the release leaves empty meeting the same
// in the library; one answer may go for the rest.
TEST_F(ShippedWeatherLibrary, TheWholeReleaseAsksOnlyAboutTheCitiesThatDiffer)
{
    CDbQuery query(m_sysParam.ADOConnection2);
    OpenQueryGuarded(query, CSQLStatement("select ID from WeatherData order by ID limit 2"));
    // The comma expression moves to the next row before reading. This works because a braced list
    // is evaluated from left to right, so the first element is read before the query moves on.
    const QVariantList changed{query.Field(0), (query.Next(), query.Field(0))};
    const auto altitudes = [this, &changed] {
        CDbQuery read(m_sysParam.ADOConnection2);
        OpenQueryGuarded(read, CSQLStatement("select Altitude from WeatherData where ID in (?, ?) order by ID", changed));
        QStringList values;
        for (read.First(); !read.Eof(); read.Next())
            values << QString::number(read.Field(0).toDouble());
        return values;
    };
    const QStringList shipped = altitudes();
    ASSERT_EQ(shipped.size(), 2);
    const struct
    {
        // The answers from 3 up are the same three choices for the remaining cities as well, 3
        // overwriting and 5 keeping. Two cities differ, so {2, 2} is asked twice, while {3} and
        // {5} settle both with one question.
        QList<int> answers; // 0..2 for the city, 3..5 for the rest too
        int asked;
        bool replaced;
    } cases[] = {{{2, 2}, 2, false}, {{3}, 1, true}, {{5}, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.first());
        // Set again for each case, since an overwriting case puts the shipped altitudes back and
        // would leave nothing to ask about.
        ExecQueryGuarded(query, CSQLStatement("update WeatherData set Altitude = 1234 where ID in (?, ?)", changed));
        const int rows = Rows().size();
        TExchange_WeatherDataForm exchange(m_sysParam.MaterialParamTable);
        ASSERT_TRUE(exchange.OpenReleaseData());
        exchange.TreeView2->setCurrentItem(exchange.TreeView2->topLevelItem(0));
        Dialogs().Selects.clear();
        Dialogs().SelectAnswers = c.answers;
        QTest::mouseClick(exchange.Button3, Qt::LeftButton); // <<
        EXPECT_EQ(Dialogs().Selects.size(), c.asked);
        const QStringList changedAltitudes{QStringLiteral("1234"), QStringLiteral("1234")};
        // The release holds the altitudes the library was shipped with, so a replaced city shows
        // the values read before the first change.
        EXPECT_EQ(altitudes(), c.replaced ? shipped : changedAltitudes);
        EXPECT_EQ(Rows().size(), rows);
    }
}

// Latitude and longitude are shown to 0.01° and many stations have more digits (北京 lies at
// 116.4667°), other values are stored as quotients or with the last bits of a double: every box
// shows a rounded value whole in its width, and looking at every city and closing with 取消 leaves
// every row as it was, byte for byte.
TEST_F(ShippedWeatherLibrary, LookingAtEveryCityShowsEveryValueWholeAndCancellingChangesNoRow)
{
    const QMap<int, QByteArray> before = Rows();
    ASSERT_GT(before.size(), 200);
    TLIB_WeatherDataForm form(m_sysParam.MaterialParamTable);
    form.show();
    QTreeWidget* tree = form.TreeView1;
    tree->expandAll();
    const QList<QTreeWidgetItem*> cities = CityItems(tree);
    // Every row has its item in the tree, so the loop below does look at the whole library.
    ASSERT_EQ(cities.size(), before.size());
    const struct
    {
        const char* area;
        const char* city;
        const char* column;
        const char* shown;
    } rounded[] = {
        {"北京", "北京", "SummerTemperatueRange", "7.5"},    // 7.499999999999997
        {"新疆", "乌恰", "SummerTemperatueRange", "8.6538"}, // 8.653846153846153
        {"北京", "北京", "Longitude", "116.47"},            // 116.4667
        {"北京", "北京", "Altitude", "31.3"},
    };
    const QList<TControlEdit*> boxes = form.findChildren<TControlEdit*>();
    for (QTreeWidgetItem* city : cities) {
        // Moving on leaves the previous city and runs its save. With no text changed that save
        // must write nothing, although a box may show 7.5 for a stored 7.499999999999997.
        Click(tree, city);
        ASSERT_EQ(tree->currentItem(), city) << city->text(0).toStdString();
        for (const TControlEdit* box : boxes)
            EXPECT_TRUE(ShownWhole(box)) << city->text(0).toStdString() << ' ' << box->objectName().toStdString()
                                         << " \"" << box->text().toStdString() << '"';
        for (const auto& r : rounded)
            if (city->text(0) == QString::fromUtf8(r.city) && city->parent()->text(0) == QString::fromUtf8(r.area)) {
                EXPECT_EQ(form.ValueEdit(QLatin1String(r.column))->text(), QString::fromUtf8(r.shown)) << r.city;
            }
    }
    // 取消 concerns the last city alone; the others were left before and are covered by the
    // comparison of rows.
    QTest::mouseClick(form.FlatButton3, Qt::LeftButton); // 取消
    EXPECT_EQ(form.result(), mrCancel);

    const QMap<int, QByteArray> after = Rows();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString()) << "row " << it.key();
    EXPECT_EQ(after.size(), before.size());
}

// A value typed in is stored; the others of the city keep the exact values they were read with.
TEST_F(ShippedWeatherLibrary, AnEditStoresTheTypedValueAndKeepsEveryOtherAsRead)
{
    const QString beijing =
        QStringLiteral("select %1 from WeatherData where Lib_name = 'GB50736-2012' and City = '北京'");
    const auto value = [this, &beijing](const char* column) {
        CDbQuery query(m_sysParam.ADOConnection2);
        OpenQueryGuarded(query, CSQLStatement(beijing.arg(QLatin1String(column))));
        return query.Field(0);
    };
    const QVariant longitude = value("Longitude");
    // The stored longitude has more digits than its box, which shows "116.47". That gap is what
    // makes the later comparison meaningful.
    ASSERT_EQ(longitude.toDouble(), 116.4667);
    const QVariant ground = value("GroundTemperature_7");

    TLIB_WeatherDataForm form(m_sysParam.MaterialParamTable);
    form.show();
    QTreeWidget* tree = form.TreeView1;
    tree->expandAll();
    QTreeWidgetItem* city = City(tree, QStringLiteral("北京"), QStringLiteral("北京"));
    ASSERT_NE(city, nullptr);
    Click(tree, city);
    ASSERT_EQ(form.Edit_Longitude->text(), QStringLiteral("116.47"));
    TControlEdit* altitude = form.ValueEdit(QStringLiteral("Altitude"));
    Type(altitude, QStringLiteral("32.5"));
    ASSERT_EQ(altitude->text(), QStringLiteral("32.5"));
    QTest::mouseClick(form.FlatButton2, Qt::LeftButton); // 确定

    EXPECT_EQ(value("Altitude").toDouble(), 32.5);
    // Had the form stored the texts of its boxes, this would now be 116.47.
    EXPECT_EQ(value("Longitude"), longitude);
    EXPECT_EQ(value("GroundTemperature_7"), ground);
}

// 取消 and Escape discard the edits of the city on show: its row stays byte for byte as stored. What
// leaving an earlier city wrote stays written, and 确定 writes the city on show.
TEST_F(ShippedWeatherLibrary, CancelDiscardsTheEditsOfTheCityOnShowAndOkWritesThem)
{
    const auto altitude = [this](const char* city) {
        CDbQuery query(m_sysParam.ADOConnection2);
        OpenQueryGuarded(query, CSQLStatement("select Altitude from WeatherData where City = ?",
                                              {QString::fromUtf8(city)}));
        return query.Field(0).toDouble();
    };
    CDbQuery id(m_sysParam.ADOConnection2);
    OpenQueryGuarded(id, CSQLStatement("select ID from WeatherData where Lib_name = 'GB50736-2012' and City = '北京'"));
    const int beijing = id.Field(0).toInt();
    // Closed so that this query does not stay open while the forms write to the table.
    id.Close();
    const QByteArray stored = Rows().value(beijing);
    // Built with the 17 digits that Rows() uses, where 31.3 reads 31.300000000000001. The
    // assertion below makes sure the text is found, since a replace without a match would change
    // nothing and say nothing.
    const QByteArray storedAltitude = "Altitude=double:" + QByteArray::number(31.3, 'g', 17) + '|';
    ASSERT_TRUE(stored.contains(storedAltitude));

    const struct
    {
        const char* closing;
        std::function<void(TLIB_WeatherDataForm&)> close;
        bool ok;
        // A different number for each case, so the check cannot be met by what the case before
        // stored.
        const char* tianjin; // typed for 天津 before 北京 was shown
    } cases[] = {
        {"取消", [](TLIB_WeatherDataForm& form) { QTest::mouseClick(form.FlatButton3, Qt::LeftButton); }, false,
         "3.5"},
        {"Escape",
         [](TLIB_WeatherDataForm& form) {
             // The key is sent to the box being edited, as when the user is still typing; the box
             // must let it through to the form.
             QTest::keyClick(form.ValueEdit(QStringLiteral("WinterWindSpeed")), Qt::Key_Escape);
         },
         false, "4.5"},
        {"确定", [](TLIB_WeatherDataForm& form) { QTest::mouseClick(form.FlatButton2, Qt::LeftButton); }, true,
         "5.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closing);
        TLIB_WeatherDataForm form(m_sysParam.MaterialParamTable);
        form.show();
        QTreeWidget* tree = form.TreeView1;
        tree->expandAll();
        Click(tree, City(tree, QStringLiteral("天津"), QStringLiteral("天津")));
        Type(form.ValueEdit(QStringLiteral("Altitude")), QString::fromLatin1(c.tianjin));
        // Leaving 天津 stores its altitude at once. This test does not install the undo, so that
        // value stays even when 取消 closes the form.
        Click(tree, City(tree, QStringLiteral("北京"), QStringLiteral("北京")));
        ASSERT_EQ(form.ValueEdit(QStringLiteral("Altitude"))->text(), QStringLiteral("31.3"));
        Type(form.ValueEdit(QStringLiteral("Altitude")), QStringLiteral("50"));
        Type(form.ValueEdit(QStringLiteral("WinterWindSpeed")), QStringLiteral("2.25"));
        c.close(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result() == mrOk, c.ok);

        EXPECT_EQ(altitude("天津"), QString::fromLatin1(c.tianjin).toDouble()) << "written when 天津 was left";
        const QByteArray row = Rows().value(beijing);
        if (c.ok) {
            EXPECT_EQ(altitude("北京"), 50);
            // The expected row is the stored one with two values exchanged in its text. 50 and
            // 2.25 are exact as doubles, so 17 digits print them as short as they were typed.
            QByteArray expected = stored;
            expected.replace(storedAltitude, "Altitude=double:50|");
            const int wind = expected.indexOf("WinterWindSpeed=");
            expected.replace(wind, expected.indexOf('|', wind) - wind, "WinterWindSpeed=double:2.25");
            EXPECT_EQ(row.toStdString(), expected.toStdString()) << "every other value as read";
        } else {
            EXPECT_EQ(row.toStdString(), stored.toStdString());
        }
    }
}

// A city's values that no place has, alone or against one another (a design day that does not peak
// at the dry bulb), are named when the city is left or 确定 is pressed: the city stays shown with
// what was typed and its row stays as stored. Each was stored before.
TEST_F(ShippedWeatherLibrary, ValuesNoPlaceHasAreNamedAndTheCityStaysShown)
{
    const QMap<int, QByteArray> before = Rows();
    TLIB_WeatherDataForm form(m_sysParam.MaterialParamTable);
    form.show();
    QTreeWidget* tree = form.TreeView1;
    tree->expandAll();
    QTreeWidgetItem* beijing = City(tree, QStringLiteral("北京"), QStringLiteral("北京"));
    QTreeWidgetItem* tianjin = City(tree, QStringLiteral("天津"), QStringLiteral("天津"));
    ASSERT_TRUE(beijing && tianjin);
    Click(tree, beijing);
    // Beijing's design day peaks at 33.5 ℃ over a mean of 29.6 ℃: a range of 7.5 K.
    const struct
    {
        const char* column;
        const char* typed;
        const char* named;
    } cases[] = {
        {"SummerTemperatueRange", "20",
         "夏季计算日较差的值“20”无效，与夏季空调室外干球温度33.5℃和日平均温度29.6℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为7.5K"},
        {"SummerAirConditioningDailyAverageDesignDrybulbTemperature", "33.5",
         "夏季计算日较差的值“7.5”无效，与夏季空调室外干球温度33.5℃和日平均温度33.5℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为0K"},
        {"SummerAirConditioningDesignDrybulbTemperature", "60",
         "夏季计算日较差的值“7.5”无效，与夏季空调室外干球温度60℃和日平均温度29.6℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为58.5K"},
        {"SummerTemperatueRange", "30", "“夏季计算日较差”的值“30”无效，应在0到25之间"},
    };
    const QString expected = QStringLiteral("%1，请改正后再保存。");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        TControlEdit* box = form.ValueEdit(QLatin1String(c.column));
        // Kept to put the box right at the end of the case, so that the next one has a single
        // wrong value.
        const QString shown = box->text();
        Type(box, QString::fromLatin1(c.typed));
        // The same check has to stop both ways of storing, the click on another city and 确定. The
        // wrong text is still in the box for the second attempt.
        for (const bool ok : {false, true}) {
            Dialogs().MessageBoxes.clear();
            if (ok)
                QTest::mouseClick(form.FlatButton2, Qt::LeftButton); // 确定
            else
                Click(tree, tianjin);
            ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
            EXPECT_EQ(Dialogs().MessageBoxes[0].message, expected.arg(QString::fromUtf8(c.named)));
            EXPECT_TRUE(form.isVisible());
            // The tree has to return to 北京 after the click on 天津; otherwise the boxes would show
            // one city and the selection another.
            EXPECT_EQ(tree->currentItem(), beijing);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        }
        Type(box, shown);
    }
    EXPECT_EQ(Rows(), before);
    // Mended, the city is left without a word.
    Dialogs().MessageBoxes.clear();
    Click(tree, tianjin);
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_EQ(tree->currentItem(), tianjin);
    QTest::mouseClick(form.FlatButton2, Qt::LeftButton); // 确定
    EXPECT_FALSE(form.isVisible());
}

// A city a command writes over ends as the command gives it, even where the editor had already
// written the same value there and nobody confirmed it: 交换数据 replacing 北京 with the release's
// row after its altitude was typed as the release holds it, and 批量导入8760数据 filling 北京 with
// the year "..." had chosen for it from a copy of the same file. The editor's 取消 gives up the
// typed edits; the release's altitude and the folder's year stay, as told.
TEST_F(WeatherLibraryForms, ACityACommandWritesOverHoldsItsValuesThoughTheEditorTypedThemBefore)
{
    CCancelUndo::Install();
    // An exchange form is built for a moment just to learn the path of the release file, and is
    // gone before the editor opens.
    const QString release = [] {
        TExchange_WeatherDataForm exchange(CDbQuery(TDM_SysParam::Current().ADOConnection2));
        return exchange.ReleaseFile();
    }();
    const QString releaseAltitude = OnDisk(release, QStringLiteral("select Altitude from WeatherData where City = '北京'"));
    const QString altitude = QStringLiteral("select Altitude from WeatherData where Lib_name = ? and City = '北京'");
    const QString folder = QFileInfo(WriteFile(QStringLiteral("folder/any_北京_北京.qsw"), m_year)).path();
    // The bytes equal those in the folder and only the name differs, so the name tells whether the
    // editor or the folder import wrote last.
    const QString sameYear = WriteFile(QStringLiteral("北京 2024.qsw"), m_year);
    // Each case types first the very value its command will write. The command then finds nothing
    // different in the row, and the risk is that the undo of the typed edit takes the command's
    // result with it.
    const struct
    {
        const char* command;
        std::function<void(TLIB_WeatherDataForm&)> typeFirst;
        std::function<bool()> typed;
        std::function<void(TLIB_WeatherDataForm&)> run;
        std::function<bool()> done;
    } commands[] = {
        {"交换数据",
         [&](TLIB_WeatherDataForm& form) {
             TControlEdit* box = form.ValueEdit("Altitude");
             QTest::mouseClick(box, Qt::LeftButton);
             box->selectAll();
             QTest::keyClicks(box, releaseAltitude);
         },
         [&] { return Value(altitude, {kGb}).toString() == releaseAltitude; },
         [this](TLIB_WeatherDataForm& form) {
             Dialogs().SelectAnswers = {0}; // 覆盖已有系统气象资料
             QTimer::singleShot(0, [] {
                 auto* exchange = qobject_cast<TExchange_WeatherDataForm*>(QApplication::activeModalWidget());
                 if (!exchange)
                     return;
                 exchange->TreeView2->setCurrentItem(Node(exchange->TreeView2, GbBeijing(QStringLiteral("北京"))));
                 QTest::mouseClick(exchange->Button3, Qt::LeftButton); // <<
                 QTest::mouseClick(exchange->Button2, Qt::LeftButton); // 关闭
             });
             QTest::mouseClick(form.Button4, Qt::LeftButton);
         },
         [&] { return Value(altitude, {kGb}).toString() == releaseAltitude; }},
        {"批量导入8760数据",
         [&](TLIB_WeatherDataForm& form) {
             Dialogs().FileAnswers = {sameYear};
             form.Button3->click(); // "..."
         },
         [this] { return Hourly(kGb, QStringLiteral("北京")) == std::make_pair(m_year, QStringLiteral("北京 2024.qsw")); },
         [&](TLIB_WeatherDataForm& form) {
             Dialogs().FileAnswers = {folder};
             form.Button6Click(); // its button is hidden
         },
         [this] { return Hourly(kGb, QStringLiteral("北京")) == std::make_pair(m_year, QStringLiteral("any_北京_北京.qsw")); }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.command);
        // The altitude starts at 50 and the year at the 12 bytes, so an undo that reaches too far
        // would bring back values that both checks reject.
        Exec("update WeatherData set Altitude = 50, RIZARIR_WeatherData = ?, RIZARIR_WeatherName = 'a.qsw' "
             "where Lib_name = ? and City = '北京'",
             {m_old, kGb});
        auto form = std::make_unique<TLIB_WeatherDataForm>(m_sysParam.MaterialParamTable);
        form->open();
        QTreeWidget* tree = form->TreeView1;
        ClickTreeRow(tree, Node(tree, GbBeijing(QStringLiteral("北京"))));
        command.typeFirst(*form);
        // Leaving the city stores the typed value, so it is in the table before the command runs,
        // as the next line makes sure.
        ClickTreeRow(tree, Node(tree, GbBeijing(QStringLiteral("延庆"))));
        ASSERT_TRUE(command.typed()) << "stored while the form is open";
        Dialogs().MessageBoxes.clear();
        command.run(*form);
        QTest::mouseClick(form->FlatButton3, Qt::LeftButton); // 取消
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(command.done()) << "what the command wrote stands";
    }
}

// A second copy of the program adds a city while this editor is open: the editor's tree shows it
// at the next look (its window active again), in its library and area; the city on show stays.
TEST_F(WeatherLibraryForms, ACityAnotherCopyAddedShowsAtTheNextLook)
{
    auto form = Editor();
    QTreeWidgetItem* beijing = Node(form->TreeView1, GbBeijing(QStringLiteral("北京")));
    form->TreeView1->setCurrentItem(beijing);
    // The form has to be active once and then lose the focus to another window; only then is its
    // later activation a change that it can react to.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    {
        // The row is added through a separate connection, closed at the end of the block, so the
        // editor gets no word of it except by reading the table again.
        CDbConnection second(QStringLiteral("second copy"));
        second.Open(m_sysParam.ADOConnection2.FileName());
        CDbQuery query(second);
        query.SetSQL(CSQLStatement("insert into WeatherData (Lib_name, Country, Area, City) values (?, '中国', '北京', '密云')",
                                   {kGb}));
        query.ExecSQL();
    }
    // Still absent: the tree is brought up to date when the window becomes active, not while it
    // lies in the background.
    ASSERT_EQ(Node(form->TreeView1, GbBeijing(QStringLiteral("密云"))), nullptr);
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(Children(beijing->parent()),
              QStringList({QStringLiteral("北京"), QStringLiteral("延庆"), QStringLiteral("密云")}));
    // The same item is still current, and its parent was used just above, so the new city was
    // added to the existing branch and the branch was not rebuilt.
    EXPECT_EQ(form->TreeView1->currentItem(), beijing);
}
