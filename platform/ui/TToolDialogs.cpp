#include "platform/ui/TToolDialogs.h"

#include "platform/core/CProgramFolder.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TFileDialog.h"
#include "platform/ui/TOpenFileDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace {
QWidget* Owner()
{
    return QApplication::activeWindow();
}

// "确定" and "取消" under the dialog's content, wired to accept and reject.
QDialogButtonBox* AddOkCancel(QDialog& dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

// A question met in the middle of long work (a copy that asks per record) is answered with the
// ordinary cursor: the wait cursor over it would say the program is not listening.
class CArrowWhileAsked
{
public:
    CArrowWhileAsked() : m_waiting(QApplication::overrideCursor() != nullptr)
    {
        if (m_waiting)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~CArrowWhileAsked()
    {
        if (m_waiting)
            QApplication::restoreOverrideCursor();
    }
    CArrowWhileAsked(const CArrowWhileAsked&) = delete;
    CArrowWhileAsked& operator=(const CArrowWhileAsked&) = delete;

private:
    bool m_waiting;
};

// The width a window needs for its whole title. The title bar's font is the window manager's:
// allow for a larger one and for its buttons.
// The size the box gives itself when shown: its label unwrapped where it fits half the screen
// (at most 500 px), else wrapped at that width or at what the rest of the box needs, never wider
// than the screen less 480 px (or the whole of a small screen); its height what its layout takes
// at that width.
QSize LaidOutSize(QMessageBox& box, const QRect& available)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QLayout* layout = box.layout();
    if (!label || !layout)
        return box.sizeHint();
    const int screenWidth = available.width();
    const int hardLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    const int softLimit = std::min(screenWidth / 2, 500);
    const bool wrapped = label->wordWrap();
    label->setWordWrap(false);
    layout->activate();
    int width = layout->totalMinimumSize().width();
    if (width > softLimit) {
        label->setWordWrap(true);
        layout->activate();
        width = std::min(std::max(softLimit, layout->totalMinimumSize().width()), hardLimit);
    }
    layout->activate();
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalMinimumSize().height();
    label->setWordWrap(wrapped);
    return {width, height};
}

int TitleWidth(const QWidget& window)
{
    QFont titleFont = window.font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) * 5 / 4 + 150;
}
} // namespace

TToolDialogs::TToolDialogs() = default;

TToolDialogs::~TToolDialogs()
{
    delete m_progress;
}

int TToolDialogs::BeginProgress(bool, int total, const QString& title)
{
    delete m_progress;
    m_progress = new QProgressDialog(title, QString(), 0, qMax(total, 1), Owner());
    m_progress->setWindowTitle(title);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoReset(false);
    m_progress->setValue(0);
    m_progress->show();
    QApplication::processEvents();
    return 0;
}

int TToolDialogs::StepProgress(int steps)
{
    if (!m_progress)
        return 0;
    m_progress->setValue(qMin(m_progress->value() + steps, m_progress->maximum()));
    m_progress->repaint();
    return 0;
}

int TToolDialogs::EndProgress()
{
    delete m_progress;
    return 0;
}

int TToolDialogs::Input(const QString& prompt, QString& value, int, const QString& caption)
{
    CArrowWhileAsked arrow;
    QInputDialog dialog(Owner());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return 2;
    value = dialog.textValue();
    return 6;
}

