// Every dialog of the program with a 取消 in sight, reached as the screenshot list (tools/shots/)
// reaches it on the demonstration project, chosen by what the hand sees: whatever a hand changes in
// it (typed into its boxes, its check boxes and lists changed) after its commands that carry out
// what they say at once (保存, 应用, 应用于工程), 取消, Esc and the close box leave the project, the
// system library, the settings and the files beside them as those commands left them; 确定 leaves
// nothing held back from the files; shown and read, a dialog keeps no other program from writing. A
// dialog whose 取消 leaves it open (it puts back what is on show) is closed otherwise, and what was
// written in it stands. A dialog class of the sources that the list does not reach fails, unless it
// is named below as one without a 取消.
#include "app/TVoro_Main.h"
#include "platform/core/CDbTransactions.h"
#include "tests/support/ConnectionState.h"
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
#include <QWindow>
#include <algorithm>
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
    for (const char* folder : {"app", "bulk", "cad", "calc", "climate", "library", "pages", "report", "widgets", "project", "platform/ui"}) {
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

// The databases the program holds open: connection name and file.
std::map<QString, QString> OpenDatabases()
{
    std::map<QString, QString> open;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        const QFileInfo file(db.databaseName());
        if (db.isOpen() && file.isFile())
            open[name] = file.absoluteFilePath();
    }
    return open;
}

// What the dialogs could change, as another program reads it: every row of every table of each
// database, read from its file, and the size and time of every other file of the program folder and
// the project's folder.
std::map<QString, QByteArray> Dump(const QStringList& folders, const QSet<QString>& databases)
{
    std::map<QString, QByteArray> dump;
    for (const QString& path : databases) {
        const QString reader = QStringLiteral("cancel_every_form_reader");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), reader);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            EXPECT_TRUE(db.open()) << path.toStdString();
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
                dump[path + QLatin1Char('/') + table] = hash.result();
            }
            tables = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(reader);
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

QSet<QString> OpenDatabaseFiles()
{
    QSet<QString> files;
    for (const auto& [name, path] : OpenDatabases())
        files << path;
    return files;
}

// Whether another program may write each open database now; the ones it may not, named.
QStringList LockedAgainstOthers()
{
    QStringList locked;
    for (const auto& [name, path] : OpenDatabases()) {
        const QString writer = QStringLiteral("cancel_every_form_writer");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), writer);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QSqlQuery query(db);
            // The version tag written back as it is: a write that changes no value.
            const bool wrote = db.open() && query.exec(QStringLiteral("PRAGMA user_version")) && query.next() &&
                               query.exec(QStringLiteral("PRAGMA user_version = %1").arg(query.value(0).toInt()));
            if (!wrote)
                locked << name;
            query = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(writer);
    }
    return locked;
}

// The connections still holding a transaction, which nothing may once a dialog closed.
QStringList StillInTransaction()
{
    QStringList open;
    for (const auto& [name, path] : OpenDatabases())
        if (InTransaction(name))
            open << name;
    if (CDbTransactions::HasKept())
        open << QStringLiteral("(kept writes)");
    return open;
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

// The button of the caption the hand sees in the dialog, and can press.
QWidget* Button(QDialog& dialog, const QString& caption)
{
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && CaptionOf(widget) == caption)
            return widget;
    return nullptr;
}

