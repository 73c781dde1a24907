#pragma once
#include <QString>
#include <functional>

// Runs an edit that writes the project at once, outside any dialog (a rename in the tree, a move, a
// paste, an element placed). Where it fails (another program holds the file, the disk is full), the
// edit has gone back whole, so that the tree and the file agree, and the user is told under the
// caption what was not done, "what：", then the cause with its file. Answers whether it went through.
bool TellRefusedEdit(const QString& caption, const QString& what, const std::function<void()>& edit);
