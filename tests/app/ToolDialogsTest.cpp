#include "platform/core/CTool.h"
#include "platform/ui/CDropDownListStyle.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TFileDialog.h"
#include "platform/ui/TToolDialogs.h"
#include "report/CCalculateAndOutput.h"
#include "tests/app/TestApplication.h"
#include "tests/climate/forms/CModalSteps.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Presses the button with the given text on the modal dialog that opens next.
void PressWhenShown(const QString& text)
{
    QTimer::singleShot(0, [text] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text() == text) {
                button->click();
                return;
            }
        FAIL() << "no button " << text.toStdString();
    });
}
// Shows Qt's own file dialog once it has read the folder; its model, null when it has none.
QFileSystemModel* ShowLoaded(QFileDialog& dialog, const QString& folder)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return nullptr;
    QEventLoop loop;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    dialog.show();
    if (model->rowCount(model->index(folder)) == 0)
        loop.exec();
    return model;
}
} // namespace

TEST(TToolDialogs, MessageBoxAnswersSixForTheFirstButtonOnly)
{
    EnsureTestApplication();
    TToolDialogs dialogs;
    PressWhenShown(QStringLiteral("确定"));
    EXPECT_EQ(dialogs.ShowInfor("工程已经存在", "是否覆盖?", 9, 2, "确定", "取消", 1), 6);
    PressWhenShown(QStringLiteral("取消"));
    EXPECT_NE(dialogs.ShowInfor("工程已经存在", "是否覆盖?", 9, 2, "确定", "取消", 1), 6);
}

// 是, 否 and 取消: Enter takes 是, only 否 answers 7, and Esc and the close box answer 2 (stay).
TEST(TToolDialogs, AQuestionWithCancelAnswersNoOnlyByItsButton)
{
    EnsureTestApplication();
    TToolDialogs dialogs;
    const std::function<void(QMessageBox&)> presses[] = {
        [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
        [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
        [](QMessageBox& box) { box.close(); },
        [](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                if (button->text() == QStringLiteral("否"))
                    QTest::mouseClick(button, Qt::LeftButton);
        }};
    const int answers[] = {6, 2, 2, 7};
    for (int i = 0; i < 4; ++i) {
        QTimer::singleShot(0, [&, i] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                presses[i](*box);
        });
        EXPECT_EQ(dialogs.ShowInfor("警告", "数据已经被修改，是否保存？", 3, 0, "是", "否", 1), answers[i]) << i;
    }
}

TEST(TToolDialogs, QuestionWithTheSecondButtonAsDefaultAnswersNoToEnter)
{
    EnsureTestApplication();
    TToolDialogs dialogs;
    const struct
    {
        int icon;
        int defaultButton;
        QMessageBox::Icon shownIcon;
        const char* shownDefault;
        bool enterAnswersYes;
    } cases[] = {
        {3, 2, QMessageBox::Question, "否", false},
        {3, 1, QMessageBox::Question, "是", true},
        {0, 1, QMessageBox::Warning, "是", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownDefault);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString defaultText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
        });
        const int answer = dialogs.ShowInfor("工程异常", "是否需要系统自动清理？", 9, c.icon, "是", "否", c.defaultButton);
        EXPECT_EQ(icon, c.shownIcon);
        EXPECT_EQ(defaultText, QString::fromUtf8(c.shownDefault));
        EXPECT_EQ(answer == 6, c.enterAnswersYes);
    }
}

// A question before loss as the user meets it: Enter, Space, Escape and the close box all keep,
// and the names of what goes are shown as typed, one a line, whatever marks they hold.
TEST(TToolDialogs, AQuestionBeforeLossKeepsOnEveryKeyAndShowsTheNamesAsTyped)
{
    EnsureTestApplication();
    CTool tool(std::make_unique<TToolDialogs>());
    const QString question =
        QStringLiteral("确实要删除回风系统“<b>回风</b>”吗？\n以下2个房间将不再属于任何回风系统：\n<i>房间1\n房间&lt;2&gt;");
    const struct
    {
        const char* what;
        std::function<void(QMessageBox&)> act;
    } ways[] = {
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        {"Space",
         [](QMessageBox& box) {
             ASSERT_NE(box.focusWidget(), nullptr);
             QTest::keyClick(box.focusWidget(), Qt::Key_Space);
         }},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"close box", [](QMessageBox& box) { box.close(); }},
        {"是",
         [](QMessageBox& box) {
             for (QAbstractButton* button : box.buttons())
                 if (button->text() == QStringLiteral("是"))
                     button->click();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        bool plain = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            plain = box->textFormat() == Qt::PlainText || !Qt::mightBeRichText(box->text());
            way.act(*box);
        });
        const int answer = tool.AskBeforeLoss(QStringLiteral("删除系统"), question, 3, QStringLiteral("是"),
                                              QStringLiteral("否"));
        EXPECT_TRUE(plain);
        EXPECT_EQ(answer == 6, std::strcmp(way.what, "是") == 0);
    }
}

