/*
 * Builds the texts that tell the user which values of an element's row changed in the project file
 * while the page showed it. Both messages name a value through Caption, which first tries Label,
 * the wording found on or beside the box, and otherwise takes the program's own column caption.
 * TakenNotice returns its text to the caller, whereas WriteOver asks the question itself and
 * returns the answer. Page and element are held by reference, so both must outlive the object.
 */
#include "pages/CPageRowChanges.h"

#include "model/CValuesWrittenOver.h"
#include "pages/TElementParamEdit.h"
#include "platform/core/CTool.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

QString CPageRowChanges::Label(const TElementParamEdit& page, const QString& column)
{
    QWidget* control = page.ColumnControl(column);
    // An empty label is the sign for Caption to use the program's wording instead.
    if (!control)
        return QString();
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        text = button->text();
    const QWidget* parent = control->parentWidget();
    // A button with a text of its own, such as a check box, is already named; the layout is
    // searched for the others.
    if (text.isEmpty() && parent) {
        if (const auto* form = qobject_cast<const QFormLayout*>(parent->layout())) {
            if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(control)))
                text = label->text();
        } else if (const auto* grid = qobject_cast<const QGridLayout*>(parent->layout())) {
            // The caption stands left of its box in the same row.
            const int index = grid->indexOf(control);
            int row = 0, at = 0, rows = 0, columns = 0;
            if (index >= 0)
                grid->getItemPosition(index, &row, &at, &rows, &columns);
            // Walks left from the box to the nearest label with text: a box in column 2 tries
            // column 1, then column 0. A control that is not directly in this grid has index -1
            // and gets no label.
            for (int c = at - 1; index >= 0 && c >= 0 && text.isEmpty(); --c)
                if (const QLayoutItem* item = grid->itemAtPosition(row, c))
                    if (const auto* label = qobject_cast<const QLabel*>(item->widget()))
                        text = label->text();
        }
    }
    // "照明标准(W/m^2):" reads "照明标准".
    static const QRegularExpression tail(QStringLiteral("\\s*([(（].*)?[:：]?\\s*$"));
    // The ampersand marks a shortcut key in Qt captions. The tail starts at the first bracket, so
    // "高(m)" gives "高".
    return text.remove(QLatin1Char('&')).remove(tail).trimmed();
}

QString CPageRowChanges::Caption(const QString& column) const
{
    const QString label = Label(m_page, column);
    return label.isEmpty() ? CValuesWrittenOver::ColumnCaption(m_element, column) : label;
}

QString CPageRowChanges::TakenNotice(const QList<CShownRow::SColumn>& taken) const
{
    QStringList lines;
    // One arg call takes all the texts at once, so a "%1" inside a name or value is not replaced
    // in its turn.
    for (const CShownRow::SColumn& column : taken)
        lines << QStringLiteral("%1 › %2：%3 → %4")
                     .arg(m_node, Caption(column.Name), CValuesWrittenOver::ColumnValue(column.Name, column.Shown),
                          CValuesWrittenOver::ColumnValue(column.Name, column.There));
    return QStringLiteral("以下值在页面显示之后已被其它程序（如另一个运行中的本程序）写入工程文件，"
                          "这里没有修改它们，工程中保留了写入的值，页面已按它们显示：\n") +
           lines.join(QLatin1Char('\n'));
}

bool CPageRowChanges::WriteOver(const QList<CShownRow::SColumn>& both) const
{
    QStringList lines;
    for (const CShownRow::SColumn& column : both)
        lines << QStringLiteral("%1 › %2：显示时为 %3，文件中已改为 %4，这里改为 %5")
                     .arg(m_node, Caption(column.Name), CValuesWrittenOver::ColumnValue(column.Name, column.Shown),
                          CValuesWrittenOver::ColumnValue(column.Name, column.There),
                          CValuesWrittenOver::ColumnValue(column.Name, column.Here));
    // Only the answer 6 leads to writing; any other result keeps the file's values.
    return CTool::Current().AskBeforeLoss(
               QStringLiteral("数据已在别处修改"),
               QStringLiteral("页面显示之后，其它程序（如另一个运行中的本程序）已把以下值写入工程文件，与这里的修改不同：\n%1\n\n"
                              "写入：用这里的值替换文件中的值；保留：保留文件中的值，页面改为显示它们，其余修改照常写入。")
                   .arg(lines.join(QLatin1Char('\n'))),
               0, QStringLiteral("写入"), QStringLiteral("保留")) == 6;
}
