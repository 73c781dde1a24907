#pragma once
#include <QString>

// The one notice of commands whose part of the program is not built yet, in the same words
// wherever a window or page offers such a command.
class CNotAvailable
{
public:
    // "该功能在本版本中尚未提供。"
    static QString Text();
    // The notice "提示" through CTool: the command's caption (without its accelerator marks)
    // quoted before Text(); Text() alone for an empty caption.
    static void Tell(const QString& command);
};
