#pragma once
#include <QString>

// A command told as done whose writes were kept to wait for the file (another program reading it,
// a full disk), or left with a dialog's unconfirmed edits to that dialog's 确定 (暂不保留), is not
// done yet: the notice says so, naming the file and what waits, or the dialog, instead of telling it
// as done. Asked right after the command's confirmation.
class CWaitingNotice
{
public:
    // done: the notice once the writes are in the file ("成功删除"); kept: what the program holds
    // without the file ("已删除"), followed by Pending where anything waits on file.
    static QString Of(const QString& file, const QString& done, const QString& kept);
    // "尚未写入文件：将由“…”的“确定”保存、“取消”撤销。" where the last confirmation left its writes on
    // file to a dialog; else "尚未写入文件：将在文件可以写入时写入（…）。" naming what waits on file;
    // empty where nothing does.
    static QString Pending(const QString& file);
};
