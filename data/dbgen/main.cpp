// Builds one SQLite database of the program folder from SQL text sources:
//   didivov_dbgen [--ground-data] <output database> <source.sql>...
// The output is made anew each time, so the program folder never holds stale content.
// --ground-data then computes the soil temperatures and the other ground data of the weather
// locations the sources wrote (data/dbgen/GroundData.h), in the same transaction.
// Statements are separated by ';' outside quotes; "--" starts a comment line.
#include "data/dbgen/GroundData.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
QStringList SplitStatements(const QString& script)
{
    QStringList statements;
    QString current;
    QChar quote;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (quote.isNull() && c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            while (i < script.size() && script[i] != '\n')
                ++i;
            current += '\n';
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool groundData = args.size() > 1 && args[1] == QLatin1String("--ground-data");
    if (groundData)
        args.removeAt(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: didivov_dbgen [--ground-data] <output> <source.sql>...\n");
        return 2;
    }
    const QString output = args[1];
    const QString partial = output + ".part";
    QDir().mkpath(QFileInfo(output).absolutePath());
    QFile::remove(partial);
    try {
        {
            CDbConnection connection(QStringLiteral("dbgen"));
            connection.Open(partial, true);
            CDbQuery query(connection);
            CDbTransaction transaction(connection);
            for (int i = 2; i < args.size(); ++i) {
                QString script;
                if (!CFileTextDecoder::ReadTextFile(args[i], script))
                    throw Exception(QStringLiteral("cannot read %1").arg(args[i]));
                for (const QString& statement : SplitStatements(script)) {
                    query.SetSQL(CSQLStatement(statement));
                    try {
                        query.ExecSQL();
                    } catch (const Exception& e) {
                        throw Exception(QStringLiteral("%1: %2\n%3").arg(args[i], e.Message(), statement));
                    }
                }
            }
            if (groundData)
                GroundData::Fill(query);
            transaction.Commit();
        }
        QFile::remove(output);
        if (!QFile::rename(partial, output))
            throw Exception(QStringLiteral("cannot write %1").arg(output));
    } catch (const Exception& e) {
        QFile::remove(partial);
        std::fprintf(stderr, "didivov_dbgen: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