TEST(TToolDialogs, CancelledInputKeepsTheValue)
{
    EnsureTestApplication();
    TToolDialogs dialogs;
    QString value = QStringLiteral("旧名称");
    PressWhenShown(QStringLiteral("取消"));
    EXPECT_EQ(dialogs.Input("请输入新名称", value, 2, "请输入..."), 2);
    EXPECT_EQ(value, QStringLiteral("旧名称"));
}

// A short message under a long title: the box is as wide as its title needs, so the window
// manager has no cause to cut the title down to "…".
TEST(TToolDialogs, AMessageBoxIsWideEnoughForItsTitle)
{
    EnsureTestApplication();
    TToolDialogs dialogs;
    const QString title = QStringLiteral("工程已经存在，是否覆盖原有工程文件");
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        QAbstractButton* ok = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->buttons().first();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    dialogs.ShowInfor(title, QStringLiteral("是"), 6, 2, QStringLiteral("确定"), QString(), 1);
    EXPECT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth + 100);
}

// A choice whose title is its question: the dialog is as wide as the title needs, it opens on the
// line preselected, which Return takes, and the line chosen with the mouse is answered.
TEST(TToolDialogs, AChoiceIsWideEnoughForItsTitle)
{
    EnsureTestApplication();
    TToolDialogs dialogs;
    const QString title = QStringLiteral("发现有同名但参数不同的房间用途，请选择操作模式");
    const QStringList options = {QStringLiteral("覆盖已有房间用途"), QStringLiteral("自动更名后添加进去"),
                                 QStringLiteral("不覆盖，使用已有的房间用途")};
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        width = dialog->width();
        titleWidth = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle());
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        QListWidgetItem* keep = list->item(2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(keep).center());
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("确定"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.Select(title, options, 0), 2);
    EXPECT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth + 100);

    int shownOn = -1;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        shownOn = list->currentRow();
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.Select(title, options, 2), 2);
    EXPECT_EQ(shownOn, 2);
}

// Qt's own file dialog, as the program shows it: column titles and the type of a folder in Chinese.
TEST(TToolDialogs, QtsFileDialogSpeaksChinese)
{
    EnsureTestApplication();
    ASSERT_TRUE(TApplication::LoadQtTranslations());
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFileDialog dialog(nullptr, QStringLiteral("打开"), dir.path());
    QFileSystemModel* model = ShowLoaded(dialog, dir.path());
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(dir.filePath(QStringLiteral("sub")));
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(model->data(folder.siblingAtColumn(2)).toString(), QStringLiteral("文件夹"));
    for (int column = 0; column < 4; ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        EXPECT_TRUE(std::any_of(title.begin(), title.end(), [](QChar c) { return c.unicode() >= 0x4e00; }))
            << title.toStdString();
    }
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
}

// The detail view of the program's file dialog shows a file's size, type and date whole, not
// "47…iB" or "2026/1… 15:20".
TEST(TToolDialogs, TheFileDialogsDetailColumnsShowTheirValuesWhole)
{
    // Dates as the program shows them (read once, as the application object is made).
    TApplication::UseChineseDates();
    EnsureTestApplication();
    ASSERT_TRUE(TApplication::LoadQtTranslations());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("负荷汇总.CSV")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 476.00 KiB, wider than the size Qt's own dialog leaves room for.
    file.write(QByteArray(487424, 'x'));
    file.close();
    // Qt's dialogs keep their columns' widths in the user's settings: a dialog closed with them
    // narrow, as an earlier session may leave them, opens so again.
    QStandardPaths::setTestModeEnabled(true);
    {
        QFileDialog narrowed(nullptr, QString(), dir.path());
        narrowed.setOption(QFileDialog::DontUseNativeDialog);
        narrowed.setViewMode(QFileDialog::Detail);
        auto* view = narrowed.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        for (int column = 1; column < 4; ++column)
            view->header()->resizeSection(column, 30);
    }
    TFileDialog dialog(nullptr, QStringLiteral("汇总输出"), dir.path(),
                       QStringLiteral("运行模式结果文件(*.CSV)"));
    QFileSystemModel* model = ShowLoaded(dialog, dir.path());
    ASSERT_NE(model, nullptr);
    auto* detailButton = dialog.findChild<QToolButton*>(QStringLiteral("detailModeButton"));
    ASSERT_NE(detailButton, nullptr);
    QTest::mouseClick(detailButton, Qt::LeftButton);
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->isVisible());
    QApplication::processEvents();
    const QModelIndex row = model->index(file.fileName());
    ASSERT_TRUE(row.isValid());
    for (int column = 1; column < 4; ++column) {
        const QString shown = model->data(row.siblingAtColumn(column)).toString();
        EXPECT_GE(details->header()->sectionSize(column),
                  static_cast<const QAbstractItemView*>(details)->sizeHintForColumn(column))
            << column << " " << shown.toStdString();
    }
}

