#pragma once
#include "platform/core/Exception.h"

// A ticked row of the batch room editor whose input cannot be written (a box without a number, a
// list or frame showing nothing). Raised before anything is written; Row is its index in
// CBatchRoomRows::Rows(), so that the dialog can show the box.
class CBatchInputError : public Exception
{
public:
    CBatchInputError(const QString& message, int row) : Exception(message), Row(row) {}
    const int Row;
};
