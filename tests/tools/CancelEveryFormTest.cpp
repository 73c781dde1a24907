// Every dialog of the program with a 取消, reached as the screenshot list (tools/shots/) reaches it on
// the demonstration project: whatever a hand changes in it (typed into its boxes, its check boxes
// and lists changed), 取消, Esc and the close box leave the project, the system library, the
// settings and the files beside them as they were. A dialog class of the sources that the list
// does not reach fails, unless it is named below as one without a 取消.
#include "app/TVoro_Main.h"
#include "platform/ui/CCancelUndo.h"
#include "tests/tools/FormWalk.h"
#include "tools/shots/CFormShots.h"
#include "widgets/TBMPButton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDialog>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

namespace {
// Dialog classes the list does not reach, none of which has a 取消: the closing they offer is
// their only answer (关闭, 确定), or they are bases of classes it reaches.
const QSet<QString> kWithoutCancel{
    QStringLiteral("TAbout"),          QStringLiteral("TMsgListForm"),      QStringLiteral("TDispatchSysOutputInfo"),
    QStringLiteral("TLoadTypeChooseForm"), QStringLiteral("TReport"),       QStringLiteral("TTQORPreviewForm_5"),
    QStringLiteral("TViewLoadCurveSetup"),
};
// The library editors of one family close as TLIB_BaseForm does, which the list reaches through
// the outside-wall, window, glass-roof and ground editors.
const QSet<QString> kOfAReachedFamily{
    QStringLiteral("TLIB_BasementWallForm"), QStringLiteral("TLIB_BlindStoreyForm"),   QStringLiteral("TLIB_CeilingForm"),
    QStringLiteral("TLIB_FloorForm"),        QStringLiteral("TLIB_GapWallForm"),       QStringLiteral("TLIB_GlassCurtainWallForm"),
    QStringLiteral("TLIB_InsideDoorForm"),   QStringLiteral("TLIB_InsideWallForm"),    QStringLiteral("TLIB_InsideWindowForm"),
    QStringLiteral("TLIB_OutsideDoorForm"),  QStringLiteral("TLIB_ProjectionFloorForm"), QStringLiteral("TLIB_RoofForm"),
    QStringLiteral("TLIB_SkyWindowForm"),
};

// The program's dialog classes, read from the sources: every class deriving from QDialog, directly
// or through another of them.
QSet<QString> DialogClassesOfTheSources()
{
    std::map<QString, QString> bases;
    const QRegularExpression declaration(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))"));
    for (const char* folder : {"app", "bulk", "cad", "calc", "climate", "library", "pages", "report", "widgets", "project"}) {
        QDirIterator files(QStringLiteral(DIDIVOV_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = declaration.globalMatch(text); match.hasNext();) {
                const auto found = match.next();
                bases[found.captured(1)] = found.captured(2);
            }
        }
    }
    QSet<QString> dialogs;
    for (const auto& [name, base] : bases) {
        QString up = base;
        for (int depth = 0; depth < 10 && up != QStringLiteral("QDialog") && bases.count(up); ++depth)
            up = bases[up];
        if (up == QStringLiteral("QDialog"))
            dialogs << name;
    }
    return dialogs;
}

// What the dialogs could change: every row of every table of each open database, and the size and
// time of every other file of the program folder and the project's folder.
std::map<QString, QByteArray> Dump(const QStringList& folders)
{
    std::map<QString, QByteArray> dump;
    QSet<QString> databases;
    QStringList names = QSqlDatabase::connectionNames();
    names.sort();
    for (const QString& name : names) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen())
            continue;
        databases << QFileInfo(db.databaseName()).absoluteFilePath();
        QSqlQuery tables(db);
        tables.exec(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        QStringList tableNames;
        while (tables.next())
            tableNames << tables.value(0).toString();
        for (const QString& table : tableNames) {
            QSqlQuery rows(db);
            rows.setForwardOnly(true);
            rows.exec(QStringLiteral("select * from \"%1\"").arg(table));
            QCryptographicHash hash(QCryptographicHash::Sha1);
            while (rows.next()) {
                for (int column = 0; column < rows.record().count(); ++column)
                    hash.addData(rows.value(column).toString().toUtf8() + '\t');
                hash.addData("\n");
            }
            dump[name + QLatin1Char('/') + table] = hash.result();
        }
    }
    for (const QString& folder : folders) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            const QString path = file.absoluteFilePath();
            if (databases.contains(path) || databases.contains(path.section(QLatin1Char('-'), 0, -2)))
                continue;
            dump[path] = QStringLiteral("%1 %2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch()).toUtf8();
        }
    }
    return dump;
}

