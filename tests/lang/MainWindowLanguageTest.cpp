#include "cad/forms/TCADModelingForm.h"
#include "cad/forms/TCADPointSetForm.h"
#include "cad/forms/TDrectionSet.h"
#include "cad/forms/TLayersForm.h"
#include "cad/model/CCADInfo.h"
#include "lang/CMultiLanguage.h"
#include "lang/forms/CLgForm.h"
#include "lang/forms/CLgFormAttacher.h"
#include "model/CActionState.h"
#include "platform/core/CIniFile.h"
#include "project/CSystemGlobalData.h"
#include "pages/TRoomForm.h"
#include "tests/app/MainWindowFixture.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TSysOutputPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
// Every text of the main window a user reads without opening a project: "where: text".
QStringList ShownTexts(QWidget& window)
{
    QStringList texts;
    const QWidget* pages = window.findChild<QWidget*>("ScrollBox1");
    const auto add = [&texts](const QObject* object, const QString& what, const QString& text) {
        if (!text.isEmpty())
            texts << QStringLiteral("%1 %2: %3").arg(object->objectName(), what, text);
    };
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        add(action, "text", action->text());
        add(action, "icon text", action->iconText());
        add(action, "tip", action->toolTip());
        add(action, "status", action->statusTip());
    }
    for (const QMenu* menu : window.findChildren<QMenu*>())
        add(menu, "title", menu->title());
    for (const QToolBar* bar : window.findChildren<QToolBar*>())
        add(bar, "title", bar->windowTitle());
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // The page in the parameter area keeps its own texts.
        if (pages->isAncestorOf(widget))
            continue;
        add(widget, "tool tip", widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            add(label, "label", label->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            add(group, "group", group->title());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button, "button", button->text());
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs, "tab", tabs->tabText(i));
    }
    return texts;
}

// The texts of a dialog and of the widgets it holds that contain a Chinese character.
QStringList ChineseTexts(const QWidget& dialog)
{
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    QStringList texts;
    const auto add = [&](const QObject* object, const QString& text) {
        if (text.contains(han))
            texts << QStringLiteral("%1 %2: %3").arg(dialog.objectName(), object->objectName(), text);
    };
    add(&dialog, dialog.windowTitle());
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        // A dialog the window owns is translated when it is shown, and is checked on its own.
        if (widget->window() != &dialog)
            continue;
        add(widget, widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            add(label, label->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            add(group, group->title());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button, button->text());
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            add(edit, edit->text());
        if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                add(combo, combo->itemText(i));
        if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs, tabs->tabText(i));
    }
    return texts;
}

// The texts of one list that the other lacks, for a readable failure.
std::string Differences(const QStringList& shown, const QStringList& expected)
{
    QStringList lines;
    for (const QString& text : shown)
        if (!expected.contains(text))
            lines << "shown: " + text;
    for (const QString& text : expected)
        if (!shown.contains(text))
            lines << "expected: " + text;
    return lines.join('\n').toStdString();
}

class MainWindowLanguage : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        CLgFormAttacher::Install();
    }
    void Show()
    {
        ShowWindow();
        QApplication::processEvents();
    }
    void Choose(const char* language)
    {
        m_window->Action_LanguageExecute(QString::fromLatin1(language));
        QApplication::processEvents();
    }
    QString StoredDefault() const
    {
        return CIniFile(m_folder.File("lg/config.ini")).ReadString("setting", "default");
    }
};
} // namespace

TEST_F(MainWindowLanguage, EnglishTranslatesMenusToolBarsAndTheMessagePanelAndChineseComesBack)
{
    Show();
    ASSERT_NE(CLgForm::Find(m_window.get()), nullptr);
    const QStringList chinese = ShownTexts(*m_window);
    EXPECT_EQ(StoredDefault(), "cn");

    Choose("en");
    EXPECT_EQ(StoredDefault(), "en");
    // Names, numbers and the coordinate labels need no translation; everything else does.
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    QStringList untranslated = ShownTexts(*m_window).filter(han);
    // A plug-in's menu entries carry the name the plug-in gives itself (the example's is Chinese).
    untranslated.removeIf([](const QString& text) { return text.contains(QStringLiteral("房间面积表")); });
    // The language menu names each language in that language.
    untranslated.removeIf([](const QString& text) { return text.endsWith(QStringLiteral(": 中文")); });
    EXPECT_TRUE(untranslated.isEmpty()) << qPrintable(untranslated.join('\n'));
    EXPECT_EQ(m_window->Action("Action_OpenProject")->text(), "&Open Project...");
    EXPECT_EQ(m_window->Action("Action_OpenProject")->iconText(), "Open Project");
    EXPECT_EQ(m_window->MessagePanel()->TabSet1->tabText(SysOutputWarning), "Warnings[none]");
    // The check is of the least thermal resistance, not of a U-value.
    EXPECT_EQ(m_window->MessagePanel()->TabSet1->tabText(4), "Thermal Resistance Check[none]");
    EXPECT_TRUE(m_window->findChild<QToolBar*>("ActionToolBar2")->actions().at(0)->text() == "Copy");
    EXPECT_TRUE(CSysOutputManage::Instance().Lines(SysOutputWarning).isEmpty());

    Choose("cn");
    EXPECT_EQ(StoredDefault(), "cn");
    EXPECT_EQ(Differences(ShownTexts(*m_window), chinese), "");
}