void Press(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The dialog's commands that carry out what they say at once, pressed in turn while it is open.
void PressWritingCommands(QDialog& dialog)
{
    for (const char* caption : {"保存", "应用", "应用于工程"}) {
        if (!dialog.isVisible())
            return;
        if (QWidget* command = Button(dialog, QString::fromUtf8(caption)))
            Press(command);
        QApplication::processEvents();
    }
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

TEST_F(CancelEveryForm, WhatWasConfirmedStandsAndCancelUndoesTheRest)
{
    PlaceMainWindow();
    m_dialogs->DefaultAnswer = 7; // a question on the way answers its second, keeping button
    const QStringList folders{m_folder.Path(), QFileInfo(m_projectPath).absolutePath()};
    // A dialog a change or a command opens in its turn is answered as it shows: cancelled, or in the
    // 确定 pass confirmed with its own 确定 where it has one.
    QPointer<QDialog> testing;
    bool confirming = false;
    QTimer others;
    QObject::connect(&others, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || top == testing.data())
            return;
        if (auto* other = qobject_cast<QDialog*>(top)) {
            QWidget* ok = confirming ? Button(*other, QStringLiteral("确定")) : nullptr;
            if (ok)
                Press(ok);
            if (other->isVisible())
                other->reject();
        }
    });
    others.start(30);

    const QSet<QString> sources = DialogClassesOfTheSources();
    ASSERT_GT(sources.size(), 30);
    QSet<QString> reached;
    QSet<QString> tried;
    // The dialogs whose 取消 was seen to leave them open: only its other exits end them.
    QSet<QString> cancelStays;
    QStringList faults;
    const FormShotList shots = AllFormShots();
    // DIDIVOV_SHOTS, a pattern of names, tries only the shots it matches.
    const QRegularExpression wanted(qEnvironmentVariable("DIDIVOV_SHOTS", QStringLiteral(".")));
    for (const SFormShot& shot : shots) {
        reached << shot.Name.section(QLatin1Char('-'), 0, 0);
        if (!wanted.match(shot.Name).hasMatch())
            continue;
        const std::function<void(QDialog&)> closings[] = {
            [](QDialog& dialog) {
                // A 取消 out of sight (another mode's) is not the hand's way out.
                if (QWidget* cancel = Button(dialog, QStringLiteral("取消")))
                    Press(cancel);
                else
                    dialog.close();
            },
            [](QDialog& dialog) {
                for (int press = 0; press < 3 && dialog.isVisible(); ++press) {
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus && dialog.isAncestorOf(focus) ? focus : &dialog, Qt::Key_Escape);
                }
                // In the drawing window Esc ends the drawing command, never the window.
                if (dialog.isVisible() && dialog.inherits("TCADModelingForm"))
                    dialog.close();
            },
            [](QDialog& dialog) { dialog.close(); },
            [](QDialog& dialog) {
                if (QWidget* ok = Button(dialog, QStringLiteral("确定")))
                    Press(ok);
            }};
        const char* const ways[] = {"取消", "Esc", "the close box", "确定"};
        for (int way = 0; way < 4; ++way) {
            std::unique_ptr<QWidget> form = shot.Make(*m_window);
            auto* dialog = qobject_cast<QDialog*>(form.get());
            if (!dialog)
                break;
            for (const QMetaObject* meta = dialog->metaObject(); meta; meta = meta->superClass())
                reached << QString::fromLatin1(meta->className());
            // A class without Q_OBJECT goes by its Qt base's name: the shot names it instead.
            QString name = QString::fromLatin1(dialog->metaObject()->className());
            if (name.startsWith(QLatin1Char('Q')) || name == QLatin1String("TProgramDialog"))
                name = shot.Name.section(QLatin1Char('-'), 0, 0);
            if (tried.contains(name + ways[way]))
                continue;
            // A dialog without any 取消 is not shown again at all.
            const QList<QWidget*> children = dialog->findChildren<QWidget*>();
            if (std::none_of(children.begin(), children.end(),
                             [](const QWidget* child) { return CaptionOf(child) == QStringLiteral("取消"); }))
                break;
            // A shot that showed its dialog already shows it again as the program does, modally. The
            // window manager maps it and takes it down before it is shown anew: a window shown, hidden
            // and shown again faster than it answers may be left unmapped.
            if (dialog->isVisible()) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->windowHandle()));
                dialog->hide();
                QTest::qWaitFor([dialog] { return !dialog->windowHandle()->isExposed(); });
            }
            dialog->setWindowModality(Qt::ApplicationModal);
            const quint64 writesBefore = CDbTransactions::Writes();
            const QSet<QString> databasesBefore = OpenDatabaseFiles();
            const int asked = m_dialogs->MessageBoxes.size();
            const QString how = QStringLiteral("%1 (%2) by %3").arg(shot.Name, name, QString::fromUtf8(ways[way]));
            SCOPED_TRACE(how.toStdString());
            testing = dialog;
            confirming = way == 3;
            dialog->open();
            Settle(dialog);
            // Chosen by what the hand sees, whatever the dialog declares: a 取消, and for the 确定 pass a 确定.
            if (!Button(*dialog, QStringLiteral("取消")) || (way == 3 && !Button(*dialog, QStringLiteral("确定")))) {
                dialog->reject();
                form.reset();
                QApplication::processEvents();
                if (way == 0)
                    break;
                continue;
            }
            tried << name + ways[way];
            // Showing and reading alone keep no other program from writing.
            if (way == 0 && CDbTransactions::Writes() == writesBefore)
                if (const QStringList locked = LockedAgainstOthers(); !locked.isEmpty())
                    faults << how + QStringLiteral(": shown without a write, holds ") + locked.join(QStringLiteral(", "));
            ChangeEverything(*dialog);
            if (!dialog->isVisible()) {
                faults << how + QStringLiteral(": closed while being changed");
                continue;
            }
            PressWritingCommands(*dialog);
            if (!dialog->isVisible()) {
                // A command that carries out and closes (应用 of the drawing settings) confirms.
                form.reset();
                QApplication::processEvents();
                testing = nullptr;
                if (const QStringList open = StillInTransaction(); !open.isEmpty())
                    faults << how + QStringLiteral(": closed by a command holding writes back from ") + open.join(QStringLiteral(", "));
                continue;
            }
            // What the commands carried out is in the files now, and stays there.
            const QSet<QString> databases = OpenDatabaseFiles() + databasesBefore;
            const auto confirmed = Dump(folders, databases);
            closings[way](*dialog);
            QApplication::processEvents();
            if (dialog->isVisible() && m_dialogs->MessageBoxes.size() > asked) {
                // A question whose keeping answer stays (是否放弃这些修改？): given up this time.
                m_dialogs->DefaultAnswer = 6;
                closings[way](*dialog);
                QApplication::processEvents();
                m_dialogs->DefaultAnswer = 7;
            }
            bool closedByTheWay = !dialog->isVisible();
            if (way == 0 && !closedByTheWay) {
                // A 取消 that puts back what is on show and leaves the window open (its tip says so):
                // the dialog's other exits end it, and everything written in it stands.
                cancelStays << name;
                dialog->close();
                QApplication::processEvents();
                closedByTheWay = !dialog->isVisible();
            }
            if (!closedByTheWay && way < 3) {
                QStringList questions;
                for (int i = asked; i < m_dialogs->MessageBoxes.size(); ++i)
                    questions << m_dialogs->MessageBoxes[i].message;
                faults << how + QStringLiteral(": still open (asked: %1)").arg(questions.join(QStringLiteral(" / ")));
            }
            dialog->reject();
            form.reset();
            QApplication::processEvents();
            testing = nullptr;
            if (const QStringList open = StillInTransaction(); !open.isEmpty())
                faults << how + QStringLiteral(": closed holding writes back from ") + open.join(QStringLiteral(", "));
            if (way < 3 && closedByTheWay && !cancelStays.contains(name))
                if (const QStringList changed = Differences(confirmed, Dump(folders, databases)); !changed.isEmpty())
                    faults << how + QStringLiteral(": changed ") + changed.join(QStringLiteral(", "));
        }
    }
    testing = nullptr;
    // The confirmed changes reach what the shots made once from the project: the next test makes them anew.
    ForgetShotResults();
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