// The tables and files that differ between two dumps.
QStringList Differences(const std::map<QString, QByteArray>& before, const std::map<QString, QByteArray>& after)
{
    QStringList names;
    for (const auto& [name, value] : before)
        if (!after.count(name) || after.at(name) != value)
            names << name;
    for (const auto& [name, value] : after)
        if (!before.count(name))
            names << name;
    return names;
}

QString CaptionOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QString(button->text()).remove(QLatin1Char('&')).trimmed();
    if (const auto* button = qobject_cast<const TBMPButton*>(widget))
        return button->Caption().trimmed();
    return {};
}

QWidget* CancelButton(QDialog& dialog)
{
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && CaptionOf(widget) == QStringLiteral("取消"))
            return widget;
    return nullptr;
}

// A hand over every box of the dialog: a number typed over a box's text, each check box and radio
// button clicked, each list moved one line on.
void ChangeEverything(QDialog& dialog)
{
    QList<QPointer<QWidget>> widgets;
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        widgets << widget;
    for (const QPointer<QWidget>& widget : std::as_const(widgets)) {
        if (!widget || !dialog.isVisible() || !widget->isVisible() || !widget->isEnabled())
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(widget.data())) {
            if (edit->isReadOnly() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) ||
                qobject_cast<QComboBox*>(edit->parentWidget()))
                continue;
            QTest::mouseClick(edit, Qt::LeftButton);
            if (edit) {
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("7"));
            }
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget.data())) {
            QTest::keyClick(spin, Qt::Key_Up);
        } else if (qobject_cast<QCheckBox*>(widget.data()) || qobject_cast<QRadioButton*>(widget.data())) {
            auto* button = static_cast<QAbstractButton*>(widget.data());
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        } else if (auto* box = qobject_cast<QComboBox*>(widget.data())) {
            if (box->count() > 1) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Down);
            }
        }
    }
    QApplication::processEvents();
}

class CancelEveryForm : public FormShotFixture
{
};
} // namespace

