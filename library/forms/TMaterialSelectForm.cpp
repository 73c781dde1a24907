#include "library/forms/TMaterialSelectForm.h"

#include "library/CMaterialNode.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/CWholeNames.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kWidth = 300;
constexpr int kHeight = 293;
} // namespace

TMaterialSelectForm::TMaterialSelectForm(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("MaterialSelectForm"));
    resize(kWidth, kHeight);
    TMaterialTreeFrame1 = new TTMaterialTreeFrame(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TMaterialTreeFrame1);
    // A change of the highlight chooses nothing: arrow keys, a search by typing and the opening
    // itself move it. Only a press on a record or Return chooses.
    TMaterialTreeFrame1->TreeView1->installEventFilter(this);
    TMaterialTreeFrame1->TreeView1->viewport()->installEventFilter(this);
}

TMaterialSelectForm& TMaterialSelectForm::Shared()
{
    // Lives until the application quits; never destroyed after it.
    static QPointer<TMaterialSelectForm> shared;
    if (!shared) {
        shared = new TMaterialSelectForm;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, shared, &QObject::deleteLater);
    }
    return *shared;
}

void TMaterialSelectForm::Open(CMaterialSelectTargetBase* target, int kind, int currentId,
                               const QPoint& screenPosition)
{
    Target = nullptr;
    TMaterialTreeFrame1->LoadTree(kind);
    // The column fits the names of this kind now, not those of the kind shown before.
    CWholeNames::Attach(TMaterialTreeFrame1->TreeView1);
    TMaterialTreeFrame1->SelectById(currentId);
    Target = target;
    // As wide as the names it offers, within the screen: a name read in part reads as another.
    QRect place(screenPosition, QSize(std::max(kWidth, CWholeNames::ContentWidth(TMaterialTreeFrame1->TreeView1)), kHeight));
    if (const QScreen* screen = QGuiApplication::screenAt(screenPosition)) {
        const QRect desk = screen->availableGeometry();
        place.setWidth(std::min(place.width(), desk.width()));
        place.moveLeft(std::min(place.left(), desk.right() + 1 - place.width()));
    }
    setGeometry(place);
    show();
    // Where the last use left the list scrolled says nothing about this field: its record is shown
    // in the middle, or the top of the list when it has none.
    QTreeWidget* tree = TMaterialTreeFrame1->TreeView1;
    tree->setFocus();
    tree->horizontalScrollBar()->setValue(0);
    const CMaterialNode* shown = TTMaterialTreeFrame::NodeOf(tree->currentItem());
    if (shown && shown->NodeKind == CMaterialNode::KindRecord && shown->ID == currentId)
        tree->scrollToItem(tree->currentItem(), QAbstractItemView::PositionAtCenter);
    else
        tree->scrollToTop();
}

bool TMaterialSelectForm::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* tree = TMaterialTreeFrame1->TreeView1;
    if (watched == tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = tree->itemAt(press->position().toPoint());
        const CMaterialNode* node = TTMaterialTreeFrame::NodeOf(item);
        if (press->button() == Qt::LeftButton && node && node->NodeKind == CMaterialNode::KindRecord) {
            tree->setCurrentItem(item);
            TreeSelect();
            return true;
        }
    } else if (watched == tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TreeSelect();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMaterialSelectForm::TreeSelect()
{
    if (!Target)
        return;
    CMaterialNode* record = nullptr;
    try {
        record = TMaterialTreeFrame1->GetSelectedMaterial();
    } catch (const Exception& e) {
        CTool::Current().ShowMessage(e.Message());
        return;
    }
    if (!record)
        return;
    const QString category =
        record->Parent && record->Parent->NodeKind == CMaterialNode::KindCategory ? record->Parent->Caption : QString();
    CMaterialSelectTargetBase* target = Target;
    Target = nullptr;
    hide();
    target->SetValue(record->ID, category, record->Caption);
}
