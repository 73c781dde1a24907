#include "platform/ui/TToolDialogs.h"
#include "platform/ui/TApplication.h"
#include "tests/app/TestApplication.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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

// A choice whose title is its question: the dialog is as wide as the title needs, and the line
// chosen with the mouse is answered.
TEST(TToolDialogs, AChoiceIsWideEnoughForItsTitle)
{
    EnsureTestApplication();
    TToolDialogs dialogs;
    const QString title = QStringLiteral("发现有同名但参数不同的房间用途，请选择操作模式");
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
    const int answer = dialogs.Select(title, {QStringLiteral("覆盖已有房间用途"), QStringLiteral("自动更名后添加进去"),
                                              QStringLiteral("不覆盖，使用已有的房间用途")});
    EXPECT_EQ(answer, 2);
    EXPECT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth + 100);
}

// Qt's own file dialog, as the program shows it: column titles and the type of a folder in Chinese.
TEST(TToolDialogs, QtsFileDialogSpeaksChinese)
{
    EnsureTestApplication();
    ASSERT_TRUE(TApplication::LoadQtTranslations());
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFileDialog dialog(nullptr, QStringLiteral("打开"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QEventLoop loop;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    dialog.show();
    if (model->rowCount(model->index(dir.path())) == 0)
        loop.exec();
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
