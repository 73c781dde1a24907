#pragma once
// Files of names as another program may leave them beside a project, for the readers' tests: each
// name's bytes stand in the file as given, whatever their code.
#include <QByteArray>
#include <QList>

namespace ForeignTextFiles {
// An operating-scheme file ("<project>.run") of one scheme a name, each without rooms, its list
// name the same bytes.
QByteArray SchemeFile(const QList<QByteArray>& names);
// A CAD model file ("<project>.qcd") of one storey drawn on the drawing named, with one room of
// the name and no wall.
QByteArray CadFile(const QByteArray& drawing, const QByteArray& room);
} // namespace ForeignTextFiles
