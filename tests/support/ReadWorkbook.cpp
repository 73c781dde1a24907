#include "tests/support/ReadWorkbook.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {
QByteArray Unzip(const QString& file, const QString& member)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}
} // namespace

SWorkbook ReadWorkbook(const QString& file)
{
    SWorkbook book;
    QStringList shared;
    QXmlStreamReader strings(Unzip(file, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (strings.isStartElement() && strings.name() == QLatin1String("t") && inItem) {
            current += strings.readElementText();
        } else if (strings.isEndElement() && strings.name() == QLatin1String("si")) {
            shared << current;
            inItem = false;
        }
    }
    QXmlStreamReader workbook(Unzip(file, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == QLatin1String("sheet"))
            book.sheets << workbook.attributes().value(QStringLiteral("name")).toString();
    }
    for (int s = 0; s < book.sheets.size(); ++s) {
        QMap<QString, QString> cells;
        QXmlStreamReader sheet(Unzip(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(s + 1)));
        QString ref;
        QString type;
        while (!sheet.atEnd()) {
            sheet.readNext();
            if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
                ref = sheet.attributes().value(QStringLiteral("r")).toString();
                type = sheet.attributes().value(QStringLiteral("t")).toString();
            } else if (sheet.isStartElement() && sheet.name() == QLatin1String("v")) {
                const QString value = sheet.readElementText();
                cells.insert(ref, type == QLatin1String("s") ? shared.value(value.toInt()) : value);
            }
        }
        book.cells << cells;
    }
    return book;
}
