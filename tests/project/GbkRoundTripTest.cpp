// Names the program writes into the files whose format holds GBK (operating schemes, the CAD model,
// library exports) come back as written when the file is read again: among them every GB 2312
// character whose two GBK bytes are also UTF-8 of a Latin or Greek sign (楼 as "¥", 路 as "·",
// 系统 as "ϵͳ"), which were once read as UTF-8. A name GBK cannot hold is kept whole (the scheme and
// CAD files then hold their texts in UTF-8) or, in a library export, refused by name.
#include "tests/model/ModelFixture.h"

#include "cad/model/CADInfoFile.h"
#include "cad/model/CCADInfo.h"
#include "calc/CRunTimeMgr.h"
#include "library/CMatInOut.h"
#include "platform/core/CDbQuery.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextCodec>
#include <functional>

namespace {
// From the codec: the characters of GB 2312 (both bytes from 0xA1 on, none of the areas GBK leaves
// to users) whose GBK bytes are valid UTF-8.
QStringList Gb2312CharactersThatAreUtf8()
{
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    QStringList characters;
    for (int lead = 0xA1; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            QByteArray bytes;
            bytes.append(static_cast<char>(lead)).append(static_cast<char>(trail));
            const QString character = gbk->toUnicode(bytes);
            if (character.size() != 1 || character[0].category() == QChar::Other_PrivateUse ||
                character[0] == QChar::ReplacementCharacter || gbk->fromUnicode(character) != bytes)
                continue;
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString read = utf8.decode(bytes);
            if (!utf8.hasError())
                characters << character;
        }
    return characters;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GbkRoundTrip : public ModelFixture
{
public:
    QString Path(const QString& name) { return m_folder.File(QStringLiteral("User/") + name); }

    // Each writes the names and reads the file back; the names read, or the refusal.
    struct SResult
    {
        QStringList Read;
        QString Refusal;
        QByteArray File;
    };

    SResult Schemes(const QStringList& names)
    {
        CRunTimeMgr written;
        for (const QString& name : names) {
            auto scheme = std::make_unique<RunTimeSys>();
            scheme->Name = name;
            EXPECT_TRUE(written.AddScheme(name, scheme));
        }
        const QString path = Path(QStringLiteral("names.run"));
        written.SaveSchemeFile(path);
        SResult result{{}, {}, ReadAll(path)};
        CRunTimeMgr read;
        if (read.LoadSchemeFile(path))
            for (int i = 0; i < read.Count(); ++i)
                result.Read << read.SchemeAt(i)->Name;
        else
            result.Refusal = Dialogs().MessageBoxes.value(0).message;
        return result;
    }

    // The names as the drawing's file name and as rooms whose one wall has the room's name too.
    SResult CadModel(const QStringList& names)
    {
        CCADInfo written;
        auto* storey = new CADStoreyInfo;
        storey->storeyId = 1;
        storey->drawing.fileName = names.value(0) + QStringLiteral(".dxf");
        for (const QString& name : names) {
            auto* room = new CCADAreaInfo;
            room->name = name;
            auto* wall = new CCADWallInfo;
            wall->name = name;
            wall->adjacentRoom = name;
            room->walls.Add(wall);
            storey->rooms.Add(room);
        }
        written.Add(storey);
        const QString path = Path(QStringLiteral("names.qcd"));
        QString message;
        if (SaveCadInfoFile(written, path, &message) != 1)
            return {{}, message, {}};
        SResult result{{}, {}, ReadAll(path)};
        CCADInfo read;
        if (LoadCadInfoFile(read, path) != 1)
            return {{}, read.LoadError(), result.File};
        CADStoreyInfo* back = read.Get(0);
        EXPECT_EQ(back->drawing.fileName, storey->drawing.fileName);
        for (int i = 0; i < back->rooms.Count(); ++i) {
            CCADAreaInfo* room = back->rooms.Get(i);
            EXPECT_EQ(room->walls.Get(0)->name, room->name);
            EXPECT_EQ(room->walls.Get(0)->adjacentRoom, room->name);
            result.Read << room->name;
        }
        return result;
    }

    // The names as outside walls of the project library, exported and read back.
    SResult LibraryExport(const QStringList& names)
    {
        CDbQuery query(m_project.ProjectCon);
        ExecQueryGuarded(query, "delete from OutsideWall_Lib");
        for (const QString& name : names)
            ExecQueryGuarded(query, {"insert into OutsideWall_Lib (Name, catergory, K_S) values (?, '工程', 1.5)", {name}});
        CDbQuery dataSet(m_project.ProjectCon);
        OpenQueryGuarded(dataSet, "select * from OutsideWall_Lib order by ID");
        CMatInOut out;
        out.Init(QStringLiteral("工程数据"), 1, static_cast<int>(names.size()));
        const QString path = Path(QStringLiteral("names.wq"));
        QFile::remove(path);
        QString error;
        if (out.WriteFile(path, dataSet, QByteArray(names.size(), 1), QStringLiteral("OutsideWall_Lib"), error) < 0)
            return {{}, error, {}};
        SResult result{{}, {}, ReadAll(path)};
        CMatInOut in;
        if (!in.LoadFile(path))
            return {{}, Dialogs().MessageBoxes.value(0).message, result.File};
        for (int i = 0; i < in.GetRecordCount(); ++i)
            result.Read << in.GetRecordName(i);
        return result;
    }
};
} // namespace

TEST_F(GbkRoundTrip, EveryWriterReadsBackTheNamesItWrote)
{
    const QStringList twins = Gb2312CharactersThatAreUtf8();
    // 30 lead bytes (0xC2..0xDF) by 31 second bytes (0xA1..0xBF), each a character of GB 2312.
    ASSERT_EQ(twins.size(), 930);
    for (const char* sample : {"楼", "路", "系", "统", "图", "位", "尾", "味", "卤", "微", "细"})
        EXPECT_TRUE(twins.contains(QString::fromUtf8(sample))) << sample;
    // And names of GBK characters outside GB 2312 alone (traditional and rarer ones), whose pairs of
    // bytes are also Chinese characters of UTF-16 ("?b魰2u" is 房间甲 there).
    const QStringList written = twins + QStringList{QStringLiteral("A楼"), QStringLiteral("系统1"), QStringLiteral("卤味"),
                                                    QStringLiteral("FUZZ路"), QStringLiteral("Low-E位"),
                                                    QStringLiteral("門廳"), QStringLiteral("電"),
                                                    QStringLiteral("樓層"), QStringLiteral("東區"), QStringLiteral("喆"),
                                                    QStringLiteral("?b魰2u")};
    // Signs GBK lacks.
    const QStringList notGbk{QStringLiteral("会议室50m²"), QStringLiteral("🏠楼")};

    const struct
    {
        const char* what;
        std::function<SResult(GbkRoundTrip&, const QStringList&)> write;
        bool keepsNamesGbkLacks; // else refuses them by name
        bool masked;             // texts stored masked, not as they are
    } writers[] = {
        {"operating schemes", &GbkRoundTrip::Schemes, true, false},
        {"CAD model", &GbkRoundTrip::CadModel, true, false},
        {"library export", &GbkRoundTrip::LibraryExport, false, true},
    };
    const QByteArray utf8Mark("\xEF\xBB\xBF");
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        Dialogs().MessageBoxes.clear();
        const SResult gbk = writer.write(*this, written);
        EXPECT_TRUE(gbk.Refusal.isEmpty()) << gbk.Refusal.toStdString();
        EXPECT_EQ(gbk.Read, written);
        // Written in GBK, as the format has it.
        if (!writer.masked) {
            EXPECT_TRUE(gbk.File.contains(QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("系统1"))));
            EXPECT_FALSE(gbk.File.contains(utf8Mark));
        }