TEST_F(CancelEveryForm, CancelEscapeAndTheCloseBoxLeaveEverythingAsItWas)
{
    PlaceMainWindow();
    m_dialogs->DefaultAnswer = 7; // a question on the way answers its second, keeping button
    const QStringList folders{m_folder.Path(), QFileInfo(m_projectPath).absolutePath()};
    // A dialog a change opens in its turn is closed as it shows, as a hand would cancel it.
    QPointer<QDialog> testing;
    QTimer others;
    QObject::connect(&others, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (top && top != testing.data())
            if (auto* other = qobject_cast<QDialog*>(top))
                other->reject();
    });
    others.start(30);

    const QSet<QString> sources = DialogClassesOfTheSources();
    ASSERT_GT(sources.size(), 30);
    QSet<QString> reached;
    QSet<QString> tried;
    QStringList faults;
    const FormShotList shots = AllFormShots();
    // DIDIVOV_SHOTS, a pattern of names, tries only the shots it matches.
    const QRegularExpression wanted(qEnvironmentVariable("DIDIVOV_SHOTS", QStringLiteral(".")));
    for (const SFormShot& shot : shots) {
        reached << shot.Name.section(QLatin1Char('-'), 0, 0);
        if (!wanted.match(shot.Name).hasMatch())
            continue;
        const std::function<QString(QDialog&)> closings[] = {
            [](QDialog& dialog) {
                // A 取消 out of sight (another mode's) is not the hand's way out; TBatchRoom's stops
                // its own work and keeps the window open, as its tip says.
                QWidget* cancel = CancelButton(dialog);
                if (cancel && !dialog.inherits("TBatchRoom"))
                    QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
                else
                    dialog.close();
                return QString();
            },
            [](QDialog& dialog) {
                for (int press = 0; press < 3 && dialog.isVisible(); ++press) {
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus && dialog.isAncestorOf(focus) ? focus : &dialog, Qt::Key_Escape);
                }
                // In the drawing window Esc ends the drawing command, never the window.
                if (dialog.isVisible() && dialog.inherits("TCADModelingForm"))
                    dialog.close();
                return QString();
            },
            [](QDialog& dialog) {
                dialog.close();
                return QString();
            }};
        const char* const ways[] = {"取消", "Esc", "the close box"};
        for (int way = 0; way < 3; ++way) {
            std::unique_ptr<QWidget> form = shot.Make(*m_window);
            auto* dialog = qobject_cast<QDialog*>(form.get());
            if (!dialog)
                break;
            for (const QMetaObject* meta = dialog->metaObject(); meta; meta = meta->superClass())
                reached << QString::fromLatin1(meta->className());
            // A class without Q_OBJECT goes by its Qt base's name: the shot names it instead.
            QString name = QString::fromLatin1(dialog->metaObject()->className());
            if (name.startsWith(QLatin1Char('Q')))
                name = shot.Name.section(QLatin1Char('-'), 0, 0);
            // A shot that showed its dialog already shows it again as the program does, modally.
            dialog->hide();
            dialog->setWindowModality(Qt::ApplicationModal);
            if (!CCancelUndo::Undoes(*dialog) || tried.contains(name + ways[way]))
                break;
            tried << name + ways[way];
            const auto before = Dump(folders);
            const int asked = m_dialogs->MessageBoxes.size();
            testing = dialog;
            dialog->open();
            Settle(dialog);
            ChangeEverything(*dialog);
            const QString how = QStringLiteral("%1 (%2) by %3").arg(shot.Name, name, QString::fromUtf8(ways[way]));
            if (!dialog->isVisible()) {
                faults << how + QStringLiteral(": closed while being changed");
                continue;
            }
            QString fault = closings[way](*dialog);
            QApplication::processEvents();
            if (dialog->isVisible() && m_dialogs->MessageBoxes.size() > asked) {
                // A question whose keeping answer stays (是否放弃这些修改？): given up this time.
                m_dialogs->DefaultAnswer = 6;
                fault = closings[way](*dialog);
                QApplication::processEvents();
                m_dialogs->DefaultAnswer = 7;
            }
            if (!fault.isEmpty() || dialog->isVisible()) {
                QStringList questions;
                for (int i = asked; i < m_dialogs->MessageBoxes.size(); ++i)
                    questions << m_dialogs->MessageBoxes[i].message;
                faults << how + QStringLiteral(": ") + (fault.isEmpty() ? QStringLiteral("still open") : fault) +
                              QStringLiteral(" (asked: %1)").arg(questions.join(QStringLiteral(" / ")));
            }
            dialog->reject();
            form.reset();
            QApplication::processEvents();
            const QStringList changed = Differences(before, Dump(folders));
            if (!changed.isEmpty())
                faults << how + QStringLiteral(": changed ") + changed.join(QStringLiteral(", "));
        }
    }
    testing = nullptr;
    QStringList unreached;
    for (const QString& name : sources)
        if (!reached.contains(name) && !kWithoutCancel.contains(name) && !kOfAReachedFamily.contains(name))
            unreached << name;
    unreached.sort();
    EXPECT_TRUE(unreached.isEmpty()) << "dialog classes the screenshot list does not reach: "
                                     << unreached.join(QStringLiteral(", ")).toStdString();
    EXPECT_GT(tried.size(), 30);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