// The export dialog's type list drops down under its box with its entries in their places, also
// when the last type is the one chosen: a click where "PDF文件" stood picks it again.
TEST(TToolDialogs, TheTypeListDropsDownWithItsEntriesInTheirPlaces)
{
    EnsureTestApplication();
    CDropDownListStyle::Install();
    QTemporaryDir dir;
    TFileDialog dialog(nullptr, QStringLiteral("导出到文件"), dir.path(),
                       CCalculateAndOutput::DataFileFilter());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList types = CCalculateAndOutput::DataFileFilter().split(QStringLiteral(";;"));
    dialog.selectNameFilter(types.last());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->currentText(), types.last());
    // Opened by its key: a click's release so soon after the press that opened it is ignored.
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* entries = list->view();
    ASSERT_TRUE(entries->isVisible());
    const auto top = [&](int row) {
        return entries->viewport()
            ->mapToGlobal(entries->visualRect(list->model()->index(row, 0)).topLeft())
            .y();
    };
    EXPECT_GE(top(0), list->mapToGlobal(QPoint(0, list->height())).y() - 2);
    for (int row = 1; row < list->count(); ++row)
        EXPECT_GT(top(row), top(row - 1));
    const QRect first = entries->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(list->currentText(), types.first());
}

// A name typed into the save dialog whose file is there, as a hand meets it: the question names the
// file the caller writes (the suffix it appends), Enter keeps it and shows the dialog again on the
// name, Escape there ends the choice; "是" hands the name back.
TEST(TToolDialogs, TheSaveDialogAsksBeforeAFileIsReplacedAndEnterKeepsIt)
{
    EnsureTestApplication();
    CTool tool(std::make_unique<TToolDialogs>());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("year.qsw"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    const auto typeName = [&dir](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(name && buttons);
        name->clear();
        QTest::keyClicks(name, dialog.directory().relativeFilePath(dir.filePath(QStringLiteral("year"))));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    };
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "是" : "Enter");
        QStringList questions;
        QString shownAgain;
        CModalSteps steps;
        steps.On<QFileDialog>(typeName);
        steps.On<QMessageBox>([&](QMessageBox& box) {
            questions << box.windowTitle() + QLatin1Char('|') + box.text() + QLatin1Char('|') +
                             (box.defaultButton() ? box.defaultButton()->text() : QString());
            if (!replace) {
                QTest::keyClick(&box, Qt::Key_Return);
                return;
            }
            for (QAbstractButton* button : box.buttons())
                if (button->text() == QStringLiteral("是"))
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        if (!replace)
            steps.On<QFileDialog>([&shownAgain](QFileDialog& dialog) {
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                shownAgain = name ? name->text() : QString();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
        QString fileName = dir.path() + QLatin1Char('/');
        const bool chosen = tool.GetSaveFileName(QStringLiteral("导出"),
                                                 QStringLiteral("8760h逐时气象文件(*.qsw)"), fileName);
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(questions,
                  QStringList{QStringLiteral("文件已存在|文件已经存在，是否覆盖?\n%1|否").arg(target)});
        EXPECT_EQ(chosen, replace);
        if (replace)
            EXPECT_EQ(fileName, dir.filePath(QStringLiteral("year")));
        else
            EXPECT_EQ(shownAgain, QStringLiteral("year"));
    }
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old")) << "the dialog only chooses";
}

// A question met in the middle of long work showed the wait cursor over its buttons: it is asked
// with the ordinary cursor, and the wait cursor is back once it is answered.
TEST(TToolDialogs, AQuestionUnderTheWaitCursorIsAskedWithTheArrow)
{
    EnsureTestApplication();
    TToolDialogs dialogs;
    dialogs.BeginWaitCursor();
    Qt::CursorShape asked = Qt::WaitCursor;
    QTimer::singleShot(0, [&asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = QApplication::overrideCursor()->shape();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    dialogs.ShowInfor(QStringLiteral("覆盖"), QStringLiteral("是否覆盖?"), 9, 3, QStringLiteral("是"), QStringLiteral("否"), 2);
    EXPECT_EQ(asked, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    dialogs.EndWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
