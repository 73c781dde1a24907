// Library exchange files: a round trip of every library from the database into a file and into a
// blank database, field by field; refused magic, versions and libraries; damaged and truncated
// files that import nothing; and the merge rules of the import (by name and category, layered
// constructions computed as the library computes them, bad layers refused, empty values, all or
// nothing).
#include "tests/model/ModelFixture.h"

#include "library/CMatInOut.h"
#include "library/CWallParameters.h"
#include "library/LibrarySchema.h"
#include "model/CFieldRanges.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/Exception.h"
#include "tests/library/LibraryFileBytes.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CFileVariants.h"
#include "tests/support/TextBytes.h"

#include <QFile>
#include <cmath>
#include <tuple>

namespace {
QByteArray Int(qint32 value)
{
    return LibraryFileInt(value);
}

QByteArray FileBytes(int index, const QStringList& captions, const QList<QStringList>& records,
                     const QString& magic = QStringLiteral("ZIROVI"), int version = 100)
{
    return LibraryFileBytes(index, captions, records, magic, version);
}

const QStringList kWallCaptions = {QStringLiteral("库名称"), QStringLiteral("名称"), QStringLiteral("夏季传热系数/K_S"),
                                   QStringLiteral("保温材料")};
const QStringList kLayerCaptions = {QStringLiteral("库名称"),     QStringLiteral("名称"),
                                    QStringLiteral("材料名称"),   QStringLiteral("材料层厚度"),
                                    QStringLiteral("换热系数"),   QStringLiteral("导热修正系数"),
                                    QStringLiteral("密度"),       QStringLiteral("比热")};

class LibraryExchange : public ModelFixture
{
protected:
    // A private copy of a shipped database, opened under its own connection.
    std::unique_ptr<CDbConnection> Copy(const QString& shipped, const QString& name)
    {
        const QString file = m_folder.File(QStringLiteral("User/%1.db").arg(name));
        EXPECT_TRUE(QFile::copy(m_folder.File(shipped), file));
        auto connection = std::make_unique<CDbConnection>(QStringLiteral("Exchange_") + name);
        connection->Open(file);
        return connection;
    }
    static QHash<QString, QString> ColumnTypes(const CDbConnection& connection, const QString& table)
    {
        QHash<QString, QString> types;
        CDbQuery query(connection);
        OpenQueryGuarded(query, CSQLStatement(QStringLiteral("pragma table_info(%1)").arg(table)));
        for (query.First(); !query.Eof(); query.Next())
            types.insert(query.AsString("name"), query.AsString("type").toUpper());
        return types;
    }
    static QStringList Column(const CDbConnection& connection, const CSQLStatement& statement)
    {
        CDbQuery query(connection);
        OpenQueryGuarded(query, statement);
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << query.Field(0).toString();
        return values;
    }
    static void Exec(const CDbConnection& connection, const CSQLStatement& statement)
    {
        CDbQuery query(connection);
        ExecQueryGuarded(query, statement);
    }
    void Import(const QByteArray& file, const CDbConnection& target, const QString& table, QByteArray flags = {})
    {
        CMatInOut in;
        ASSERT_TRUE(in.ReadFile(file));
        if (flags.isEmpty())
            flags.fill(1, in.GetRecordCount());
        CDbQuery query(target);
        in.ImportRecords(query, flags, table);
    }
    void ExecProject(const char* sql) { Exec(m_project.ProjectCon, CSQLStatement(sql)); }
    QStringList Walls() { return ProjectColumn("select catergory || ':' || Name || '=' || K_S from OutsideWall_Lib order by ID"); }
};
} // namespace

TEST_F(LibraryExchange, EveryLibraryTravelsFieldByFieldIntoABlankDatabase)
{
    auto blankProject = Copy(QStringLiteral("Project/ProjectModule.dat"), QStringLiteral("Blank"));
    auto blankSystem = Copy(QStringLiteral("System/SysData.dat"), QStringLiteral("BlankSystem"));
    for (int index = 0; index < LibIndexCount; ++index) {
        if (LibColumnCount(index) == 0)
            continue;
        SCOPED_TRACE(LibIndexName(index).toStdString());
        const bool weather = index == LibIndexWeather;
        const CDbConnection& source = weather ? m_sysParam.ADOConnection2 : m_project.ProjectCon;
        const CDbConnection& target = weather ? *blankSystem : *blankProject;
        const QString table = LibIndexTable(index);
        const QString nameKey = weather ? QStringLiteral("City") : QStringLiteral("Name");
        const QString name = QStringLiteral("往返'%1").arg(index);

        // One row with a value in every column of the set: texts with a quote, reals that no
        // short decimal holds exactly, integers.
        const auto types = ColumnTypes(source, table);
        QStringList columns;
        QVariantList values;
        for (int p = 0; p < LibColumnCount(index); ++p) {
            const QString key = LibColumnKeyAt(index, p);
            const QString type = types.value(key);
            columns << key;
            const SFieldRange* range = CFieldRanges::Find(key);
            const bool bounded = range && std::isfinite(range->Min) && std::isfinite(range->Max);
            if (key == nameKey)
                values << name;
            else if (type.contains("REAL") && bounded) // within what a building can have
                values << range->Min + (range->Max - range->Min) / (p + 3 + index);
            else if (type.contains("REAL"))
                values << 1.0 / (p + 3) + index;
            else if (type.contains("INT") && bounded) // a code within its entries
                values << static_cast<int>(range->Max);
            else if (type.contains("INT"))
                values << p + 7;
            else
                values << QStringLiteral("文'本%1").arg(p);
        }
        // A city's daily range is the one its design dry bulb and daily mean give (GB 50736's design day).
        if (weather) {
            const auto value = [&](const char* column) -> QVariant& { return values[columns.indexOf(QLatin1String(column))]; };
            value("SummerTemperatueRange") =
                (value("SummerAirConditioningDesignDrybulbTemperature").toDouble() -
                 value("SummerAirConditioningDailyAverageDesignDrybulbTemperature").toDouble()) /
                0.52;
        }
        // A use's equipment per m² of floor is what a room can hold together (motors at a new motor's
        // efficiency).
        if (index == LibIndexRoomUse)
            for (const char* column : {"ElectricEquipmentPower", "HeatingEquipmentPower", "ElectronicEquipmentPower"})
                values[columns.indexOf(QLatin1String(column))] = 1000.0 / (columns.indexOf(QLatin1String(column)) + 3);
        Exec(source, CSQLStatement(QStringLiteral("insert into %1 (%2) values (%3)")
                                       .arg(table, columns.join(','), QString("?,").repeated(columns.size()).chopped(1)),
                                   values));

        CDbQuery dataSet(source);
        OpenQueryGuarded(dataSet, CSQLStatement(QStringLiteral("select * from %1").arg(table)));
        QByteArray flags(dataSet.RecordCount(), 0);
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            flags[dataSet.RecNo() - 1] = dataSet.AsString(nameKey) == name ? 1 : 0;
        CMatInOut out;
        // Keys whose low byte is 0 leave the bytes unmasked; they read back like any other.
        int turn = 0;
        out.KeySource = [&turn] {
            ++turn;
            return (turn % 4) * 256 + (turn % 4 == 0 ? 37 : 0);
        };
        out.Init(QStringLiteral("工程数据"), index, 1);
        const QString path = m_folder.File(QStringLiteral("User/export") + LibFileExt(index));
        QString error;
        ASSERT_EQ(out.WriteFile(path, dataSet, flags, table, error), 1) << error.toStdString();

        CMatInOut in;
        ASSERT_TRUE(in.LoadFile(path));
        ASSERT_EQ(in.GetRecordCount(), 1);
        EXPECT_EQ(in.GetRecordName(0), name);
        EXPECT_EQ(in.LibraryIndex(), index);
        EXPECT_EQ(in.Captions().size(), LibColumnCount(index));
        EXPECT_EQ(in.HeaderTexts().value(4), table);
        CDbQuery importQuery(target);
        in.ImportRecords(importQuery, QByteArray(1, 1), table);

        CDbQuery back(target);
        OpenQueryGuarded(back, CSQLStatement(QStringLiteral("select * from %1 where %2 = ?").arg(table, nameKey), {name}));
        ASSERT_EQ(back.RecordCount(), 1);
        for (int p = 0; p < columns.size(); ++p) {
            const QVariant stored = back.FieldByName(columns[p]);
            if (values[p].typeId() == QMetaType::Double)
                EXPECT_EQ(stored.toDouble(), values[p].toDouble()) << columns[p].toStdString();
            else
                EXPECT_EQ(stored.toString(), values[p].toString()) << columns[p].toStdString();
        }
    }
    EXPECT_EQ(Dialogs().MessageBoxes.size(), 0);
}

