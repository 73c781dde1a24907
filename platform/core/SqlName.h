#pragma once
#include <QString>

// A table or column name for the text of a statement, in grave accents with any grave accent in it
// doubled: a name read from a database (which may hold anything) stays one name. Unlike a
// double-quoted name, an unknown one is an error, never taken for a string.
QString QuoteSqlName(const QString& name);
