#include "tests/library/forms/LibraryFormsFixture.h"

#include "library/CMaterialNode.h"
#include "library/forms/TTLibManageForm.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/ui/CCancelUndo.h"
#include "tests/app/TestApplication.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

LibraryFormsFixture::LibraryFormsFixture()
{
    EnsureTestApplication();
}

void LibraryFormsFixture::SetUp()
{
    ModelFixture::SetUp();
    m_names.SetDataSet(&m_project.MaterialParamTable);
    // As the program runs them: only 确定 keeps what a dialog wrote.
    CCancelUndo::Install();
}

std::unique_ptr<TTLibManageForm> LibraryFormsFixture::Manager(int kind)
{
    auto form = std::make_unique<TTLibManageForm>();
    form->SetLibraryKind(kind);
    return form;
}

CMaterialNode* LibraryFormsFixture::Record(CMaterialNode* root, const QString& caption)
{
    return root ? root->FindByCaption(CMaterialNode::KindRecord, caption) : nullptr;
}

int LibraryFormsFixture::Pick(int kind, int currentId, const std::function<void(TTLibManageForm&)>& script)
{
    QTimer::singleShot(0, [script] {
        auto* form = qobject_cast<TTLibManageForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        script(*form);
        if (form->isVisible())
            form->CancelClick();
    });
    return PickLibraryItem(kind, currentId);
}

void LibraryFormsFixture::ExecProject(const QString& sql)
{
    CDbQuery query(m_project.ProjectCon);
    query.SetSQL(CSQLStatement(sql));
    query.ExecSQL();
}

QString LibraryFormsFixture::TypedRows(CDbConnection& connection, const QString& table)
{
    CDbQuery query(connection);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select * from %1 order by ID").arg(table)));
    QStringList rows;
    for (query.First(); !query.Eof(); query.Next()) {
        QString row;
        for (int i = 0; i < query.FieldCount(); ++i) {
            const QVariant value = query.Field(i);
            row += query.FieldNames()[i] + QLatin1Char('=');
            if (value.isNull())
                row += QStringLiteral("NULL");
            else
                row += QString::fromLatin1(value.typeName()) + QLatin1Char(':') +
                       (value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 17)
                                                             : value.toString());
            row += QLatin1Char('|');
        }
        rows << row;
    }
    return rows.join(QLatin1Char('\n'));
}

QStringList LibraryFormsFixture::WallLayers(CDbConnection& connection, int id)
{
    CDbQuery query(connection);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ItemIndex||' '||ComType||' '||Name||' '||deta||' '||lamda||"
                                                         "' '||pho||' '||cp||' '||ifnull(Multiplier, '') from Material_detail "
                                                         "where StructID = ? and Type = 0 order by ItemIndex"),
                                          {id}));
    QStringList layers;
    for (query.First(); !query.Eof(); query.Next())
        layers << query.Field(0).toString();
    return layers;
}

void LibraryFormsFixture::ScriptNextModal(const std::function<void(QDialog&)>& script)
{
    QTimer::singleShot(0, [script] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        script(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}