TEST_F(LibraryExchange, ForeignNewerOrDamagedFilesAreRefusedWhole)
{
    const QList<QStringList> one = {{QStringLiteral("甲"), QStringLiteral("A"), QStringLiteral("1.5"), QString()}};
    const QByteArray good = FileBytes(1, kWallCaptions, one);
    struct SCase
    {
        const char* what;
        QByteArray bytes;
        const char* message; // null: read
    };
    const SCase cases[] = {
        {"version 100", good, nullptr},
        {"version 0", FileBytes(1, kWallCaptions, one, "ZIROVI", 0), nullptr},
        {"version -3", FileBytes(1, kWallCaptions, one, "ZIROVI", -3), nullptr},
        {"version 101", FileBytes(1, kWallCaptions, one, "ZIROVI", 101), "无法处理库文件格式"},
        {"other magic", FileBytes(1, kWallCaptions, one, "ZIROVX"), "文件格式不正确"},
        {"library 11", FileBytes(11, kWallCaptions, one), "无法处理库文件格式"},
        {"library 22", FileBytes(22, kWallCaptions, one), "无法处理库文件格式"},
        {"library -1", FileBytes(-1, kWallCaptions, one), "无法处理库文件格式"},
        {"a byte after the end", good + 'x', "文件格式不正确"},
        {"a count past the end", FileBytes(1, kWallCaptions, {}).chopped(4) + Int(1000000), "文件格式不正确"},
        {"a negative count", FileBytes(1, kWallCaptions, {}).chopped(4) + Int(-1), "文件格式不正确"},
        {"records without columns", FileBytes(1, {}, {}).chopped(4) + Int(5), "文件格式不正确"},
        {"a text", QByteArray("plain text, not a library file"), "文件格式不正确"},
        {"nothing", QByteArray(), "文件格式不正确"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Dialogs().MessageBoxes.clear();
        CMatInOut in;
        const bool read = in.ReadFile(c.bytes);
        EXPECT_EQ(read, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
            EXPECT_EQ(Dialogs().MessageBoxes[0].message, QString::fromUtf8(c.message));
            EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("错误"));
            EXPECT_EQ(Dialogs().MessageBoxes[0].icon, 1); // the error icon of its caption
            EXPECT_EQ(in.GetRecordCount(), 0);
            EXPECT_TRUE(in.Captions().isEmpty());
        } else {
            EXPECT_EQ(in.GetRecordName(0), QStringLiteral("A"));
            EXPECT_EQ(in.Value(0, QStringLiteral("保温材料")), QString()); // an empty text reads back empty
        }
    }

    // A bit flipped anywhere: read (a flip in a text) or refused with one message.
    for (const QByteArray& flipped : FileVariants::BitFlips(good, 48)) {
        Dialogs().MessageBoxes.clear();
        CMatInOut in;
        if (in.ReadFile(flipped))
            EXPECT_LE(in.GetRecordCount(), 1);
        else
            EXPECT_EQ(Dialogs().MessageBoxes.size(), 1);
    }

    // Chosen as a file: a FIFO hung the import, a link to /dev/zero grew without end.
    for (const FileVariants::SMaker& maker : FileVariants::NonRegularFiles()) {
        SCOPED_TRACE(maker.what);
        const QString path = m_folder.File(QStringLiteral("User/") + QString::fromLatin1(maker.what).replace('/', '_') + ".wq");
        ASSERT_TRUE(maker.make(path));
        Dialogs().MessageBoxes.clear();
        CMatInOut in;
        EXPECT_FALSE(in.LoadFile(path));
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes[0].message,
                  QStringLiteral("无法读取库文件%1：不是普通文件（设备、管道或套接字），不能读取").arg(path));
        EXPECT_EQ(in.GetRecordCount(), 0);
    }
}