        Dialogs().MessageBoxes.clear();
        const SResult other = writer.write(*this, written + notGbk);
        if (writer.keepsNamesGbkLacks) {
            EXPECT_TRUE(other.Refusal.isEmpty()) << other.Refusal.toStdString();
            EXPECT_EQ(other.Read, written + notGbk);
            EXPECT_TRUE(other.File.contains(utf8Mark + QStringLiteral("系统1").toUtf8()));
        } else {
            EXPECT_EQ(other.Refusal,
                      QStringLiteral("库文件以GBK编码保存，下列文字中有它不能保存的字符，文件没有导出，请先改名：\n"
                                     "“会议室50m²”\n“🏠楼”"));
        }
        EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());

        // A name whose GBK bytes UTF-8 reads with a sign of three bytes (鍋爐 is "偠t" there): a
        // file of it would not be GBK by the reading rule, so the scheme and CAD files keep it in
        // UTF-8; the library export, GBK alone, reads back by its other texts' code.
        const SResult rare = writer.write(*this, written + QStringList{QStringLiteral("鍋爐")});
        EXPECT_TRUE(rare.Refusal.isEmpty()) << rare.Refusal.toStdString();
        EXPECT_EQ(rare.Read, written + QStringList{QStringLiteral("鍋爐")});
        const SResult alone = writer.write(*this, {QStringLiteral("鍋爐")});
        EXPECT_EQ(alone.Read, QStringList{QStringLiteral("鍋爐")});
        if (!writer.masked) {
            EXPECT_TRUE(alone.File.contains(utf8Mark + QStringLiteral("鍋爐").toUtf8()));
        }
    }
}
