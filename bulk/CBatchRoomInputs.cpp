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
