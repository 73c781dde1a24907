// What the program writes over outside the project, reached as a hand reaches it with the program's
// own dialogs: an export onto a file that is there, a year of the weather library deleted, a record
// imported into the system library under a name it holds. Each asks first, naming what would go,
// and the answer Enter, Escape and the close box give keeps it.
#include "tests/app/MainWindowFixture.h"

#include "climate/forms/TProject_WeatherParamInput.h"
#include "library/CMatInOut.h"
#include "library/LibrarySchema.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TLIB_WeatherDataForm.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbQuery.h"
#include "report/forms/TOutputParamSet.h"
#include "tests/app/CModalDeadline.h"
#include "tests/app/CNextModal.h"
#include "tests/app/MainWindowUser.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "widgets/TBMPButton.h"
#include "widgets/TRadioGroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

namespace {

// The file's folder opened in the file dialog and its name typed, then the dialog's button once it
// takes the name (not Return, which the completion list beside the box takes).
void TypeIntoFileDialog(QFileDialog& dialog, const QString& path)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(name && buttons);
    QPushButton* accept = buttons->button(
        dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    ASSERT_NE(accept, nullptr);
    const QString folder = QFileInfo(path).path();
    dialog.setDirectory(folder);
    // The folder's files listed, as a hand sees them before typing.
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([files, folder] { return files->rowCount(files->index(folder)) > 0; }, 5000));
    // What the box proposes typed over.
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QFileInfo(path).fileName());
    ASSERT_TRUE(QTest::qWaitFor([accept] { return accept->isEnabled(); }, 5000));
    QTest::mouseClick(accept, Qt::LeftButton);
}

// The questions met, each with its text and the button Enter presses.
struct SAsked
{
    QStringList Texts;
    QStringList Defaults;
    void Keep(QMessageBox& box, int key = Qt::Key_Return)
    {
        Texts << box.text();
        Defaults << (box.defaultButton() ? box.defaultButton()->text() : QString());
        if (key == Qt::Key_unknown)
            box.close(); // the close box
        else
            QTest::keyClick(&box, static_cast<Qt::Key>(key));
    }
};

class OverwriteQuestionsRoad : public MainWindowFixture
{
protected:
    OverwriteQuestionsRoad() { RealDialogs = true; }

