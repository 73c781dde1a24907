#include "pages/TEleMaterialEdit.h"

#include "library/forms/OpenLibraryEditor.h"
#include "library/forms/TLIB_BaseForm.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TTLibManageForm.h"
#include "model/CQORConfig.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "widgets/ModalResult.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <memory>

TEleMaterialEdit::TEleMaterialEdit(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("EleMaterialEdit"));
    resize(149, 22);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    Panel1->setFont(QFont(QStringLiteral("宋体"), 9));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedSize(23, 20);
    SpeedButton1 = new QToolButton(Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setArrowType(Qt::DownArrow);
    SpeedButton1->setStyleSheet(QStringLiteral("color: blue"));
    SpeedButton1->setGeometry(0, 0, 23, 20);

    auto* inner = new QHBoxLayout(Panel1);
    inner->setContentsMargins(5, 1, 1, 1);
    inner->setSpacing(0);
    inner->addWidget(Label1, 1);
    inner->addWidget(Panel2);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);

    Panel1->installEventFilter(this);
    Label1->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TEleMaterialEdit::Panel1Click);
    SetFound(true);
}

bool TEleMaterialEdit::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Panel1 || watched == Label1) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Panel1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TEleMaterialEdit::SetFound(bool found)
{
    m_found = found;
    QPalette look = Panel1->palette();
    look.setColor(QPalette::Window, found ? QColor(Qt::white) : QColor(Qt::yellow));
    Panel1->setPalette(look);
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);
}

void TEleMaterialEdit::SetKind(const QString& kindName)
{
    for (int kind = 0; kind < LibraryKindCount; ++kind) {
        if (LibraryRecordName(kind) == kindName) {
            KindCode = kind;
            return;
        }
    }
    CTool::Current().ShowMessage(QStringLiteral("不可识别的材料类型:") + kindName);
}

QString TEleMaterialEdit::SetMaterialId(int id)
{
    // The use libraries have no category column.
    const QString text = LibraryShape(KindCode) == 1 ? QStringLiteral("select Name,'' as catergory from %1 where ID=?")
                                                     : QStringLiteral("select Name,catergory from %1 where ID=?");
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, CSQLStatement(text.arg(LibraryTableName(KindCode)), {id}));
    MaterialId = id;
    if (query.RecordCount() > 0) {
        MaterialName = query.AsString(QStringLiteral("Name"));
        Category = query.AsString(QStringLiteral("catergory"));
        Label1->setText(MaterialName);
        SetFound(true);
    } else {
        MaterialName.clear();
        Category.clear();
        Label1->setText(QStringLiteral("请选择"));
        SetFound(false);
    }
    return MaterialName;
}

void TEleMaterialEdit::SetValue(int id, const QString& category, const QString& name)
{
    Label1->setText(name);
    MaterialName = name;
    Category = category;
    MaterialId = id;
    SetFound(true);
    if (OnMaterialChange)
        OnMaterialChange(MaterialId, Category, MaterialName);
}

void TEleMaterialEdit::Panel1Click()
{
    TMaterialSelectForm::Shared().Open(this, KindCode, MaterialId, mapToGlobal(QPoint(0, height())));
}

void TEleMaterialEdit::PickConstruction()
{
    if (CQORConfig().ReadConfigString(QStringLiteral("lib"), QStringLiteral("mode")) == QLatin1String("new")) {
        const int chosen = PickLibraryItem(KindCode, MaterialId, window());
        if (chosen != -1)
            SetMaterialId(chosen);
        return;
    }
    const std::unique_ptr<QDialog> form(CreateLibraryEditorForm(KindCode, QApplication::activeWindow()));
    auto* picker = qobject_cast<TLIB_BaseForm*>(form.get());
    if (!picker)
        return;
    picker->TargetFrame = this;
    if (auto* tree = picker->findChild<TMetrailTree*>(QStringLiteral("MetrailTree1")))
        tree->SelectRecordById(MaterialId);
    picker->Picker = 1;
    if (picker->exec() == mrOk)
        SetMaterialId(MaterialId);
}