// English captions are longer: on the widths of common screens every button of the top tool bars
// stays on its bar and in sight, none behind the bar's "»", and shows its text, in English as in
// Chinese.
TEST_F(MainWindowLanguage, EveryToolBarButtonStaysInSightInEnglish)
{
    Show();
    for (const QSize& size : {QSize(1366, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        m_window->resize(size);
        for (const char* language : {"en", "cn"}) {
            SCOPED_TRACE(language);
            Choose(language);
            for (const char* name : {"ActionToolBar4", "ActionToolBar1"}) {
                const auto* bar = m_window->findChild<QToolBar*>(name);
                ASSERT_NE(bar, nullptr);
                QStringList unseen;
                for (QAction* action : bar->actions()) {
                    if (action->isSeparator() || !action->isVisible())
                        continue;
                    const auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                    ASSERT_NE(button, nullptr) << action->iconText().toStdString();
                    if (!button->isVisible() || !bar->rect().contains(button->geometry()))
                        unseen << action->iconText() + QStringLiteral(" off the bar");
                    else if (button->toolButtonStyle() == Qt::ToolButtonIconOnly)
                        unseen << action->iconText() + QStringLiteral(" without its text");
                }
                EXPECT_TRUE(unseen.isEmpty()) << name << ": " << unseen.join(", ").toStdString();
            }
        }
    }
}

TEST_F(MainWindowLanguage, TheLanguageMenuListsTheLanguagesWithTheCurrentOneTicked)
{
    Show();
    auto* menu = m_window->findChild<QMenu*>("LanguageMenu");
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList entries;
    for (const QAction* entry : menu->actions())
        entries << entry->text() + (entry->isChecked() ? "*" : "");
    EXPECT_EQ(entries, (QStringList{QStringLiteral("中文*"), "English"}));
    menu->actions().at(1)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(GetMultiLanguage().CurrentLanguage(), "en");
    EXPECT_EQ(m_window->Action("Action_Exit")->text(), "E&xit");
}

TEST_F(MainWindowLanguage, TheProgramStartsInTheStoredLanguage)
{
    ASSERT_TRUE(CIniFile(m_folder.File("lg/config.ini")).WriteString("setting", "default", "en"));
    GetMultiLanguage().ReadLanguageConfig(m_folder.File("lg"));
    Show();
    EXPECT_EQ(m_window->Action("Action_NewProject")->text(), "&New Project");
    EXPECT_EQ(m_window->MessagePanel()->TabSet1->tabText(SysOutputError), "Errors[none]");
}

TEST_F(MainWindowLanguage, ADamagedLanguageFileLeavesTheOwnTextsAndSaysSo)
{
    Show();
    const QStringList chinese = ShownTexts(*m_window);
    QFile file(m_folder.File("lg/en.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<root><trans><group name=\"form_Voro_Main\">");
    file.close();
    Choose("en");
    const QStringList warnings = CSysOutputManage::Instance().Lines(SysOutputWarning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.at(0).startsWith(QStringLiteral("语言文件"))) << qPrintable(warnings.at(0));
    CSysOutputManage::Instance().ClearOutput(SysOutputWarning);
    EXPECT_EQ(Differences(ShownTexts(*m_window), chinese), "");
}

TEST_F(MainWindowLanguage, TextsMadeForAnOpenProjectAreTranslatedToo)
{
    Show();
    Choose("en");
    OpenSmallProject();
    QApplication::processEvents();
    QStringList buttons;
    for (const QAction* button : m_window->ElementToolBar()->actions())
        buttons << button->text();
    EXPECT_TRUE(buttons.contains("Room")) << qPrintable(buttons.join(','));
    EXPECT_TRUE(buttons.filter(QRegularExpression(QStringLiteral("\\p{Han}"))).isEmpty()) << qPrintable(buttons.join(','));
    EXPECT_EQ(m_window->findChild<QMenuBar*>()->actions().at(6)->text(), "Project &Libraries");
    // The title, the status bar's panels (a city keeps its name) and its tool button.
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    EXPECT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("DID-IVOV V4.0 Project file: ")))
        << m_window->windowTitle().toStdString();
    // The project's path is the user's.
    EXPECT_FALSE(m_window->windowTitle().section(QLatin1Char('/'), 0, 0).contains(han)) << m_window->windowTitle().toStdString();
    EXPECT_TRUE(m_window->StatusText(2).startsWith(QStringLiteral("Design type: "))) << m_window->StatusText(2).toStdString();
    EXPECT_FALSE(m_window->StatusText(2).contains(han)) << m_window->StatusText(2).toStdString();
    EXPECT_TRUE(m_window->StatusText(3).startsWith(QStringLiteral("City: "))) << m_window->StatusText(3).toStdString();
    EXPECT_TRUE(m_window->StatusText(4).startsWith(QStringLiteral("Designer: "))) << m_window->StatusText(4).toStdString();
    const auto* tool = m_window->findChild<TBMPButton*>(QStringLiteral("ToolButtonStatus"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Caption(), QStringLiteral("Tools"));
    EXPECT_GE(tool->width(), QFontMetrics(tool->GetFont()).horizontalAdvance(QStringLiteral("Tools"))) << "the caption whole";

    // Back in Chinese, the texts made for the project are Chinese again.
    Choose("cn");
    EXPECT_TRUE(m_window->windowTitle().contains(QStringLiteral("工程文件:"))) << m_window->windowTitle().toStdString();
    EXPECT_TRUE(m_window->StatusText(2).startsWith(QStringLiteral("设计类型:")));
    EXPECT_EQ(tool->Caption(), QStringLiteral("工具"));
}

// The English element bar beside the page is wider: the room page of the heating calculation still
// fits its column at 1366 x 768, no scroll bar across it, the industry group with its gradient whole.
TEST_F(MainWindowLanguage, TheHeatingRoomPageFitsItsColumnInEnglish)
{
    Show();
    m_window->resize(1366, 768);
    Choose("en");
    OpenSmallProject();
    m_window->Action(CActionState::DesignTypeActionName(6))->trigger();
    Select(Item(3, QStringLiteral("房间1")));
    auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    auto* scroll = m_window->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    ASSERT_NE(scroll, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible() && scroll->horizontalScrollBar()->maximum() > 0);
    const QRect industry(page->GroupBox_Industry->mapTo(scroll->viewport(), QPoint(0, 0)), page->GroupBox_Industry->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(industry));
}

TEST_F(MainWindowLanguage, BackFromEnglishTheElementBarSpeaksChineseAgain)
{
    // Caption, tip and status text of each button of the bar.
    const auto bar = [this] {
        QStringList texts;
        for (const QAction* button : m_window->ElementToolBar()->actions())
            texts << button->text() + '|' + button->toolTip() + '|' + button->statusTip();
        return texts;
    };
    Show();
    OpenSmallProject();
    QApplication::processEvents();
    const QStringList chinese = bar();
    ASSERT_TRUE(chinese.filter(QStringLiteral("房间|")).size() == 1) << qPrintable(chinese.join('\n'));
    Choose("en");
    EXPECT_TRUE(bar().filter(QRegularExpression(QStringLiteral("\\p{Han}"))).isEmpty()) << qPrintable(bar().join('\n'));
    Choose("cn");
    EXPECT_EQ(Differences(bar(), chinese), "");

    // A bar made while English (under another design type), then Chinese again.
    const int designType = CSystemGlobalData::Current().DesignType;
    Choose("en");
    m_window->Action(CActionState::DesignTypeActionName(designType == 6 ? 3 : 6))->trigger();
    QApplication::processEvents();
    Choose("cn");
    EXPECT_TRUE(bar().filter(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))).isEmpty()) << qPrintable(bar().join('\n'));
    m_window->Action(CActionState::DesignTypeActionName(designType))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Differences(bar(), chinese), "");
}