    // The name typed into the save dialog; Enter at the question that follows, which shows the
    // dialog again, where Escape ends the choice.
    static void ChooseThenKeep(CModalSteps& steps, const QString& typed, SAsked& asked)
    {
        steps.On<QFileDialog>([typed](QFileDialog& dialog) { TypeIntoFileDialog(dialog, typed); });
        steps.On<QMessageBox>([&asked](QMessageBox& box) { asked.Keep(box); });
        steps.On<QFileDialog>([](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    }

    static void Put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Held(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(OverwriteQuestionsRoad, EveryExportOntoAFileThereAsksNamingItAndEnterKeepsIt)
{
    OpenSmallProject();
    MainWindowUser user(*m_window);
    const auto path = [this](const QString& name) { return m_dir.filePath(name); };
    const QString year = path(QStringLiteral("beijing.qsw"));
    Put(year, CSyntheticWeatherYear().FileText());
    const struct
    {
        const char* road;
        QString typed;
        QString file; // there before, and kept
        QString keeping;
        std::function<void(CModalSteps&, const QString&, SAsked&)> steps;
        QString command;
    } roads[] = {
        {"材料数据导出", path(QStringLiteral("uses")),
         path(QStringLiteral("uses") + LibFileExt(LibIndexRoomUse)), QStringLiteral("否"),
         [](CModalSteps& steps, const QString& typed, SAsked& asked) {
             steps.On<TLIB_RoomOccupationForm>([](TLIB_RoomOccupationForm& form) {
                 ClickLater(form.ToolBar1->widgetForAction(form.Action_export));
             });
             steps.On<TExportMaterials>([](TExportMaterials& dialog) { ClickLater(dialog.FlatButton2); });
             ChooseThenKeep(steps, typed, asked);
             steps.On<TLIB_RoomOccupationForm>([](TLIB_RoomOccupationForm& form) { form.reject(); });
         },
         QStringLiteral("Action_RoomUsage")},
        {"8760h逐时气象数据 导出", path(QStringLiteral("year")), path(QStringLiteral("year.qsw")),
         QStringLiteral("否"),
         [year](CModalSteps& steps, const QString& typed, SAsked& asked) {
             steps.On<TProject_WeatherParamInput>(
                 [](TProject_WeatherParamInput& form) { ClickLater(form.Button4); });
             steps.On<QFileDialog>([year](QFileDialog& dialog) { TypeIntoFileDialog(dialog, year); });
             steps.On<TProject_WeatherParamInput>(
                 [](TProject_WeatherParamInput& form) { ClickLater(form.BMPButton3); });
             ChooseThenKeep(steps, typed, asked);
             steps.On<TProject_WeatherParamInput>([](TProject_WeatherParamInput& form) { form.reject(); });
         },
         QStringLiteral("Action_WeatherParamInput")},
        {"输出选项和输出 数据文件", path(QStringLiteral("book")), path(QStringLiteral("book.pdf")),
         QStringLiteral("否"),
         [](CModalSteps& steps, const QString& typed, SAsked& asked) {
             steps.On<TOutputParamSet>([](TOutputParamSet& dialog) {
                 QRadioButton* dataFile = dialog.RadioGroup1->Button(1);
                 QTest::mouseClick(dataFile, Qt::LeftButton, {}, QPoint(6, dataFile->height() / 2));
                 ClickLater(dialog.Button2);
             });
             ChooseThenKeep(steps, typed, asked);
             steps.On<TOutputParamSet>([](TOutputParamSet& dialog) { dialog.reject(); });
         },
         QStringLiteral("Action_OutputAndSet")},
        // Its own question names the project there; the dialog asks nothing before it.
        {"另存为", path(QStringLiteral("Other")), path(QStringLiteral("Other.VLZ")), QStringLiteral("取消"),
         [](CModalSteps& steps, const QString& typed, SAsked& asked) {
             steps.On<QFileDialog>([typed](QFileDialog& dialog) { TypeIntoFileDialog(dialog, typed); });
             steps.On<QMessageBox>([&asked](QMessageBox& box) { asked.Keep(box); });
         },
         QStringLiteral("Action_SaveAs")},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        Put(road.file, "old");
        CModalDeadline deadline(20000);
        SAsked asked;
        CModalSteps steps;
        road.steps(steps, road.typed, asked);
        ASSERT_TRUE(user.Run(road.command));
        EXPECT_EQ(steps.Pending(), 0);
        ASSERT_EQ(asked.Texts.size(), 1) << asked.Texts.join(QStringLiteral("\n---\n")).toStdString();
        // Named by its path, or by its folder and its name.
        const QFileInfo file(road.file);
        EXPECT_TRUE(asked.Texts[0].contains(QDir::toNativeSeparators(road.file)) ||
                    (asked.Texts[0].contains(QDir::toNativeSeparators(file.path())) &&
                     asked.Texts[0].contains(file.fileName())))
            << asked.Texts[0].toStdString();
        EXPECT_EQ(asked.Defaults, QStringList{road.keeping});
        EXPECT_EQ(Held(road.file), QByteArray("old"));
    }
}

// 删除 of the weather library editor took a city's year away unasked, and leaving the city wrote
// the loss: the question names the city and the year's file, and Escape, the close box and Enter
// keep the year, also in the library once the city is left.
TEST_F(OverwriteQuestionsRoad, AYearOfTheWeatherLibraryGoesOnlyAfterTheQuestionNamingIt)
{
    ShowWindow();
    const QByteArray year = CSyntheticWeatherYear().FileText();
    const auto stored = [] {
        CDbQuery query(TDM_SysParam::Current().ADOConnection2);
        OpenQueryGuarded(
            query, CSQLStatement("select RIZARIR_WeatherData from WeatherData where ID = (select min(ID) "
                                 "from WeatherData where City = '塘沽')"));
        return query.Eof() ? QByteArray() : query.Field(0).toByteArray();
    };
    {
        CDbQuery query(TDM_SysParam::Current().ADOConnection2);
        ExecQueryGuarded(
            query, CSQLStatement("update WeatherData set RIZARIR_WeatherData = ?, RIZARIR_WeatherName = "
                                 "'塘沽.qsw' where City = '塘沽'",
                                 {year}));
    }
    ASSERT_EQ(stored(), year);
    CModalDeadline deadline(20000);
    SAsked asked;
    QStringList sizes;
    CModalSteps steps;
    steps.On<TLIB_WeatherDataForm>([&](TLIB_WeatherDataForm& form) {
        QTreeWidget* tree = form.TreeView1;
        tree->expandAll();
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QStringLiteral("塘沽"), Qt::MatchExactly | Qt::MatchRecursive);
        const QList<QTreeWidgetItem*> other =
            tree->findItems(QStringLiteral("北京"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        ASSERT_FALSE(other.isEmpty());
        const auto click = [tree](QTreeWidgetItem* item) {
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        };
        click(found.first());
        // Escape, the close box and Enter each keep the year.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(form.FlatButton1, Qt::LeftButton);
            sizes << form.Label50->text();
        }
        // Another city and back: the library holds the year still.
        click(other.last());
        click(found.first());
        sizes << form.Label50->text();
        QTest::mouseClick(form.FlatButton3, Qt::LeftButton); // 取消
    });
    // Answered from a timer of their own while the form's step waits for each.
    CModalSteps questions;
    questions.On<QMessageBox>([&asked](QMessageBox& box) { asked.Keep(box, Qt::Key_Escape); });
    questions.On<QMessageBox>([&asked](QMessageBox& box) { asked.Keep(box, Qt::Key_unknown); });
    questions.On<QMessageBox>([&asked](QMessageBox& box) { asked.Keep(box); });
    MainWindowUser user(*m_window);
    ASSERT_TRUE(user.ChooseMenuItem(m_window->Action(QStringLiteral("Action_Weather"))));
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(questions.Pending(), 0);
    const QString question =
        QStringLiteral("确实要删除城市“塘沽”的8760h逐时气象数据“塘沽.qsw”（%1字节）吗？").arg(year.size());
    EXPECT_EQ(asked.Texts, QStringList(3, question));
    EXPECT_EQ(asked.Defaults, QStringList(3, QStringLiteral("取消")));
    EXPECT_EQ(sizes, QStringList(4, QStringLiteral("大小:%1字节").arg(year.size())));
    EXPECT_EQ(stored(), year);
}

// 导入到系统库 wrote the file's record over the system's record of its name, told only how many it
// imported: the record that would change is asked about by name, "使用原系统房间用途" chosen
// first, and Enter keeps the system's record; the notice counts what was kept.
TEST_F(OverwriteQuestionsRoad, AnImportedRecordOfANameTheSystemHoldsIsKeptByEnter)
{
    ShowWindow();
    const CDbConnection& system = TDM_SysParam::Current().ADOConnection2;
    CDbQuery uses(system);
    OpenQueryGuarded(uses, CSQLStatement("select * from RoomOccupation order by ID limit 2"));
    ASSERT_EQ(uses.RecordCount(), 2);
    const QString name = uses.AsString(QStringLiteral("Name"));
    const QString file = m_dir.filePath(QStringLiteral("uses") + LibFileExt(LibIndexRoomUse));
    {
        CMatInOut out;
        out.Init(QStringLiteral("系统数据"), LibIndexRoomUse, 2);
        QString error;
        ASSERT_EQ(out.WriteFile(file, uses, QByteArray(2, 1), QStringLiteral("RoomOccupation"), error), 2)
            << error.toStdString();
    }
    const auto summer = [&system, &name] {
        CDbQuery query(system);
        OpenQueryGuarded(
            query, CSQLStatement("select SummerACTemperature from RoomOccupation where Name = ?", {name}));
        return query.Field(0).toDouble();
    };
    // The system's record changed after the file was written: the file's would write it back.
    {
        CDbQuery query(system);
        ExecQueryGuarded(
            query,
            CSQLStatement("update RoomOccupation set SummerACTemperature = 25.5 where Name = ?", {name}));
    }

    CModalDeadline deadline(20000);
    QString chooser;
    QStringList options;
    QString chosen;
    SAsked notices;
    std::unique_ptr<CNextModal> choice;
    CModalSteps steps;
    steps.On<TLIB_RoomOccupationForm>([](TLIB_RoomOccupationForm& form) {
        ClickLater(form.ToolBar1->widgetForAction(form.Action_import));
    });
    steps.On<TGuideMaterials>([](TGuideMaterials& dialog) { ClickLater(dialog.BMPButton2); });
    steps.On<QFileDialog>([&file](QFileDialog& dialog) { TypeIntoFileDialog(dialog, file); });
    steps.On<TGuideMaterials>([&](TGuideMaterials& dialog) {
        // The choice per record shows over the import dialog.
        choice = std::make_unique<CNextModal>([&](QWidget& shown) {
            chooser = shown.windowTitle();
            auto* list = shown.findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            for (int row = 0; row < list->count(); ++row)
                options << list->item(row)->text();
            chosen = list->currentItem() ? list->currentItem()->text() : QString();
            QTest::keyClick(list, Qt::Key_Return);
        });
        ClickLater(dialog.FlatButton2);
    });
    steps.On<QMessageBox>([&notices](QMessageBox& box) { notices.Keep(box); });
    steps.On<TLIB_RoomOccupationForm>([](TLIB_RoomOccupationForm& form) { form.reject(); });
    MainWindowUser user(*m_window);
    ASSERT_TRUE(user.Run(QStringLiteral("Action_RoomUsage")));
    EXPECT_EQ(steps.Pending(), 0);
    ASSERT_TRUE(choice && choice->Ran());
    EXPECT_EQ(chooser, QStringLiteral("系统中已经存在该房间用途：“%1”").arg(name));
    // A second record follows: each answer is offered for it too, none of those preselected.
    const QString rest = QStringLiteral("（其余同名的也照此处理）");
    EXPECT_EQ(options,
              QStringList({QStringLiteral("覆盖已有系统房间用途"), QStringLiteral("新增系统房间用途"),
                           QStringLiteral("使用原系统房间用途"), QStringLiteral("覆盖已有系统房间用途") + rest,
                           QStringLiteral("新增系统房间用途") + rest, QStringLiteral("使用原系统房间用途") + rest}));
    EXPECT_EQ(chosen, QStringLiteral("使用原系统房间用途"));
    EXPECT_EQ(summer(), 25.5);
    ASSERT_EQ(notices.Texts.size(), 1);
    EXPECT_TRUE(notices.Texts[0].startsWith(
        QStringLiteral("已导入0条记录到系统数据：新增0条，覆盖0条，保留原有2条。")))
        << notices.Texts[0].toStdString();
}

} // namespace