int TToolDialogs::InputList(const QStringList& labels, QStringList& values, int, const QString& title)
{
    CArrowWhileAsked arrow;
    QDialog dialog(Owner());
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout;
    QList<QLineEdit*> edits;
    for (int i = 0; i < labels.size(); ++i) {
        auto* edit = new QLineEdit(i < values.size() ? values[i] : QString(), &dialog);
        form->addRow(labels[i], edit);
        edits << edit;
    }
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(AddOkCancel(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return 2;
    values.clear();
    for (QLineEdit* edit : edits)
        values << edit->text();
    return 6;
}

int TToolDialogs::Select(const QString& title, const QStringList& options, int preselected)
{
    CArrowWhileAsked arrow;
    QDialog dialog(Owner());
    dialog.setWindowTitle(title);
    auto* list = new QListWidget(&dialog);
    list->addItems(options);
    list->setCurrentRow(preselected >= 0 && preselected < options.size() ? preselected : 0);
    // As high as its lines, up to a dozen: a few choices stand close above their buttons.
    constexpr int kLinesShown = 12;
    if (!options.isEmpty())
        list->setFixedHeight(list->sizeHintForRow(0) * std::min<int>(options.size(), kLinesShown) +
                             2 * list->frameWidth() + 4);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(AddOkCancel(dialog));
    // The title is the question: cut down to "…" it would no longer say what is chosen.
    dialog.setMinimumWidth(TitleWidth(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return list->currentRow();
}

int TToolDialogs::ShowInfor(const QString& caption, const QString& message, int style, int icon,
                            const QString& firstButton, const QString& secondButton, int defaultButton)
{
    CArrowWhileAsked arrow;
    QMessageBox box(Owner());
    box.setWindowTitle(caption);
    // Names the user typed ("<b>", "&lt;") show as typed, and a question's list one name a line.
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Information, QMessageBox::Question};
    box.setIcon(icon >= 0 && icon <= 3 ? icons[icon] : QMessageBox::Information);
    QPushButton* first = box.addButton(firstButton, QMessageBox::AcceptRole);
    // Style 3 adds 取消, which Esc and the close box press: the second answer must then be chosen.
    QPushButton* second =
        style == 9 || style == 3
            ? box.addButton(secondButton, style == 3 ? QMessageBox::DestructiveRole : QMessageBox::RejectRole)
            : nullptr;
    QPushButton* cancel = style == 3 ? box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole) : nullptr;
    box.setDefaultButton(second && defaultButton == 2 ? second : first);
    if (cancel)
        box.setEscapeButton(cancel);
    FitTitle(box);
    FitToScreen(box, message);
    box.exec();
    if (box.clickedButton() == first)
        return 6;
    return cancel && box.clickedButton() != second ? 2 : 7;
}

void TToolDialogs::ShowMessage(const QString& message)
{
    CArrowWhileAsked arrow;
    QMessageBox box(Owner());
    box.setWindowTitle(TApplication::Title());
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    FitTitle(box);
    FitToScreen(box, message);
    box.exec();
}

void TToolDialogs::FitToScreen(QMessageBox& box, const QString& message)
{
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // What a window manager's title bar and frame take of the screen's height.
    constexpr int kTitleBar = 40;
    const int room = available.height() - kTitleBar;
    if (LaidOutSize(box, available).height() <= room)
        return;
    // The first line asks the question; what it names scrolls below it.
    const qsizetype cut = message.indexOf(QLatin1Char('\n'));
    const QString lead = cut < 0 ? QString() : message.left(cut);
    const QString rest = cut < 0 ? message : message.mid(cut + 1);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int index = grid && buttons ? grid->indexOf(buttons) : -1;
    if (index < 0)
        return;
    box.setText(lead);
    auto* detail = new QLabel(rest);
    detail->setObjectName(QStringLiteral("ScrolledDetail"));
    detail->setTextFormat(Qt::PlainText);
    detail->setWordWrap(true);
    detail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    detail->setContentsMargins(4, 4, 4, 4);
    // What it names starts right under the question, however tall the view.
    detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("ScrolledDetailArea"));
    scroll->setWidget(detail);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int width = std::min(available.width() * 2 / 3, 720);
    scroll->setFixedWidth(width + scroll->verticalScrollBar()->sizeHint().width() + 2 * scroll->frameWidth());
    const int least = 3 * QFontMetrics(box.font()).height();
    scroll->setFixedHeight(least);
    // Under the question, above the buttons.
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(buttons);
    grid->addWidget(scroll, row, 1, 1, std::max(columns - 1, 1));
    grid->addWidget(buttons, grid->rowCount(), column, rows, columns);
    // The view takes what the rest of the box, as it lays itself out, leaves of the screen, and no
    // more than what it names needs.
    const int needed = detail->heightForWidth(width) + 2 * scroll->frameWidth();
    scroll->setFixedHeight(
        std::clamp(room - (LaidOutSize(box, available).height() - least), least, std::max(needed, least)));
}

void TToolDialogs::FitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(TitleWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                  0, 1, grid->columnCount());
}

void TToolDialogs::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TToolDialogs::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

bool TToolDialogs::GetOpenFileName(const QString& title, const QString& filter, QString& fileName)
{
    TOpenFileDialog dialog(Owner(), title, CProgramFolder::OfferedPlace(fileName), filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty())
        return false;
    fileName = dialog.selectedFiles().first();
    return true;
}

bool TToolDialogs::GetSaveFileName(const QString& title, const QString& filter, QString& fileName)
{
    int filterIndex = 1;
    return GetSaveFileNameAndFilter(title, filter, fileName, filterIndex);
}

bool TToolDialogs::GetSaveFileNameAndFilter(const QString& title, const QString& filter, QString& fileName,
                                            int& filterIndex)
{
    const QStringList filters = filter.split(QStringLiteral(";;"));
    TFileDialog dialog(Owner(), title, CProgramFolder::OfferedPlace(fileName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // CTool asks about the files the name writes, which the dialog cannot know (a suffix appended, a
    // file beside): one question, not two.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (const QString selected = filters.value(filterIndex - 1); !selected.isEmpty())
        dialog.selectNameFilter(selected);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty())
        return false;
    fileName = dialog.selectedFiles().first();
    filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool TToolDialogs::GetFolderName(const QString& title, QString& folder)
{
    const QString chosen = TFileDialog::ChooseFolder(Owner(), title, CProgramFolder::OfferedPlace(folder));
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}