TEST_F(MainWindowLanguage, TheModellingWindowAndItsDialogsSpeakEnglish)
{
    Show();
    Choose("en");
    CCADInfo model;
    TCADModelingForm window(nullptr, &model);
    TCADPointSetForm points;
    TDrectionSet settings;
    TLayersForm layers(&window, nullptr);
    QStringList chinese;
    for (QWidget* dialog : std::initializer_list<QWidget*>{&window, &points, &settings, &layers}) {
        dialog->show();
        QApplication::processEvents();
        chinese << ChineseTexts(*dialog);
    }
    EXPECT_TRUE(chinese.isEmpty()) << qPrintable(chinese.join('\n'));
    EXPECT_EQ(window.windowTitle(), "Modelling");
    // The storey page's captions are longer in English: they still show whole, left of their boxes.
    for (QLabel* caption : {window.Label4, window.Label2}) {
        EXPECT_GE(caption->x(), 0) << qPrintable(caption->text());
        EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()))
            << qPrintable(caption->text());
        EXPECT_LE(caption->geometry().right(), window.Edit3->x()) << qPrintable(caption->text());
    }
    const auto* storeyPage = window.findChild<QScrollArea*>(QStringLiteral("ScrollBox2"));
    EXPECT_LE(window.BtnDeleteF->geometry().right(), storeyPage->viewport()->width()) << "no sideways scrolling";
    EXPECT_EQ(points.GroupBox1->title(), "Point A");
}
