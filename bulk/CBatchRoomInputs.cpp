#include "bulk/CBatchRoomInputs.h"

#include "bulk/CBatchRoomRows.h"

#include <stdexcept>

CBatchRoomInputs::CBatchRoomInputs() : m_rows(CBatchRoomRows::Rows().size()) {}

SBatchRowInput& CBatchRoomInputs::Row(int type, const QString& control)
{
    const int index = CBatchRoomRows::Find(type, control);
    if (index < 0)
        throw std::out_of_range("no such row of the batch room editor");
    return At(index);
}

const SBatchRowInput& CBatchRoomInputs::Row(int type, const QString& control) const
{
    return const_cast<CBatchRoomInputs*>(this)->Row(type, control);
}

QStringList CBatchRoomInputs::TickedTexts() const
{
    const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
    QStringList texts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SBatchRowInput& input = m_rows[i];
        if (!input.Ticked)
            continue;
        const SBatchRow& row = rows[i];
        QString value;
        switch (row.Input) {
        case EBatchInput::List:
        case EBatchInput::Flag:
        case EBatchInput::ColdAir:
            value = row.Items.value(input.Index);
            break;
        case EBatchInput::Construction:
            value = input.Name;
            break;
        default:
            value = input.Text;
        }
        if (row.SecondControl)
            value += QLatin1Char(' ') + (row.SecondItems.isEmpty() ? input.SecondText : row.SecondItems.value(input.SecondIndex));
        const int page = CBatchRoomRows::PageOf(row.Type);
        const QString pageCaption = page < 0 ? QString() : QString::fromUtf8(CBatchRoomRows::Pages()[static_cast<std::size_t>(page)].Caption).trimmed();
        texts << QStringLiteral("%1：%2 %3").arg(pageCaption, QString::fromUtf8(row.Caption), value.trimmed());
    }
    return texts;
}