// The texts are GBK as the format has them; another tool may write the whole file in UTF-8 or
// UTF-16, read by the one rule of CFileTextDecoder (a name GBK wrote reads back, "FUZZ路" is no
// "FUZZ·"). A text of another encoding than the file's or of none, or with a control character,
// refuses it, named.
TEST_F(LibraryExchange, TextsAreReadInTheirCodesAndWhatNoCodeReadsIsRefusedNamed)
{
    const QString pasted = QStringLiteral("FUZZ办公室窗");
    const QStringList record{QStringLiteral("甲"), QStringLiteral("外墙A"), QStringLiteral("1.5"), QStringLiteral("岩棉")};
    const QByteArray gbk = FileBytes(1, kWallCaptions, {record});
    QByteArray (*utf8)(const QString&) = [](const QString& text) { return text.toUtf8(); };
    // The GBK file with one of its texts as the bytes given.
    const auto with = [&gbk](const QString& text, const QByteArray& bytes) {
        QByteArray file = gbk;
        return file.replace(LibraryFileText(text), LibraryFileMasked(bytes));
    };
    const QString intro = QStringLiteral("库文件的文字应为GBK编码（或整个文件为UTF-8或UTF-16编码），下列文字不是，文件没有导入：\n");
    const QString neither = QStringLiteral("含有GBK和UTF-8都不能读的字节");
    const QByteArray wall = CGbkCodec::ToGbk(QStringLiteral("外墙"));
    struct SCase
    {
        const char* what;
        QByteArray bytes;
        QString name;    // read: the record's name
        QString refusal; // refused: the lines after the introduction
    };
    const SCase cases[] = {
        {"GBK throughout", gbk, QStringLiteral("外墙A"), {}},
        {"UTF-8 throughout",
         LibraryFileBytes(1, kWallCaptions,
                          {{QStringLiteral("甲"), pasted, QStringLiteral("1.5"), QStringLiteral("岩棉")}},
                          QStringLiteral("ZIROVI"), 100, utf8),
         pasted, {}},
        {"a name in UTF-8 among GBK", with(QStringLiteral("外墙A"), QStringLiteral("FUZZ办公室").toUtf8()),
         QStringLiteral("FUZZ办公室"), {}},
        {"a name in UTF-8 that GBK reads too, among GBK, is GBK (and named)", with(QStringLiteral("外墙A"), pasted.toUtf8()),
         QStringLiteral("FUZZ鍔炲叕瀹ょ獥"), {}},
        {"GBK that UTF-8 reads as FUZZ·", with(QStringLiteral("外墙A"), CGbkCodec::ToGbk(QStringLiteral("FUZZ路"))),
         QStringLiteral("FUZZ路"), {}},
        {"GBK that UTF-8 reads as Low-Eλ", with(QStringLiteral("外墙A"), CGbkCodec::ToGbk(QStringLiteral("Low-E位"))),
         QStringLiteral("Low-E位"), {}},
        {"a lead byte without its second", with(QStringLiteral("外墙A"), wall + "\xB0"), {},
         QStringLiteral("第1条记录“外墙\uFFFD”的名称") + neither},
        {"a second byte GBK does not take", with(QStringLiteral("外墙A"), wall + "\xB0\x30"), {},
         QStringLiteral("第1条记录“外墙\uFFFD0”的名称") + neither},
        {"a user-defined sign", with(QStringLiteral("岩棉"), "\xAA\xA1"), {},
         QStringLiteral("第1条记录“外墙A”的保温材料") + neither},
        {"a byte 0xFF in a caption", with(QStringLiteral("保温材料"), "\xFF"), {},
         QStringLiteral("第4列的列名“\uFFFD”") + neither},
        {"a GBK name in a UTF-8 file",
         LibraryFileBytes(1, kWallCaptions, {record}, QStringLiteral("ZIROVI"), 100, utf8)
             .replace(LibraryFileMasked(utf8(QStringLiteral("岩棉"))), LibraryFileText(QStringLiteral("岩棉"))),
         QStringLiteral("外墙A"), {}},
        {"a Latin name in UTF-8 among GBK", with(QStringLiteral("外墙A"), QByteArray("Caf\xC3\xA9")),
         QStringLiteral("Café"), {}},
        {"a Latin name in UTF-8 behind its byte-order mark", with(QStringLiteral("外墙A"), QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9")),
         QStringLiteral("Café"), {}},
        {"U+0085 in a UTF-8 name",
         LibraryFileBytes(1, kWallCaptions, {{QStringLiteral("甲"), QStringLiteral("FUZZ\u0085窗"), QStringLiteral("1.5"), QStringLiteral("岩棉")}},
                          QStringLiteral("ZIROVI"), 100, utf8),
         {}, QStringLiteral("第1条记录“FUZZ\uFFFD窗”的名称含有控制字符U+0085")},
        {"U+2028 in a UTF-8 name",
         LibraryFileBytes(1, kWallCaptions, {{QStringLiteral("甲"), QStringLiteral("FUZZ\u2028窗"), QStringLiteral("1.5"), QStringLiteral("岩棉")}},
                          QStringLiteral("ZIROVI"), 100, utf8),
         {}, QStringLiteral("第1条记录“FUZZ\uFFFD窗”的名称含有控制字符U+2028")},
        {"a surrogate coded in UTF-8 in a UTF-8 file",
         LibraryFileBytes(1, kWallCaptions, {record}, QStringLiteral("ZIROVI"), 100, utf8)
             .replace(LibraryFileMasked(utf8(QStringLiteral("岩棉"))), LibraryFileMasked("\xED\xA0\xBD\xED\xB8\x80")),
         {}, QStringLiteral("第1条记录“外墙A”的保温材料含有UTF-8不允许的代理项编码（U+D800至U+DFFF）")},
        // GBK that UTF-8 reads too, as "Ŀ": the file's own reading stands.
        {"a GBK name that is valid UTF-8", with(QStringLiteral("外墙A"), QByteArray("\xC4\xBF")), QStringLiteral("目"), {}},
        {"a name in UTF-16 among GBK", with(QStringLiteral("外墙A"), QByteArray("t\0w\0i\0n\0", 8)), {},
         QStringLiteral("第1条记录“twin”的名称是UTF-16编码，而文件的其他文字是GBK编码")},
        {"a NUL in a name", with(QStringLiteral("外墙A"), wall + QByteArray("\0A", 2)), {},
         QStringLiteral("第1条记录“外墙\uFFFDA”的名称含有控制字符0x00")},
        {"a line feed in a caption", with(QStringLiteral("保温材料"), CGbkCodec::ToGbk(QStringLiteral("保温\n材料"))), {},
         QStringLiteral("第4列的列名“保温\uFFFD材料”含有控制字符0x0a")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Dialogs().MessageBoxes.clear();
        CMatInOut in;
        EXPECT_EQ(in.ReadFile(c.bytes), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
            EXPECT_EQ(in.GetRecordName(0), c.name);
            EXPECT_EQ(in.Value(0, QStringLiteral("保温材料")), QStringLiteral("岩棉"));
        } else {
            ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
            EXPECT_EQ(Dialogs().MessageBoxes[0].message, intro + c.refusal);
            EXPECT_EQ(in.GetRecordCount(), 0);
        }
    }

    // A file of GBK is GBK by its format, silently where UTF-8 would read its texts as other signs;
    // a text that is likely UTF-8 pasted among GBK is named, so is one read in UTF-8 among GBK, and
    // in a file taken as UTF-8 a text that GBK reads too.
    for (const auto& [bytes, note] :
         {std::pair{cases[0].bytes, QString()},
          std::pair{with(QStringLiteral("外墙A"), QByteArray("Caf\xC3\xA9")),
                    QStringLiteral("库文件的文字按GBK编码读取，其中“Café”按UTF-8编码读取（按GBK编码则读作“Caf茅”）。")},
          std::pair{cases[3].bytes,
                    QStringLiteral(
                        "库文件的文字按GBK编码读取，其中“FUZZ鍔炲叕瀹ょ獥”按UTF-8编码则读作“FUZZ办公室窗”")},
          std::pair{cases[1].bytes, QStringLiteral("库文件的文字按UTF-8编码读取，其中")}}) {
        CMatInOut in;
        ASSERT_TRUE(in.ReadFile(bytes));
        if (note.isEmpty())
            EXPECT_EQ(in.ReadingNote(), QString()) << in.ReadingNote().toStdString();
        else
            EXPECT_TRUE(in.ReadingNote().startsWith(note)) << in.ReadingNote().toStdString();
    }

    // Imported, the UTF-8 file's name is the one written.
    ExecProject("delete from OutsideWall_Lib");
    Import(cases[1].bytes, m_project.ProjectCon, QStringLiteral("OutsideWall_Lib"));
    EXPECT_EQ(Walls(), QStringList{QStringLiteral("甲:FUZZ办公室窗=1.5")});
}

// Records named in UTF-8 in every alphabet GBK reads as Chinese, and with a unit's sign, among
// GBK records, read and import as written; the note shown before the import names every one of
// them with what GBK would make of it, however many there are.
TEST_F(LibraryExchange, NamesOfEveryAlphabetInUtf8ImportAsWrittenEachNamedBeforehand)
{
    const std::vector<QString>& names = TextBytes::OtherAlphabetNames();
    QList<QStringList> records{{QStringLiteral("甲"), QStringLiteral("外墙A"), QStringLiteral("1.5"), QStringLiteral("岩棉")}};
    for (size_t i = 0; i < names.size(); ++i)
        records << QStringList{QStringLiteral("甲"), QStringLiteral("NAME%1").arg(i), QStringLiteral("1.5"), QStringLiteral("岩棉")};
    QByteArray file = FileBytes(1, kWallCaptions, records);
    QStringList named, walls{QStringLiteral("甲:外墙A=1.5")};
    for (size_t i = 0; i < names.size(); ++i) {
        file.replace(LibraryFileText(QStringLiteral("NAME%1").arg(i)), LibraryFileMasked(names[i].toUtf8()));
        named << QStringLiteral("“%1”按UTF-8编码读取（按GBK编码则读作“%2”）").arg(names[i], TextBytes::GbkReadingOfUtf8(names[i]));
        walls << QStringLiteral("甲:%1=1.5").arg(names[i]);
    }
    CMatInOut in;
    ASSERT_TRUE(in.ReadFile(file));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(in.GetRecordName(static_cast<int>(i) + 1), names[i]);
    EXPECT_EQ(in.ReadingNote(), QStringLiteral("库文件的文字按GBK编码读取，其中%1。").arg(named.join(QStringLiteral("，"))));
    ExecProject("delete from OutsideWall_Lib");
    Import(file, m_project.ProjectCon, QStringLiteral("OutsideWall_Lib"));
    EXPECT_EQ(Walls(), walls);
}

// A whole file written by another tool in any of the codes, its magic too, imports as written:
// silently where the file says its code (GBK, or marks), with a note where GBK reads it too.
TEST_F(LibraryExchange, AFileInEveryCodeImportsAsWritten)
{
    using TextBytes::Code;
    const struct
    {
        const char* what;
        QByteArray (*encode)(const QString&);
        bool noted;
    } codes[] = {
        {"GBK", [](const QString& t) { return TextBytes::Of(t, Code::Gbk); }, false},
        {"UTF-8", [](const QString& t) { return TextBytes::Of(t, Code::Utf8); }, true},
        {"UTF-8 marked", [](const QString& t) { return TextBytes::Of(t, Code::Utf8Marked); }, false},
        {"UTF-16LE", [](const QString& t) { return TextBytes::Of(t, Code::Utf16LE); }, true},
        {"UTF-16LE marked", [](const QString& t) { return TextBytes::Of(t, Code::Utf16LEMarked); }, false},
        {"UTF-16BE", [](const QString& t) { return TextBytes::Of(t, Code::Utf16BE); }, true},
        {"UTF-16BE marked", [](const QString& t) { return TextBytes::Of(t, Code::Utf16BEMarked); }, false},
    };
    const QStringList record{QStringLiteral("甲"), QStringLiteral("FUZZ办公室窗"), QStringLiteral("1.5"),
                             QStringLiteral("泡沫")};
    for (const auto& code : codes) {
        SCOPED_TRACE(code.what);
        Dialogs().MessageBoxes.clear();
        CMatInOut in;
        ASSERT_TRUE(in.ReadFile(
            LibraryFileBytes(1, kWallCaptions, {record}, QStringLiteral("ZIROVI"), 100, code.encode)));
        EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
        EXPECT_EQ(in.GetRecordName(0), QStringLiteral("FUZZ办公室窗"));
        EXPECT_EQ(in.Value(0, QStringLiteral("保温材料")), QStringLiteral("泡沫"));
        EXPECT_EQ(in.HeaderTexts().value(0), QStringLiteral("系统数据"));
        EXPECT_EQ(!in.ReadingNote().isEmpty(), code.noted) << in.ReadingNote().toStdString();
    }
}

TEST_F(LibraryExchange, ATruncatedFileImportsNothing)
{
    QList<QStringList> records;
    for (int i = 0; i < 5; ++i)
        records << QStringList{QStringLiteral("甲"), QStringLiteral("墙%1").arg(i), QString::number(0.5 + i), QStringLiteral("岩棉")};
    const QByteArray file = FileBytes(1, kWallCaptions, records);
    const QStringList before = Walls();
    for (int length = 0; length < file.size(); length += 10) {
        SCOPED_TRACE(length);
        Dialogs().MessageBoxes.clear();
        CMatInOut in;
        EXPECT_FALSE(in.ReadFile(file.left(length)));
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        CDbQuery query(m_project.ProjectCon);
        in.ImportRecords(query, QByteArray(5, 1), QStringLiteral("OutsideWall_Lib"));
    }
    EXPECT_EQ(Walls(), before);
}

TEST_F(LibraryExchange, AConstructionIsMatchedByNameAndCategoryAndUpdatedAlone)
{
    ExecProject("delete from OutsideWall_Lib");
    Exec(m_project.ProjectCon, CSQLStatement("insert into OutsideWall_Lib (Name, catergory, K_S, InsulationMaterials) "
                                             "values ('A', '甲', 1, '岩棉'), ('A', '乙', 2, '岩棉')"));
    Dialogs().SelectAnswers = {0}; // 覆盖已有系统材料
    Import(FileBytes(1, kWallCaptions,
                     {{QStringLiteral("乙"), QStringLiteral("A"), QStringLiteral("3"), QString()},
                      {QString(), QStringLiteral("B"), QStringLiteral("4"), QString()},
                      {QStringLiteral("甲"), QStringLiteral("C"), QString(), QString()}}),
           m_project.ProjectCon, QStringLiteral("OutsideWall_Lib"));
    // 乙's A updated alone, its empty value leaving the stored one; B stored under 标准材料; C
    // without a K_S value skipped.
    EXPECT_EQ(Walls(), QStringList({"甲:A=1.0", "乙:A=3.0", "标准材料:B=4.0"}));
    EXPECT_EQ(ProjectColumn("select InsulationMaterials from OutsideWall_Lib where Name = 'A'"),
              QStringList({"岩棉", "岩棉"}));
}

// 导入到系统库 wrote a record over the system's record of its name unasked: a record that would
// change it is asked about, named, "使用原" preselected; "新增" stores it beside under a free name, a
// record alike asks nothing, and the report counts what was added, written over and kept, and names
// the name a record added beside took.
TEST_F(LibraryExchange, ARecordOfANameTheLibraryHoldsIsWrittenOverOnlyWhenTheUserSaysSo)
{
    const QByteArray file =
        FileBytes(1, kWallCaptions,
                  {{QStringLiteral("标准材料"), QStringLiteral("砖墙"), QStringLiteral("1.5"), QString()},
                   {QStringLiteral("标准材料"), QStringLiteral("板墙"), QStringLiteral("2"), QString()},
                   {QStringLiteral("标准材料"), QStringLiteral("新墙"), QStringLiteral("0.8"), QString()}});
    const QString held = QStringLiteral("标准材料:砖墙=0.585");
    const struct
    {
        int answer; // of "覆盖已有系统材料", "新增系统材料", "使用原系统材料"; -1 closed
        QStringList walls;
        QString counts;
    } cases[] = {
        {2,
         {held, "标准材料:板墙=2.0", "标准材料:新墙=0.8"},
         QStringLiteral("已导入1条记录到系统数据：新增1条，覆盖0条，保留原有2条。")},
        {-1,
         {held, "标准材料:板墙=2.0", "标准材料:新墙=0.8"},
         QStringLiteral("已导入1条记录到系统数据：新增1条，覆盖0条，保留原有2条。")},
        {1,
         {held, "标准材料:板墙=2.0", "标准材料:砖墙 [副本1]=1.5", "标准材料:新墙=0.8"},
         QStringLiteral("已导入2条记录到系统数据：新增2条，覆盖0条，保留原有1条。\n下列记录因库中已有同名的记录，以新的名称新增：\n"
                        "砖墙 → 砖墙 [副本1]")},
        {0,
         {"标准材料:砖墙=1.5", "标准材料:板墙=2.0", "标准材料:新墙=0.8"},
         QStringLiteral("已导入2条记录到系统数据：新增1条，覆盖1条，保留原有1条。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ExecProject("delete from OutsideWall_Lib");
        ExecProject("insert into OutsideWall_Lib (Name, catergory, K_S) values ('砖墙', '标准材料', 0.585), "
                    "('板墙', '标准材料', 2)");
        Dialogs().Selects.clear();
        Dialogs().SelectAnswers = {c.answer};
        CMatInOut in;
        ASSERT_TRUE(in.ReadFile(file));
        CDbQuery query(m_project.ProjectCon);
        const SLibImportReport report =
            in.ImportRecords(query, QByteArray(3, 1), QStringLiteral("OutsideWall_Lib"));
        ASSERT_EQ(Dialogs().Selects.size(), 1) << "板墙 alike and 新墙 new ask nothing";
        EXPECT_EQ(Dialogs().Selects[0].title, QStringLiteral("系统材料中已经存在该材料：“砖墙”"));
        // Records follow: each answer is offered for them too.
        EXPECT_EQ(Dialogs().Selects[0].options,
                  QStringList({QStringLiteral("覆盖已有系统材料"), QStringLiteral("新增系统材料"),
                               QStringLiteral("使用原系统材料"), QStringLiteral("覆盖已有系统材料（其余同名的也照此处理）"),
                               QStringLiteral("新增系统材料（其余同名的也照此处理）"),
                               QStringLiteral("使用原系统材料（其余同名的也照此处理）")}));
        EXPECT_EQ(Dialogs().Selects[0].preselected, 2);
        EXPECT_EQ(Walls(), c.walls);
        EXPECT_EQ(report.Text(QStringLiteral("系统数据")), c.counts);
    }
}

// A record stored beside the library's row of its name ("新增") takes a name that neither the library
// nor a record of the file holds: a copy "砖墙 [副本1]" exported with its original comes in under its
// own name, never asked about as the library's nor written over the record stored before it, and a
// [副本1] the library holds moves the name on to [副本2]; the report names the name taken.
TEST_F(LibraryExchange, ARecordStoredBesideTakesANameNoRowAndNoRecordOfTheFileHolds)
{
    const struct
    {
        const char* held; // besides 砖墙 = 0.585
        QList<QStringList> records;
        QStringList walls;
        QString report;
    } cases[] = {
        {"",
         {{QStringLiteral("标准材料"), QStringLiteral("砖墙"), QStringLiteral("1.5"), QString()},
          {QStringLiteral("标准材料"), QStringLiteral("砖墙 [副本1]"), QStringLiteral("1.2"), QString()}},
         {"标准材料:砖墙=0.585", "标准材料:砖墙 [副本2]=1.5", "标准材料:砖墙 [副本1]=1.2"},
         QStringLiteral("已导入2条记录到系统数据：新增2条，覆盖0条，保留原有0条。\n下列记录因库中已有同名的记录，以新的名称新增：\n"
                        "砖墙 → 砖墙 [副本2]")},
        {", ('砖墙 [副本1]', '标准材料', 0.7)",
         {{QStringLiteral("标准材料"), QStringLiteral("砖墙"), QStringLiteral("1.5"), QString()},
          {QStringLiteral("标准材料"), QStringLiteral("新墙"), QStringLiteral("0.8"), QString()}},
         {"标准材料:砖墙=0.585", "标准材料:砖墙 [副本1]=0.7", "标准材料:砖墙 [副本2]=1.5", "标准材料:新墙=0.8"},
         QStringLiteral("已导入2条记录到系统数据：新增2条，覆盖0条，保留原有0条。\n下列记录因库中已有同名的记录，以新的名称新增：\n"
                        "砖墙 → 砖墙 [副本2]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        ExecProject("delete from OutsideWall_Lib");
        Exec(m_project.ProjectCon,
             CSQLStatement(QStringLiteral("insert into OutsideWall_Lib (Name, catergory, K_S) values ('砖墙', '标准材料', 0.585)%1")
                               .arg(QString::fromUtf8(c.held))));
        Dialogs().Selects.clear();
        Dialogs().SelectAnswers = {1, 0}; // 新增系统材料; 覆盖 were a second question asked
        CMatInOut in;
        ASSERT_TRUE(in.ReadFile(FileBytes(1, kWallCaptions, c.records)));
        CDbQuery query(m_project.ProjectCon);
        const SLibImportReport report = in.ImportRecords(query, QByteArray(2, 1), QStringLiteral("OutsideWall_Lib"));
        ASSERT_EQ(Dialogs().Selects.size(), 1) << "asked about the library's 砖墙 alone";
        EXPECT_EQ(Walls(), c.walls);
        EXPECT_EQ(report.Text(QStringLiteral("系统数据")), c.report);
    }
}

// Many records of names the library holds with other values: one answer may go for the rest, which
// are then brought in alike without a question; answered for one alone, the next is asked again.
TEST_F(LibraryExchange, AnAnswerForTheRestIsTakenByTheRecordsThatFollow)
{
    const QByteArray file =
        FileBytes(1, kWallCaptions,
                  {{QStringLiteral("标准材料"), QStringLiteral("甲墙"), QStringLiteral("1.5"), QString()},
                   {QStringLiteral("标准材料"), QStringLiteral("乙墙"), QStringLiteral("2.5"), QString()},
                   {QStringLiteral("标准材料"), QStringLiteral("丙墙"), QStringLiteral("3.5"), QString()}});
    const QStringList held{"标准材料:甲墙=1.0", "标准材料:乙墙=2.0", "标准材料:丙墙=3.0"};
    const QStringList file3{"标准材料:甲墙=1.5", "标准材料:乙墙=2.5", "标准材料:丙墙=3.5"};
    const struct
    {
        QList<int> answers; // 0..2 for the record, 3..5 for the rest too
        int asked;
        QStringList walls;
    } cases[] = {
        {{3}, 1, file3},
        {{5}, 1, held},
        {{0, 2, 0}, 3, {"标准材料:甲墙=1.5", "标准材料:乙墙=2.0", "标准材料:丙墙=3.5"}},
        {{2, 4}, 2,
         {"标准材料:甲墙=1.0", "标准材料:乙墙=2.0", "标准材料:丙墙=3.0", "标准材料:乙墙 [副本1]=2.5",
          "标准材料:丙墙 [副本1]=3.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.first());
        ExecProject("delete from OutsideWall_Lib");
        ExecProject("insert into OutsideWall_Lib (Name, catergory, K_S) values ('甲墙', '标准材料', 1), "
                    "('乙墙', '标准材料', 2), ('丙墙', '标准材料', 3)");
        Dialogs().Selects.clear();
        Dialogs().SelectAnswers = c.answers;
        CMatInOut in;
        ASSERT_TRUE(in.ReadFile(file));
        CDbQuery query(m_project.ProjectCon);
        in.ImportRecords(query, QByteArray(3, 1), QStringLiteral("OutsideWall_Lib"));
        EXPECT_EQ(Dialogs().Selects.size(), c.asked);
        // The last record has no rest to answer for.
        if (c.asked == 3)
            EXPECT_EQ(Dialogs().Selects[2].options.size(), 3);
        EXPECT_EQ(Walls(), c.walls);
    }
}

TEST_F(LibraryExchange, UncheckedAndUnnamedRecordsStayOut)
{
    ExecProject("delete from OutsideWall_Lib");
    Import(FileBytes(1, kWallCaptions,
                     {{QStringLiteral("甲"), QStringLiteral("A"), QStringLiteral("1"), QString()},
                      {QStringLiteral("甲"), QString(), QStringLiteral("9"), QString()},
                      {QStringLiteral("甲"), QStringLiteral("B"), QStringLiteral("2"), QString()},
                      {QStringLiteral("甲"), QStringLiteral("C"), QStringLiteral("3"), QString()}}),
           m_project.ProjectCon, QStringLiteral("OutsideWall_Lib"), QByteArray("\1\0\1", 3));
    EXPECT_EQ(Walls(), QStringList({"甲:A=1.0", "甲:C=3.0"}));
}

// Two names GBK cannot hold would both become "?窗" in the file and one row at import: the export
// names every text it cannot write and writes no file. A record without a name and names met twice
// are named by the import and counted as what was stored.
TEST_F(LibraryExchange, NamesGbkCannotHoldEmptyNamesAndTwinNamesAreEachReported)
{
    ExecProject("delete from OutsideWall_Lib");
    Exec(m_project.ProjectCon,
         CSQLStatement("insert into OutsideWall_Lib (Name, catergory, K_S) values "
                       "('😀窗', '工程', 1.1), ('😁窗', '工程', 2.2), ('墙', '🏠类', 3.3), "
                       "('砖墙', '工程', 4.4)"));
    CDbQuery dataSet(m_project.ProjectCon);
    OpenQueryGuarded(dataSet, CSQLStatement("select * from OutsideWall_Lib order by ID"));
    CMatInOut out;
    out.Init(QStringLiteral("工程数据"), 1, 4);
    const QString path = m_folder.File(QStringLiteral("User/emoji.wq"));
    QString error;
    EXPECT_EQ(out.WriteFile(path, dataSet, QByteArray(4, 1), QStringLiteral("OutsideWall_Lib"), error), -1);
    EXPECT_EQ(error,
              QStringLiteral("库文件以GBK编码保存，下列文字中有它不能保存的字符，文件没有导出，请先改名：\n"
                             "“😀窗”\n“😁窗”\n“墙”的库名称“🏠类”"));
    EXPECT_FALSE(QFile::exists(path));
    // Without them the file is written, and says how many records it holds.
    EXPECT_EQ(
        out.WriteFile(path, dataSet, QByteArray("\0\0\0\1", 4), QStringLiteral("OutsideWall_Lib"), error), 1);

    ExecProject("delete from OutsideWall_Lib");
    CMatInOut in;
    ASSERT_TRUE(in.ReadFile(
        FileBytes(1, kWallCaptions,
                  {{QStringLiteral("工程"), QStringLiteral("A"), QStringLiteral("1.1"), QString()},
                   {QStringLiteral("工程"), QString(), QStringLiteral("9"), QString()},
                   {QStringLiteral("工程"), QStringLiteral("A"), QStringLiteral("2.2"), QString()},
                   {QStringLiteral("工程"), QStringLiteral("B"), QString(), QString()},
                   {QStringLiteral("其它"), QStringLiteral("A"), QStringLiteral("5.5"), QString()},
                   {QStringLiteral("工程"), QStringLiteral("C"), QStringLiteral("3.3"), QString()},
                   // Blanks around a name carry nothing: the same name again.
                   {QStringLiteral("工程 "), QStringLiteral("C "), QStringLiteral("3.4"), QString()}})));
    CDbQuery query(m_project.ProjectCon);
    const SLibImportReport report =
        in.ImportRecords(query, QByteArray(6, 1), QStringLiteral("OutsideWall_Lib"));
    EXPECT_EQ(Walls(), QStringList({"工程:A=2.2", "其它:A=5.5", "工程:C=3.4"}));
    EXPECT_EQ(report.Imported(), 3);
    EXPECT_EQ(report.Text(QStringLiteral("系统数据")),
              QStringLiteral("已导入3条记录到系统数据：新增3条，覆盖0条，保留原有0条。\n未导入2条记录：\n第2"
                             "条记录没有名称\n“B”没有传热系数\n"
                             "文件中下列名称有多条记录，按文件中的顺序导入，后面的记录覆盖了前面的：\n“A”（2"
                             "条）\n“C”（2条）"));
}

// The disk takes no more while the file is written: the file exported before stays whole, and the
// message names the file and the cause.
TEST_F(LibraryExchange, AFailedWriteKeepsTheOldExchangeFileAndNamesTheCause)
{
    CDbQuery dataSet(m_project.ProjectCon);
    OpenQueryGuarded(dataSet, CSQLStatement("select * from RoomOccupation"));
    ASSERT_GT(dataSet.RecordCount(), 0);
    const QString path = m_folder.File(QStringLiteral("User/uses.fjyt"));
    CFileSizeLimit::Write(path, "an older export");
    CMatInOut out;
    out.Init(QStringLiteral("工程数据"), LibIndexRoomUse, 1);
    QString error;
    {
        CFileSizeLimit full;
        EXPECT_EQ(out.WriteFile(path, dataSet, QByteArray(1, 1), QStringLiteral("RoomOccupation"), error),
                  -1);
    }
    EXPECT_EQ(error, QStringLiteral("无法写入文件%1：文件超过了系统允许的大小").arg(path));
    EXPECT_EQ(CFileSizeLimit::Read(path), "an older export");
}

TEST_F(LibraryExchange, ALayeredConstructionIsComputedAndItsLayersReplaced)
{
    ExecProject("delete from OutsideWall_Lib");
    const QList<QStringList> layers = {
        {QStringLiteral("外保温"), QStringLiteral("L墙"), QStringLiteral("水泥砂浆"), "20", "0.93", "1", "1800", "1.05"},
        {QString(), QString(), QStringLiteral("粘土砖"), "240", "0.81", "1", "1800", "1.05"},
        {QString(), QString(), QStringLiteral("聚苯板"), "50", "0.042", "1.2", "20", "1.38"}};
    CMatInOut in;
    ASSERT_TRUE(in.ReadFile(FileBytes(1, kLayerCaptions, layers)));
    EXPECT_EQ(in.GetRecordName(1), QString()); // one list item per construction
    for (int pass = 0; pass < 2; ++pass) {
        Import(FileBytes(1, kLayerCaptions, layers), m_project.ProjectCon, QStringLiteral("OutsideWall_Lib"),
               QByteArray(1, 1));
        EXPECT_EQ(ProjectColumn("select catergory || ':' || Name from OutsideWall_Lib"), QStringList({"外保温:L墙"}));
        EXPECT_EQ(ProjectColumn("select Name || ' ' || ItemIndex || ' ' || lamda || ' ' || Multiplier || ' ' || Type "
                                "from Material_detail where StructID = (select ID from OutsideWall_Lib) order by ItemIndex"),
                  QStringList({QStringLiteral("水泥砂浆 0 0.93 1.0 0"), QStringLiteral("粘土砖 1 0.81 1.0 0"),
                               QStringLiteral("聚苯板 2 0.042 1.2 0")}))
            << pass;
    }
    // The row holds what the library's one wall computation gives for these layers, at the
    // precision the shipped constructions are stored with; a wall with 50 of polystyrene lies well
    // under 1 W/(m2 K).
    const SWallParameters expected = ComputeWallParameters(
        {{"水泥砂浆", 0, 20, 0.93, 1, 1800, 1.05}, {"粘土砖", 0, 240, 0.81, 1, 1800, 1.05}, {"聚苯板", 0, 50, 0.042, 1.2, 20, 1.38}});
    CDbQuery row(m_project.ProjectCon);
    OpenQueryGuarded(row, CSQLStatement("select * from OutsideWall_Lib"));
    for (const auto& [column, value] : expected.Columns())
        EXPECT_EQ(row.AsDouble(column), value) << column.toStdString();
    EXPECT_GT(row.AsDouble("K_S"), 0.3);
    EXPECT_LT(row.AsDouble("K_S"), 1.0);
}

TEST_F(LibraryExchange, AirLayersAreImportedAsTheLayerEditorBuildsThem)
{
    ExecProject("delete from OutsideWall_Lib");
    // Surface air layers have no thickness, only a heat-exchange coefficient (a density given for
    // one is none of its own); an air gap has a thickness but no density.
    const QList<QStringList> layers = {
        {QStringLiteral("甲"), QStringLiteral("空气层墙"), QStringLiteral("内表面"), "0", "8.7", "1", "0", "0"},
        {QString(), QString(), QStringLiteral("粘土砖"), "240", "0.81", "1", "1800", "1.05"},
        {QString(), QString(), QStringLiteral("空气间层"), "20", "5.56", "1", "0", "0"},
        {QString(), QString(), QStringLiteral("外表面"), "0", "23", "1", "1.2", "1005"}};
    Import(FileBytes(1, kLayerCaptions, layers), m_project.ProjectCon, QStringLiteral("OutsideWall_Lib"),
           QByteArray(1, 1));
    EXPECT_EQ(ProjectColumn("select Name || ' ' || ComType || ' ' || deta || ' ' || pho || ' ' || cp from Material_detail "
                            "where StructID = (select ID from OutsideWall_Lib) order by ItemIndex"),
              QStringList({QStringLiteral("内表面 1 0.0 0.0 0.0"), QStringLiteral("粘土砖 0 240.0 1800.0 1.05"),
                           QStringLiteral("空气间层 3 20.0 0.0 0.0"), QStringLiteral("外表面 2 0.0 0.0 0.0")}));
    // By hand: R = 1/8.7 + 0.24/0.81 + 1/5.56 + 1/23 = 0.6346 m2 K/W, K = 1.576 W/(m2 K).
    EXPECT_NEAR(ProjectColumn("select K_S from OutsideWall_Lib").value(0).toDouble(), 1.576, 0.002);
    EXPECT_DOUBLE_EQ(ProjectColumn("select Deta from OutsideWall_Lib").value(0).toDouble(), 260.0);

    // A layer without thickness inside the construction is no surface layer.
    const QList<QStringList> gap = {
        {QStringLiteral("甲"), QStringLiteral("夹缝墙"), QStringLiteral("砖"), "240", "0.81", "1", "1800", "1.05"},
        {QString(), QString(), QStringLiteral("缝"), "0", "5", "1", "0", "0"},
        {QString(), QString(), QStringLiteral("砖"), "240", "0.81", "1", "1800", "1.05"}};
    try {
        Import(FileBytes(1, kLayerCaptions, gap), m_project.ProjectCon, QStringLiteral("OutsideWall_Lib"),
               QByteArray(1, 1));
        ADD_FAILURE() << "imported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("构造“夹缝墙”无法导入：第2层“缝”的厚度必须大于0"));
    }
    EXPECT_EQ(ProjectColumn("select Name from OutsideWall_Lib"), QStringList{"空气层墙"});
}

TEST_F(LibraryExchange, ABadLayerRefusesTheImportAndWritesNothing)
{
    ExecProject("delete from OutsideWall_Lib");
    ExecProject("insert into OutsideWall_Lib (Name, catergory, K_S) values ('好', '甲', 1.5)");
    ExecProject("insert into Material_detail (StructID, Name, MaterialID, Type, ComType, ItemIndex, deta, lamda, pho, cp) "
                "select ID, '旧层', 0, 0, 0, 0, 1, 1, 1, 1 from OutsideWall_Lib");
    const auto brick = [](const char* name, const char* thickness, const char* lambda, const char* correction) {
        return QStringList{QStringLiteral("甲"), QString::fromUtf8(name), QStringLiteral("砖"),
                           thickness, lambda, correction, "1800", "1.05"};
    };
    QList<QStringList> eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QStringList{i ? QString() : QStringLiteral("甲"), i ? QString() : QStringLiteral("多"),
                              QStringLiteral("砖"), "10", "0.81", "1", "1800", "1.05"};
    const struct
    {
        QList<QStringList> bad;
        const char* message;
    } cases[] = {
        {{brick("坏", "厚", "0.81", "1")}, "构造“坏”的材料层厚度“厚”不是数字"},
        {eleven, "构造“多”的材料层多于10层"},
        {{brick("坏", "0", "0.81", "1")}, "构造“坏”无法导入：第1层“砖”的厚度必须大于0"},
        {{brick("坏", "-240", "0.81", "1")}, "构造“坏”无法导入：第1层“砖”的厚度必须大于0"},
        {{brick("坏", "240", "0", "1")}, "构造“坏”无法导入：第1层“砖”的导热系数必须大于0"},
        {{brick("坏", "240", "-0.81", "1")}, "构造“坏”无法导入：第1层“砖”的导热系数必须大于0"},
        {{brick("坏", "240", "0.81", "0")}, "构造“坏”无法导入：第1层“砖”的修正系数必须大于0"},
        {{brick("坏", "240", "0.81", "-1")}, "构造“坏”无法导入：第1层“砖”的修正系数必须大于0"},
        {{brick("坏", "inf", "0.81", "1")}, "构造“坏”无法导入：第1层“砖”的厚度不是有效的数值"},
        {{brick("坏", "240", "nan", "1")}, "构造“坏”无法导入：第1层“砖”的导热系数不是有效的数值"},
    };
    for (const auto& c : cases) {
        // A good construction before the bad one would update the stored row and its layers.
        QList<QStringList> records = {brick("好", "240", "0.81", "1")};
        records << c.bad;
        CMatInOut in;
        ASSERT_TRUE(in.ReadFile(FileBytes(1, kLayerCaptions, records)));
        CDbQuery query(m_project.ProjectCon);
        try {
            in.ImportRecords(query, QByteArray(2, 1), QStringLiteral("OutsideWall_Lib"));
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(Walls(), QStringList({"甲:好=1.5"})) << c.message;
        EXPECT_EQ(ProjectColumn("select Name from Material_detail where StructID = (select ID from OutsideWall_Lib)"),
                  QStringList({"旧层"}))
            << c.message;
    }
    EXPECT_EQ(Dialogs().OpenProgress, 0);
}

TEST_F(LibraryExchange, WeatherIsMatchedByLibraryNameAndCity)
{
    auto system = Copy(QStringLiteral("System/SysData.dat"), QStringLiteral("Weather"));
    const QStringList captions = {QStringLiteral("库名称"), QStringLiteral("地区"), QStringLiteral("纬度")};
    const QString count = QStringLiteral("select count(*) from WeatherData where City = '试验城'");
    Import(FileBytes(0, captions, {{"甲库", QStringLiteral("试验城"), "30"}}), *system, "WeatherData");
    Dialogs().SelectAnswers = {0}; // 覆盖已有系统气象资料
    Import(FileBytes(0, captions, {{"甲库", QStringLiteral("试验城"), "31"}, {"乙库", QStringLiteral("试验城"), "32"}}),
           *system, "WeatherData");
    EXPECT_EQ(Column(*system, CSQLStatement("select Lib_name || ' ' || Latitude from WeatherData where City = '试验城' "
                                            "order by ID")),
              QStringList({"甲库 31.0", "乙库 32.0"}));
    EXPECT_EQ(Column(*system, CSQLStatement(count)), QStringList({"2"}));
}

TEST_F(LibraryExchange, ANumberThatIsNoFiniteNumberInItsFieldsRangeRefusesTheFileNamingRecordAndColumn)
{
    ExecProject("insert into OutsideWall_Lib (Name, catergory, K_S) values ('旧', '甲', 1.5)");
    auto system = Copy(QStringLiteral("System/SysData.dat"), QStringLiteral("Weather"));
    const QStringList walls = Walls();
    const QString uses = QStringLiteral("select count(*) from RoomOccupation where Name in ('好用途', '坏用途')");
    struct SCase
    {
        int index;
        QStringList captions;
        QStringList good;
        QStringList bad;
        const char* table;
        QString message;
    };
    std::vector<SCase> cases;
    // Each of the values on a wall's heat-transfer coefficient, a use's temperature and a
    // location's latitude.
    for (const char* value : {"nan", "inf", "abc", "1e300", "-5"}) {
        const QString v = QString::fromLatin1(value);
        cases.push_back({1, kWallCaptions, {"甲", "好", "0.5", ""}, {"甲", "坏", v, ""}, "OutsideWall_Lib",
                         QStringLiteral("库文件的记录“坏”中“夏季传热系数/K_S”的值“%1”无效，应在0到6.7之间，文件没有导入。").arg(v)});
    }
    for (const char* value : {"nan", "abc", "41", "-1"}) {
        const QString v = QString::fromLatin1(value);
        cases.push_back({LibIndexRoomUse, {QStringLiteral("用途名称"), QStringLiteral("夏季室内设计温度")},
                         {"好用途", "26"}, {"坏用途", v}, "RoomOccupation",
                         QStringLiteral("库文件的记录“坏用途”中“夏季室内设计温度”的值“%1”无效，应在0到40之间，文件没有导入。").arg(v)});
    }
    for (const char* value : {"999", "-91", "abc"}) {
        const QString v = QString::fromLatin1(value);
        cases.push_back({LibIndexWeather, {QStringLiteral("库名称"), QStringLiteral("地区"), QStringLiteral("纬度")},
                         {"甲库", "好城", "30"}, {"甲库", "坏城", v}, "WeatherData",
                         QStringLiteral("库文件的记录“坏城”中“纬度”的值“%1”无效，应在-90到90之间，文件没有导入。").arg(v)});
    }
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        CMatInOut in;
        ASSERT_TRUE(in.ReadFile(FileBytes(c.index, c.captions, {c.good, c.bad})));
        CDbQuery query(c.index == LibIndexWeather ? *system : m_project.ProjectCon);
        try {
            in.ImportRecords(query, QByteArray(2, 1), QString::fromLatin1(c.table));
            ADD_FAILURE() << "imported";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // Nothing of the file, the good record before the bad one included.
        EXPECT_EQ(Walls(), walls);
        EXPECT_EQ(ProjectColumn(uses), QStringList({"0"}));
        EXPECT_EQ(Column(*system, CSQLStatement("select count(*) from WeatherData where City in ('好城', '坏城')")),
                  QStringList({"0"}));
    }

    // A layer far beyond any construction (a thickness of 1e300 mm) is refused with its construction.
    CMatInOut layered;
    ASSERT_TRUE(layered.ReadFile(FileBytes(1, kLayerCaptions,
                                           {{QStringLiteral("甲"), QStringLiteral("厚墙"), QStringLiteral("砖"), "1e300",
                                             "0.81", "1", "1800", "1.05"}})));
    CDbQuery query(m_project.ProjectCon);
    try {
        layered.ImportRecords(query, QByteArray(1, 1), QStringLiteral("OutsideWall_Lib"));
        ADD_FAILURE() << "imported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("构造“厚墙”的材料层厚度“1e300”无效，应在0到5000之间"));
    }
    EXPECT_EQ(Walls(), walls);
}

// What a library file carries in that no building can have is refused with the file: a glazing's
// coefficients, a use's people and temperature, a city's temperatures, and the values a layered
// construction's layers give.
TEST_F(LibraryExchange, ValuesNoBuildingCanHaveRefuseTheFileNamingThem)
{
    auto system = Copy(QStringLiteral("System/SysData.dat"), QStringLiteral("Limits"));
    const QStringList glazing = {QStringLiteral("库名称"), QStringLiteral("结构名称"),
                                 QStringLiteral("夏季传热系数K_S(W/m^2℃)"),
                                 QStringLiteral("窗户的构造修正系数/窗户的太阳得热系数")};
    const QStringList use = {QStringLiteral("用途名称"), QStringLiteral("人员密度"), QStringLiteral("夏季室内设计温度")};
    const QStringList city = {QStringLiteral("库名称"), QStringLiteral("地区"), QStringLiteral("纬度"),
                              QStringLiteral("夏季空调室外干球温度"), QStringLiteral("夏季空调室外湿球温度")};
    const int outsideWindow = 14;
    const struct
    {
        int index;
        QStringList captions;
        QStringList record;
        const char* name;
        const char* table;
        const char* message;
    } cases[] = {
        {1, kWallCaptions, {"甲", "坏", "1000", ""}, "坏", "OutsideWall_Lib", "“夏季传热系数/K_S”的值“1000”无效，应在0到6.7之间"},
        {outsideWindow, glazing, {"甲", "坏窗", "3", "1000"}, "坏窗", "OutsideWindow_Lib",
         "“窗户的构造修正系数/窗户的太阳得热系数”的值“1000”无效，应在0到1之间"},
        {LibIndexRoomUse, use, {"坏用途", "1e9", "26"}, "坏用途", "RoomOccupation", "“人员密度”的值“1e9”无效，应在0到100000之间"},
        {LibIndexRoomUse, use, {"坏用途", "0.1", "80"}, "坏用途", "RoomOccupation", "“夏季室内设计温度”的值“80”无效，应在0到40之间"},
        {LibIndexWeather, city, {"甲库", "坏城", "90", "80", "28"}, "坏城", "WeatherData",
         "“夏季空调室外干球温度”的值“80”无效，应在-70到60之间"},
        {LibIndexWeather, city, {"甲库", "坏城", "40", "30", "40"}, "坏城", "WeatherData",
         "夏季空调室外湿球温度的值“40”无效，湿球温度不能高于干球温度30℃"},
        {LibIndexWeather, city + QStringList{QStringLiteral("夏季空调室外日平均温度")}, {"甲库", "坏城", "40", "30", "25", "31"},
         "坏城", "WeatherData", "夏季空调室外日平均温度的值“31”无效，日平均温度不能高于夏季空调室外干球温度30℃（日较差不能为负）"},
        // A design day of 30 ℃ over a mean of 26.1 ℃ has a range of 7.5 K, not 20 K.
        {LibIndexWeather, city + QStringList{QStringLiteral("夏季空调室外日平均温度"), QStringLiteral("夏季计算日较差")},
         {"甲库", "坏城", "40", "30", "25", "26.1", "20"}, "坏城", "WeatherData",
         "夏季计算日较差的值“20”无效，与夏季空调室外干球温度30℃和日平均温度26.1℃不符：设计日的最高温度比日平均温度高"
         "0.52倍日较差，日较差应约为7.5K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CMatInOut in;
        ASSERT_TRUE(in.ReadFile(FileBytes(c.index, c.captions, {c.record})));
        CDbQuery query(c.index == LibIndexWeather ? *system : m_project.ProjectCon);
        try {
            in.ImportRecords(query, QByteArray(1, 1), QString::fromLatin1(c.table));
            ADD_FAILURE() << "imported";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("库文件的记录“%1”中%2，文件没有导入。")
                                       .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.message)));
        }
    }

    // A brick wall whose specific heat came in J/(kg·K) where the library holds kJ/(kg·K): every
    // layer value within its range, the decrement the layers give (of the order of 1e37) not. The
    // bound is written out in full, as a Chinese message writes numbers.
    CMatInOut layered;
    ASSERT_TRUE(layered.ReadFile(FileBytes(1, kLayerCaptions,
                                           {{QStringLiteral("甲"), QStringLiteral("厚墙"), QStringLiteral("砖"), "240",
                                             "0.81", "1", "1800", "1050"}})));
    CDbQuery query(m_project.ProjectCon);
    try {
        layered.ImportRecords(query, QByteArray(1, 1), QStringLiteral("OutsideWall_Lib"));
        ADD_FAILURE() << "imported";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("构造“厚墙”由材料层算得的夏季总衰减倍数ν“"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("”无效，应在0到1000000000000之间，文件没有导入。"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(ProjectColumn("select Name from OutsideWall_Lib where Name = '厚墙'").isEmpty());
}

// A room use's people density and outdoor air travel with their units. A file written before the
// units travelled holds them in the units it always meant, persons per m² and m³/h per person (those
// of the storey uses and of a use made new): held to them and stored with them.
TEST_F(LibraryExchange, ARoomUseTravelsWithItsUnitsAndAnOlderFileKeepsItsMeaning)
{
    // 10.01 m² a person and 3 m³/h per m² of floor.
    ExecProject("update RoomOccupation set PeopleDensityUnit = 1, PeopleDensity = 10.01, NewWindUnit = 1, "
                "OutsideAirSupply = 3 where Name = '办公室'");
    CDbQuery rows(m_project.ProjectCon);
    OpenQueryGuarded(rows, CSQLStatement("select * from RoomOccupation order by ID"));
    QByteArray flags(rows.RecordCount(), 0);
    for (rows.First(); !rows.Eof(); rows.Next())
        flags[rows.RecNo() - 1] = rows.AsString("Name") == QStringLiteral("办公室");
    CMatInOut out;
    out.Init(QStringLiteral("工程数据"), LibIndexRoomUse, 1);
    const QString path = m_folder.File(QStringLiteral("User/uses.fjyt"));
    QString error;
    ASSERT_EQ(out.WriteFile(path, rows, flags, QStringLiteral("RoomOccupation"), error), 1) << error.toStdString();
    auto system = Copy(QStringLiteral("System/SysData.dat"), QStringLiteral("Units"));
    const CSQLStatement office("select PeopleDensity || ' ' || PeopleDensityUnit || ' ' || OutsideAirSupply || ' ' || "
                               "NewWindUnit from RoomOccupation where Name = '办公室'");
    ASSERT_NE(Column(*system, office), QStringList({"10.01 1 3.0 1"}));
    // The system's own 办公室 is written over at each import.
    Dialogs().SelectAnswers = {0, 0, 0, 0, 0, 0};
    CMatInOut in;
    ASSERT_TRUE(in.LoadFile(path));
    CDbQuery into(*system);
    in.ImportRecords(into, QByteArray(1, 1), QStringLiteral("RoomOccupation"));
    EXPECT_EQ(Column(*system, office), QStringList({"10.01 1 3.0 1"}));

    const QStringList older = {QStringLiteral("用途名称"), QStringLiteral("人员密度"), QStringLiteral("新风量")};
    CMatInOut crowded;
    ASSERT_TRUE(crowded.ReadFile(FileBytes(LibIndexRoomUse, older, {{"办公室", "10.01", "30"}})));
    try {
        crowded.ImportRecords(into, QByteArray(1, 1), QStringLiteral("RoomOccupation"));
        ADD_FAILURE() << "imported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("库文件的记录“办公室”中人员密度的值“10.01”无效，每平方米不能多于10人，文件没有导入。"));
    }
    Import(FileBytes(LibIndexRoomUse, older, {{"办公室", "0.2", "30"}}), *system, "RoomOccupation");
    EXPECT_EQ(Column(*system, office), QStringList({"0.2 0 30.0 0"}));

    // A restaurant's diners are held with its persons, as a room holds them: 10 persons and 0.7
    // diners a m² are more than a crowd (10).
    CMatInOut diners;
    ASSERT_TRUE(diners.ReadFile(FileBytes(LibIndexRoomUse, older + QStringList{QStringLiteral("就餐人数密度,人/m^2")},
                                          {{"办公室", "10", "30", "0.7"}})));
    try {
        diners.ImportRecords(into, QByteArray(1, 1), QStringLiteral("RoomOccupation"));
        ADD_FAILURE() << "imported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("库文件的记录“办公室”中就餐人数密度的值“0.7”无效，与人员密度每平方米10人合计"
                                              "10.7人，每平方米不能多于10人，文件没有导入。"));
    }

    // Diners a m² below none, and shares of equipment in use above all, are no use's: they were imported.
    for (const auto& [caption, value, refusal] :
         {std::tuple{"就餐人数密度,人/m^2", "-1", "“就餐人数密度,人/m^2”的值“-1”无效，应在0到10之间"},
          {"电子设备同时使用系数", "1.5", "“电子设备同时使用系数”的值“1.5”无效，应在0到1之间"}}) {
        CMatInOut odd;
        ASSERT_TRUE(odd.ReadFile(FileBytes(LibIndexRoomUse, older + QStringList{QString::fromUtf8(caption)},
                                           {{"办公室", "0.2", "30", value}})));
        try {
            odd.ImportRecords(into, QByteArray(1, 1), QStringLiteral("RoomOccupation"));
            ADD_FAILURE() << "imported " << caption;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("库文件的记录“办公室”中%1，文件没有导入。").arg(QString::fromUtf8(refusal)));
        }
    }

    // Motors of 10,000 W per m² of floor give a room 12,500 W of heat at the efficiency of a new
    // motor (0.8): held as the room holds them, as the use editor holds them.
    CMatInOut motors;
    ASSERT_TRUE(motors.ReadFile(
        FileBytes(LibIndexRoomUse, older + QStringList{QStringLiteral("电动设备功率")}, {{"办公室", "0.2", "30", "10000"}})));
    try {
        motors.ImportRecords(into, QByteArray(1, 1), QStringLiteral("RoomOccupation"));
        ADD_FAILURE() << "imported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("库文件的记录“办公室”中电动设备功率的值“10000”无效，电动机效率0.8，"
                                              "散热为安装功率的1.25倍，每平方米地面不能超过10000W，文件没有导入。"));
    }
}

// Every shipped room and storey use exported and imported into a library without it comes back
// value for value: the lighting standard, the temperature variations, the schedules and the
// equipment with its units (15 W/m² of electronic equipment came back as 15 W without the unit, and
// every schedule empty). A file of the older column set still imports, its new use's equipment per
// m² of floor as every use is made.
TEST_F(LibraryExchange, AUseComesBackFromItsFileValueForValue)
{
    auto system = Copy(QStringLiteral("System/SysData.dat"), QStringLiteral("RoundTrip"));
    for (const char* table : {"RoomOccupation", "StoreyOccupation"}) {
        SCOPED_TRACE(table);
        const int index = QLatin1String(table) == QLatin1String("RoomOccupation") ? LibIndexRoomUse : LibIndexStoreyUse;
        CDbQuery rows(m_project.ProjectCon);
        OpenQueryGuarded(rows, CSQLStatement(QStringLiteral("select * from %1 order by ID").arg(QLatin1String(table))));
        ASSERT_GT(rows.RecordCount(), 2);
        CMatInOut out;
        out.Init(QStringLiteral("工程数据"), index, rows.RecordCount());
        const QString path = m_folder.File(QStringLiteral("User/all") + LibFileExt(index));
        QString error;
        ASSERT_EQ(out.WriteFile(path, rows, QByteArray(rows.RecordCount(), 1), QLatin1String(table), error),
                  rows.RecordCount())
            << error.toStdString();
        Exec(*system, CSQLStatement(QStringLiteral("delete from %1").arg(QLatin1String(table))));
        CMatInOut in;
        ASSERT_TRUE(in.LoadFile(path));
        CDbQuery into(*system);
        in.ImportRecords(into, QByteArray(in.GetRecordCount(), 1), QLatin1String(table));

        CDbQuery back(*system);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString name = rows.AsString(QStringLiteral("Name"));
            OpenQueryGuarded(back, CSQLStatement(QStringLiteral("select * from %1 where Name = ?").arg(QLatin1String(table)),
                                                 {name}));
            ASSERT_EQ(back.RecordCount(), 1) << name.toStdString();
            const auto targetColumns = ColumnTypes(*system, QLatin1String(table));
            for (const QString& column : ColumnTypes(m_project.ProjectCon, QLatin1String(table)).keys()) {
                // The project's own bookkeeping columns are no values of the use.
                if (column == QLatin1String("ID") || !targetColumns.contains(column))
                    continue;
                const QVariant sent = rows.FieldByName(column);
                const QVariant came = back.FieldByName(column);
                if (sent.isNull())
                    EXPECT_TRUE(came.isNull()) << name.toStdString() << " " << column.toStdString();
                else
                    EXPECT_EQ(came.toString().toDouble(), sent.toString().toDouble())
                        << name.toStdString() << " " << column.toStdString() << " " << sent.toString().toStdString()
                        << " came back " << came.toString().toStdString();
                if (column.endsWith(QLatin1String("ScheduleName")) ||
                    column.endsWith(QLatin1String("_Time"))) {
                    EXPECT_EQ(came.toString(), sent.toString()) << name.toStdString() << " " << column.toStdString();
                }
            }
        }
    }
    // The shipped office gives its electronic equipment per m² (15 W/m²).
    ASSERT_EQ(Column(*system, CSQLStatement("select ElectronicEquipmentPower || ' ' || ElecUnit from RoomOccupation "
                                            "where Name = '办公室'")),
              QStringList{"15.0 1"});

    const QStringList older = {QStringLiteral("用途名称"), QStringLiteral("人员密度"), QStringLiteral("新风量")};
    Import(FileBytes(LibIndexRoomUse, older, {{"旧文件的用途", "0.2", "30"}}), *system, "RoomOccupation");
    EXPECT_EQ(Column(*system, CSQLStatement("select PeopleDensityUnit || NewWindUnit || ElecPowerUnit || ElecHeatUnit || "
                                            "ElecUnit from RoomOccupation where Name = '旧文件的用途'")),
              QStringList{"00111"});
    // A use already there keeps the units of the values the file does not give.
    Exec(*system, CSQLStatement("update RoomOccupation set ElecUnit = 0 where Name = '旧文件的用途'"));
    Import(FileBytes(LibIndexRoomUse, older, {{"旧文件的用途", "0.3", "30"}}), *system, "RoomOccupation");
    EXPECT_EQ(Column(*system, CSQLStatement("select ElecUnit from RoomOccupation where Name = '旧文件的用途'")),
              QStringList{"0"});
}

// Possible but unusual values are imported and named for the warnings.
TEST_F(LibraryExchange, UnusualValuesAreImportedAndNamed)
{
    CMatInOut in;
    ASSERT_TRUE(in.ReadFile(FileBytes(LibIndexRoomUse, {QStringLiteral("用途名称"), QStringLiteral("夏季室内设计温度")},
                                      {{"冷库前室", "12"}, {"办公", "26"}})));
    CDbQuery query(m_project.ProjectCon);
    in.ImportRecords(query, QByteArray(2, 1), QStringLiteral("RoomOccupation"));
    EXPECT_EQ(ProjectColumn("select SummerACTemperature from RoomOccupation where Name = '冷库前室'").value(0).toDouble(), 12);
    EXPECT_EQ(in.UnusualValues(),
              QStringList{QStringLiteral("库文件的记录“冷库前室”中夏季室内设计温度的值12不常见（常见范围18到30），请确认")});

    // A city whose range misses its design day by more than the rounding of the published values:
    // Beijing's 33.5 ℃ and 29.6 ℃ beside the range of GB 50019-2003 (8.8 K for 7.5 K).
    auto system = Copy(QStringLiteral("System/SysData.dat"), QStringLiteral("Unusual"));
    CMatInOut city;
    ASSERT_TRUE(city.ReadFile(FileBytes(LibIndexWeather,
                                        {QStringLiteral("库名称"), QStringLiteral("地区"), QStringLiteral("夏季空调室外干球温度"),
                                         QStringLiteral("夏季空调室外日平均温度"), QStringLiteral("夏季计算日较差")},
                                        {{"甲库", "旧北京", "33.5", "29.6", "8.8"}})));
    CDbQuery weather(*system);
    city.ImportRecords(weather, QByteArray(1, 1), QStringLiteral("WeatherData"));
    EXPECT_EQ(city.UnusualValues(),
              QStringList{QStringLiteral("库文件的记录“旧北京”中夏季计算日较差8.8K与夏季空调室外干球温度33.5℃和日平均温度29.6℃不符："
                                         "设计日的最高温度比日平均温度高0.52倍日较差，日较差应约为7.5K，请确认")});
}

// A construction made with "添加" has no heat-transfer coefficient yet (K 0): exported and
// imported, it is kept and named; the run refuses it.
TEST_F(LibraryExchange, AConstructionWithoutCoefficientTravelsAndIsNamedEachWay)
{
    ExecProject("delete from OutsideWall_Lib");
    ExecProject("insert into OutsideWall_Lib (Name, catergory, K_S, K_W) values ('新墙', '甲', 0, 0)");
    ExecProject("insert into OutsideWall_Lib (Name, catergory, K_S, K_W) values ('好墙', '甲', 0.6, 0.6)");
    CDbQuery rows(m_project.ProjectCon);
    OpenQueryGuarded(rows, CSQLStatement("select * from OutsideWall_Lib order by ID"));
    CMatInOut out;
    out.Init(QStringLiteral("工程"), 1, 2);
    const QString file = m_folder.File(QStringLiteral("User/walls.wq"));
    QString error;
    ASSERT_EQ(out.WriteFile(file, rows, QByteArray(2, 1), QStringLiteral("OutsideWall_Lib"), error), 2)
        << error.toStdString();
    const QString expected = QStringLiteral(
        "以下构造还没有传热系数K（为0），使用它们的房间无法计算，请输入传热系数：“新墙”");
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_EQ(Dialogs().Messages[0], QStringLiteral("导出的记录中，") + expected);

    ExecProject("delete from OutsideWall_Lib");
    CMatInOut in;
    ASSERT_TRUE(in.LoadFile(file));
    in.ImportRecords(rows, QByteArray(2, 1), QStringLiteral("OutsideWall_Lib"));
    EXPECT_EQ(Walls(), QStringList({"甲:新墙=0.0", "甲:好墙=0.6"}));
    ASSERT_EQ(Dialogs().Messages.size(), 2);
    EXPECT_EQ(Dialogs().Messages[1], QStringLiteral("导入的记录中，") + expected);
}
