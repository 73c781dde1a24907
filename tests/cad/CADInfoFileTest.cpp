#include "cad/model/CADInfoFile.h"
#include "cad/model/CCADInfo.h"
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/Exception.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CFileVariants.h"
#include "tests/support/TextBytes.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <deque>
#include <limits>
#include <map>
#include <vector>

namespace {

// Builds file bytes independently of the program's writer: QDataStream, little-endian.
class Bytes
{
public:
    Bytes& Raw(const QByteArray& bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    Bytes& Magic() { return Raw(QByteArray("QOR-CAD\0\0\0", 10)); }
    Bytes& Int(qint32 value)
    {
        Stream() << value;
        return *this;
    }
    Bytes& Dbl(double value)
    {
        Stream() << value;
        return *this;
    }
    Bytes& Text(const QString& text)
    {
        const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(text);
        Int(qint32(gbk.size()));
        return Raw(gbk);
    }
    const QByteArray& Data() const { return m_data; }

private:
    struct LittleEndianStream : QDataStream
    {
        explicit LittleEndianStream(QByteArray* data)
            : QDataStream(data, QIODevice::WriteOnly | QIODevice::Append)
        {
            setByteOrder(QDataStream::LittleEndian);
            setFloatingPointPrecision(QDataStream::DoublePrecision);
        }
    };
    LittleEndianStream Stream() { return LittleEndianStream(&m_data); }

    QByteArray m_data;
};

// Drawing reference: file name, north, unit, origin.
Bytes& Drawing(Bytes& b, const QString& file, int north, int unit, double x, double y)
{
    return b.Text(file).Int(north).Int(unit).Dbl(x).Dbl(y);
}

// Two storeys: the first without outline, with one room of one wall and an unnamed wall;
// the second with a three-corner outline and no rooms.
QByteArray SampleFile()
{
    Bytes b;
    b.Magic().Int(101).Int(2);
    b.Int(7);
    Drawing(b, QStringLiteral("一层.dxf"), 30, 0, 1.5, -2);
    b.Int(0);                                           // no outline, so no outline area
    b.Int(1);                                           // one room
    b.Text(QStringLiteral("办公室")).Int(12).Dbl(20.5); // name, room element id, area
    b.Int(2);                                           // walls
    b.Int(3).Int(1).Int(44).Dbl(4.5).Dbl(3).Dbl(13.5).Text(QString()).Text(QStringLiteral("走廊")).Int(90);
    b.Int(-1).Int(0).Int(-1).Dbl(6).Dbl(3).Dbl(18).Text(QStringLiteral("外墙1")).Text(QString()).Int(180);
    b.Dbl(3);                                // room height
    b.Int(2).Dbl(0).Dbl(0).Dbl(4500).Dbl(0); // points
    b.Int(8);
    Drawing(b, QString(), 0, 3, 0, 0);
    b.Int(3).Dbl(0).Dbl(0).Dbl(4).Dbl(0).Dbl(4).Dbl(3); // outline
    b.Dbl(6);                                           // outline area
    b.Int(0);
    return b.Data();
}

class CADInfoFileTest : public ::testing::Test
{
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("Office.qcd")) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void AddStorey(CCADInfo& model, int id)
    {
        auto* storey = new CADStoreyInfo;
        storey->storeyId = id;
        model.Add(storey);
    }

    QTemporaryDir m_dir;
};

TEST_F(CADInfoFileTest, EmptyModelIsEighteenBytes)
{
    CCADInfo model;
    const QString path = PathOf(QStringLiteral("Empty.qcd"));
    EXPECT_EQ(SaveCadInfoFile(model, path), 1);
    EXPECT_EQ(Read(path), Bytes().Magic().Int(101).Int(0).Data());
}

TEST_F(CADInfoFileTest, ReadsEveryFieldAndWritesTheSameBytes)
{
    const QString path = Write(SampleFile());
    CCADInfo model;
    AddStorey(model, 99);
    ASSERT_EQ(LoadCadInfoFile(model, path), 1);
    EXPECT_FALSE(model.LoadFailed());
    ASSERT_EQ(model.Count(), 2);

    CADStoreyInfo* first = model.Get(0);
    EXPECT_EQ(first->storeyId, 7);
    EXPECT_EQ(first->drawing.fileName, QStringLiteral("一层.dxf"));
    EXPECT_EQ(first->drawing.north, 30);
    EXPECT_EQ(first->drawing.unit, 0);
    EXPECT_EQ(first->drawing.originX, 1.5);
    EXPECT_EQ(first->drawing.originY, -2);
    EXPECT_EQ(first->outline.Count(), 0);
    EXPECT_EQ(first->outlineArea, 0);
    ASSERT_EQ(first->rooms.Count(), 1);
    CCADAreaInfo* room = first->rooms.Get(0);
    EXPECT_EQ(room->name, QStringLiteral("办公室"));
    EXPECT_EQ(room->roomElementId, 12);
    EXPECT_EQ(room->area, 20.5);
    EXPECT_EQ(room->height, 3);
    ASSERT_EQ(room->points.Count(), 2);
    EXPECT_EQ(room->points.Get(1)->x, 4500);
    ASSERT_EQ(room->walls.Count(), 2);
    const CCADWallInfo* wall = room->walls.Get(0);
    EXPECT_EQ(wall->id, 3);
    EXPECT_EQ(wall->kind, 1);
    EXPECT_EQ(wall->nodeId, 44);
    EXPECT_EQ(wall->length, 4.5);
    EXPECT_EQ(wall->height, 3);
    EXPECT_EQ(wall->area, 13.5);
    EXPECT_TRUE(wall->name.isEmpty());
    EXPECT_EQ(wall->adjacentRoom, QStringLiteral("走廊"));
    EXPECT_EQ(wall->orientation, 90);
    EXPECT_EQ(room->walls.Get(1)->name, QStringLiteral("外墙1"));

    CADStoreyInfo* second = model.FindStorey(8);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->drawing.fileName.isEmpty());
    EXPECT_EQ(second->outline.Count(), 3);
    EXPECT_EQ(second->outlineArea, 6);

    const QString copy = PathOf(QStringLiteral("Copy.qcd"));
    EXPECT_EQ(SaveCadInfoFile(model, copy), 1);
    EXPECT_EQ(Read(copy), SampleFile());
}

TEST_F(CADInfoFileTest, OlderFilesFindWallNodesInTheProjectTree)
{
    Bytes b;
    b.Magic().Int(100).Int(1).Int(1);
    Drawing(b, QString(), 0, 0, 0, 0);
    b.Int(0).Int(1);
    b.Text(QStringLiteral("房间-1")).Int(5).Dbl(1).Int(5);
    const int kinds[] = {0, 1, 2, 3, 7};
    for (int i = 0; i < 5; ++i) // no node id in version 100
        b.Int(i + 1).Int(kinds[i]).Dbl(1).Dbl(3).Dbl(3).Text(QString()).Text(QString()).Int(0);
    b.Dbl(3).Int(0);
    const QString path = Write(b.Data());

    // Element type and element id -> node id; the gap wall's element (24, 4) is gone.
    const std::map<std::pair<int, int>, int> tree = {{{9, 1}, 101}, {{13, 2}, 102}, {{12, 3}, 103}};
    std::vector<std::pair<int, int>> asked;
    const CADNodeIdResolver resolver = [&](int type, int id) {
        asked.emplace_back(type, id);
        const auto it = tree.find({type, id});
        return it == tree.end() ? -1 : it->second;
    };

    CCADInfo model;
    ASSERT_EQ(LoadCadInfoFile(model, path, resolver), 1);
    CCADAreaInfo* room = model.Get(0)->rooms.Get(0);
    std::vector<int> nodeIds;
    for (int i = 0; i < room->walls.Count(); ++i)
        nodeIds.push_back(room->walls.Get(i)->nodeId);
    EXPECT_EQ(nodeIds, (std::vector<int>{101, 102, 103, -1, -1}));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{9, 1}, {13, 2}, {12, 3}, {24, 4}}))
        << "a kind outside 0..3 has no element type to look for";

    ASSERT_EQ(SaveCadInfoFile(model, path), 1);
    EXPECT_EQ(Read(path).mid(10, 4), Bytes().Int(101).Data());
    CCADInfo reloaded;
    ASSERT_EQ(LoadCadInfoFile(reloaded, path), 1);
    EXPECT_EQ(reloaded.Get(0)->rooms.Get(0)->walls.Get(2)->nodeId, 103);

    CCADInfo noTree;
    ASSERT_EQ(LoadCadInfoFile(noTree, Write(b.Data(), QStringLiteral("Old.qcd"))), 1);
    EXPECT_EQ(noTree.Get(0)->rooms.Get(0)->walls.Get(0)->nodeId, -1);
}

struct LoadCase
{
    const char* name;
    QByteArray bytes;
    int result;
    const char* message; // part of the reason given for a refusal
};

Bytes StoreyHead(int version = 101)
{
    Bytes b;
    b.Magic().Int(version).Int(1).Int(1);
    return b;
}

TEST_F(CADInfoFileTest, RefusesWhatIsNotAReadableModel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<LoadCase> cases;
    cases.push_back({"wrong magic", Bytes().Raw(QByteArray("QOR-CAX\0\0\0", 10)).Int(101).Int(0).Data(), 0,
                     "不是CAD模型文件"});
    cases.push_back({"shorter than the magic", QByteArray("QOR"), 0, "不是CAD模型文件"});
    cases.push_back({"empty file", QByteArray(), 0, "不是CAD模型文件"});
    cases.push_back({"bytes after the magic's NUL are not looked at",
                     Bytes().Raw(QByteArray("QOR-CAD\0XY", 10)).Int(101).Int(0).Data(), 1, ""});
    cases.push_back({"newer version", Bytes().Magic().Int(102).Int(0).Data(), 0, "更高版本"});
    cases.push_back({"negative storey count", Bytes().Magic().Int(101).Int(-1).Data(), 0, "数量-1无效"});
    cases.push_back(
        {"storey count beyond the file", Bytes().Magic().Int(101).Int(1000000).Data(), 0, "无效"});
    {
        Bytes b = StoreyHead();
        b.Int(0x7fffffff).Raw(QByteArray(64, 0)); // file name length
        cases.push_back({"huge text length", b.Data(), 0, "文字长度2147483647超出文件"});
    }
    {
        Bytes b = StoreyHead();
        Drawing(b, QString(), 0, 0, 0, 0).Int(0x10000000).Raw(QByteArray(64, 0));
        cases.push_back({"huge point count", b.Data(), 0, "数量268435456无效"});
    }
    {
        Bytes b = StoreyHead();
        Drawing(b, QString(), 0, 0, 0, 0).Int(1).Dbl(nan).Dbl(0).Dbl(0).Int(0);
        cases.push_back({"NaN corner", b.Data(), 0, "数值无效"});
    }
    {
        Bytes b = StoreyHead();
        Drawing(b, QString(), 0, 9, 0, 0).Int(0).Int(0);
        cases.push_back({"unknown drawing unit", b.Data(), 0, "图纸单位9无效"});
    }
    {
        Bytes b = StoreyHead();
        b.Int(-5).Int(0).Int(0).Dbl(0).Dbl(0).Int(0).Int(0); // negative text length is the empty text
        cases.push_back({"negative text length", b.Data(), 1, ""});
    }

    for (const LoadCase& c : cases) {
        const QString path = Write(c.bytes);
        CCADInfo model;
        AddStorey(model, 1);
        EXPECT_EQ(LoadCadInfoFile(model, path), c.result) << c.name;
        EXPECT_EQ(model.LoadFailed(), c.result == 0) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(model.Count(), 0) << c.name;
            EXPECT_TRUE(model.LoadError().contains(QString::fromUtf8(c.message)))
                << c.name << ": " << model.LoadError().toStdString();
            EXPECT_TRUE(model.LoadError().contains(path)) << c.name;
        }
    }
}

// Texts are GBK in the file; another program may have written them in UTF-8 or UTF-16. The file's
// code is judged over all its texts (CFileTextDecoder): UTF-8 Chinese is UTF-8, UTF-16 is known by
// a mark or NUL bytes, two-byte signs of UTF-8 alone are GBK. A file of GBK is GBK by its format:
// the program's own names (A楼, 墙, 楼层平面.dxf, 門廳, whose bytes UTF-8 or UTF-16 read as other signs
// too) are opened and saved twice without a word. Where the texts could be read another way, the
// model keeps a note naming the code taken and what the other makes of them, and the save of that
// file says in which code its texts then stand. Saved again, the texts stay what they were read as
// (in UTF-8 where GBK lacks a sign or would read them with a note), and the file so written opens
// without a word; a text of another code or with a control byte refuses the file, named, and the
// file is kept as it is.
TEST_F(CADInfoFileTest, TextsAreReadInTheFilesCodeAndWhatCannotBeReadIsNamed)
{
    QByteArray (*gbk)(const QString&) = [](const QString& text) { return QTextCodec::codecForName("GBK")->fromUnicode(text); };
    const auto in = [](const char* text, TextBytes::Code code) {
        return TextBytes::Of(QString::fromUtf8(text), code);
    };
    // One storey whose drawing and one room of one wall carry the texts given.
    const auto file = [](const QByteArray& drawing, const QByteArray& room) {
        const auto text = [](Bytes& b, const QByteArray& bytes) { b.Int(qint32(bytes.size())).Raw(bytes); };
        Bytes b = StoreyHead();
        text(b, drawing);
        b.Int(0).Int(0).Dbl(0).Dbl(0).Int(0).Int(1);
        text(b, room);
        b.Int(12).Dbl(20).Int(1);
        b.Int(3).Int(1).Int(44).Dbl(4).Dbl(3).Dbl(12);
        text(b, QByteArray());
        text(b, room);
        b.Int(90).Dbl(3).Int(0);
        return b.Data();
    };
    const QByteArray utf8Mark("\xEF\xBB\xBF");
    struct SCase
    {
        std::string what;
        QByteArray drawing, room;
        QString read;     // the room's name, and its neighbour's
        QString refusal;  // the line naming the text
        const char* note; // what the note says after the file's name; nullptr: none
        bool savedInUtf8; // saved again, the texts stand in UTF-8
    };
    std::vector<SCase> cases = {
        {"GBK, as the program writes",
         gbk(QStringLiteral("一层.dxf")),
         gbk(QStringLiteral("办公室")),
         QStringLiteral("办公室"),
         {},
         nullptr,
         false},
        {"GBK that UTF-8 reads as A¥",
         gbk(QStringLiteral("A楼.dxf")),
         gbk(QStringLiteral("A楼")),
         QStringLiteral("A楼"),
         {},
         nullptr,
         false},
        {"GBK that UTF-8 reads as ǽ",
         gbk(QStringLiteral("楼层平面.dxf")),
         gbk(QStringLiteral("墙")),
         QStringLiteral("墙"),
         {},
         nullptr,
         false},
        {"GBK outside GB 2312, whose pairs are Chinese characters of UTF-16 too",
         gbk(QStringLiteral("門廳.dxf")),
         gbk(QStringLiteral("門廳")),
         QStringLiteral("門廳"),
         {},
         nullptr,
         false},
        {"UTF-16 of Chinese without a mark or NUL bytes is GBK",
         QByteArray("plan.dxf"),
         QByteArray("\xFD\x56\xB6\x5B"),
         QStringLiteral("齎禰"),
         {},
         "的文字按GBK编码读取，其中“齎禰”按UTF-16编码则读作“国家”。",
         true},
        {"UTF-8 throughout",
         QByteArray("一层.dxf"),
         QByteArray("办公室"),
         QStringLiteral("办公室"),
         {},
         nullptr,
         false},
        {"UTF-8 of Latin letters that GBK reads as Chinese inside a Latin word",
         QByteArray("plan.dxf"),
         QByteArray("Caf\xC3\xA9"),
         QStringLiteral("Café"),
         {},
         "的文字按UTF-8编码读取，其中“Café”按GBK编码则读作“Caf茅”。",
         false},
        {"UTF-8 that GBK reads too",
         QByteArray("楼层平面.dxf"),
         QByteArray("房间甲"),
         QStringLiteral("房间甲"),
         {},
         "的文字按UTF-8编码读取，其中“楼层平面.dxf”按GBK编码则读作“妤煎眰骞抽潰.dxf”。",
         false},
        // The wall's name and its neighbour's outweigh the drawing's.
        {"GBK that UTF-8 reads too, beside a text only UTF-8 reads",
         QByteArray("会议室.dxf"),
         gbk(QStringLiteral("墙")),
         QStringLiteral("墙"),
         {},
         "的文字按GBK编码读取，其中“会议室.dxf”按UTF-8编码读取。",
         false},
        {"a sign GBK lacks, in UTF-8 behind its byte-order mark",
         QByteArray("plan.dxf"),
         utf8Mark + "m\xC2\xB2",
         QStringLiteral("m²"),
         {},
         nullptr,
         true},
        {"UTF-16LE without a mark",
         in("楼层平面.dxf", TextBytes::Code::Utf16LE),
         in("房间甲", TextBytes::Code::Utf16LE),
         QStringLiteral("房间甲"),
         {},
         "的文字按UTF-16编码读取，其中“房间甲”按GBK编码则读作“?b魰2u”。",
         false},
        {"UTF-16BE behind its mark",
         in("楼层平面.dxf", TextBytes::Code::Utf16BEMarked),
         in("房间甲", TextBytes::Code::Utf16BEMarked),
         QStringLiteral("房间甲"),
         {},
         nullptr,
         false},
        // The room's name twice outweighs the drawing's.
        {"GBK among UTF-8",
         gbk(QStringLiteral("一层.dxf")),
         QByteArray("会议室"),
         QStringLiteral("会议室"),
         {},
         "的文字按UTF-8编码读取，其中“一层.dxf”按GBK编码读取。",
         false},
        {"UTF-16 among GBK",
         QByteArray("t\0w\0i\0n\0", 8),
         gbk(QStringLiteral("办公室")),
         {},
         QStringLiteral("图纸文件名“twin”是UTF-16编码，而文件的其他文字是GBK编码"),
         nullptr,
         false},
        {"a NUL",
         QByteArray(),
         gbk(QStringLiteral("办公室")) + QByteArray(1, '\0'),
         {},
         QStringLiteral("房间名称“办公室\uFFFD”含有控制字符0x00"),
         nullptr,
         false},
    };
    // A room named in UTF-8 in any alphabet GBK reads as Chinese; saved again in UTF-8 where GBK
    // lacks one of its letters.
    std::deque<std::string> notes;
    for (const QString& name : TextBytes::OtherAlphabetNames()) {
        notes.push_back(QStringLiteral("的文字按UTF-8编码读取，其中“%1”按GBK编码则读作“%2”。")
                            .arg(name, TextBytes::GbkReadingOfUtf8(name))
                            .toStdString());
        cases.push_back({name.toStdString() + " in UTF-8", QByteArray("plan.dxf"), name.toUtf8(), name, {},
                         notes.back().c_str(), !QTextCodec::codecForName("GBK")->canEncode(name)});
    }
    // The same texts in every code (the GBK readings of the note from Python's codec).
    for (const TextBytes::SCode& code : TextBytes::AllCodes())
        cases.push_back({std::string("楼层平面.dxf and 系统1 in ") + code.name,
                         in("楼层平面.dxf", code.code),
                         in("系统1", code.code),
                         QStringLiteral("系统1"),
                         {},
                         code.code == TextBytes::Code::Utf8
                             ? "的文字按UTF-8编码读取，其中“楼层平面.dxf”按GBK编码则读作“妤煎眰骞抽潰."
                               "dxf”，“系统1”按GBK编码"
                               "则读作“绯荤粺1”。"
                             : nullptr,
                         false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = file(c.drawing, c.room);
        const QString path = Write(bytes);
        CCADInfo model;
        EXPECT_EQ(LoadCadInfoFile(model, path), c.refusal.isEmpty() ? 1 : 0);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(model.Count(), 0);
            EXPECT_TRUE(
                model.LoadError().startsWith(QStringLiteral("CAD模型文件%1的文字应为GBK编码（或整个文件为UTF-"
                                                            "8或UTF-16编码），下列文字不能读取：\n%2\n")
                                                 .arg(path, c.refusal)))
                << model.LoadError().toStdString();
            EXPECT_EQ(SaveCadInfoFile(model, path), 0);
            EXPECT_EQ(Read(path), bytes);
            continue;
        }
        ASSERT_EQ(model.Count(), 1);
        CCADAreaInfo* room = model.Get(0)->rooms.Get(0);
        EXPECT_EQ(room->name, c.read);
        EXPECT_EQ(room->walls.Get(0)->adjacentRoom, c.read);
        if (c.note)
            EXPECT_EQ(model.ReadingNote(), QStringLiteral("CAD模型文件") + path + QString::fromUtf8(c.note));
        else
            EXPECT_EQ(model.ReadingNote(), QString()) << model.ReadingNote().toStdString();
        // Saved again, the texts stay what they were read as. Before the user was shown the note, a
        // text read by a guess (the note gives its other reading) keeps its bytes, and the file
        // reads as it did, the note with it; once shown, the texts are written as read, and the
        // save says in which code they now stand.
        const bool guessed = c.note && QString::fromUtf8(c.note).contains(QStringLiteral("则读作"));
        QString notice;
        ASSERT_EQ(SaveCadInfoFile(model, path, nullptr, &notice), 1);
        if (guessed) {
            EXPECT_EQ(notice, QString());
            CCADInfo kept;
            ASSERT_EQ(LoadCadInfoFile(kept, path), 1);
            EXPECT_EQ(kept.Get(0)->rooms.Get(0)->name, c.read);
            EXPECT_FALSE(kept.ReadingNote().isEmpty());
            model.Guessed().Shown();
            ASSERT_EQ(SaveCadInfoFile(model, path, nullptr, &notice), 1);
        }
        EXPECT_TRUE(Read(path).contains(c.savedInUtf8 ? utf8Mark + c.read.toUtf8() : gbk(c.read)));
        EXPECT_EQ(notice.isEmpty(), !c.note);
        if (c.note) {
            EXPECT_EQ(notice, QStringLiteral("CAD模型文件%1已按%2编码保存，其中的文字按打开时所读的写入。")
                                  .arg(path, c.savedInUtf8 ? QStringLiteral("UTF-8") : QStringLiteral("GBK")));
        }
        // The file as this program wrote it, in GBK or in UTF-8 behind byte-order marks, is opened
        // and saved again without a word.
        CCADInfo again;
        ASSERT_EQ(LoadCadInfoFile(again, path), 1);
        EXPECT_EQ(again.Get(0)->rooms.Get(0)->name, c.read);
        EXPECT_EQ(again.Get(0)->drawing.fileName, model.Get(0)->drawing.fileName);
        EXPECT_EQ(again.ReadingNote(), QString()) << again.ReadingNote().toStdString();
        notice.clear();
        ASSERT_EQ(SaveCadInfoFile(again, path, nullptr, &notice), 1);
        EXPECT_EQ(notice, QString());
    }
}

TEST_F(CADInfoFileTest, EveryTruncationIsRefusedAndEveryBitFlipIsReadOrRefused)
{
    const QByteArray full = SampleFile();
    for (qsizetype size = 0; size < full.size(); ++size) {
        const QString path = Write(full.left(size));
        CCADInfo model;
        EXPECT_EQ(LoadCadInfoFile(model, path), 0) << size;
        EXPECT_EQ(model.Count(), 0) << size;
        EXPECT_TRUE(model.LoadFailed()) << size;
    }
    // A bit flipped anywhere: read (a flip in a coordinate or a name) or refused with the cause,
    // and the file is left as it was.
    for (const QByteArray& flipped : FileVariants::BitFlips(full, 96)) {
        const QString path = Write(flipped);
        CCADInfo model;
        const int loaded = LoadCadInfoFile(model, path);
        if (model.LoadFailed()) {
            EXPECT_EQ(loaded, 0);
            EXPECT_EQ(model.Count(), 0);
            EXPECT_FALSE(model.LoadError().isEmpty());
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), flipped);
    }
}

TEST_F(CADInfoFileTest, MissingFileIsAnEmptyModelButAnUnreadableOneIsNot)
{
    CCADInfo model;
    AddStorey(model, 1);
    EXPECT_EQ(LoadCadInfoFile(model, PathOf(QStringLiteral("None.qcd"))), 1);
    EXPECT_EQ(model.Count(), 0);
    EXPECT_FALSE(model.LoadFailed());

    const QString folder = PathOf(QStringLiteral("Folder.qcd"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(LoadCadInfoFile(model, folder), 0);
    EXPECT_TRUE(model.LoadFailed());
    EXPECT_TRUE(model.LoadError().contains(QStringLiteral("无法打开")));

    // A FIFO or a device hung the opening of the project; a file beyond any model is not read.
    std::vector<FileVariants::SMaker> makers = FileVariants::NonRegularFiles();
    makers.push_back({"larger than any model",
                      [](const QString& path) { return FileVariants::MakeSparseFile(path, qint64(257) << 20); }});
    for (const FileVariants::SMaker& maker : makers) {
        const QString path = PathOf(QString::fromLatin1(maker.what).replace('/', '_') + ".qcd");
        ASSERT_TRUE(maker.make(path)) << maker.what;
        CCADInfo refused;
        AddStorey(refused, 1);
        EXPECT_EQ(LoadCadInfoFile(refused, path), 0) << maker.what;
        EXPECT_EQ(refused.Count(), 0) << maker.what;
        EXPECT_TRUE(refused.LoadFailed()) << maker.what;
        EXPECT_TRUE(refused.LoadError().startsWith(QStringLiteral("无法打开CAD模型文件%1：").arg(path)))
            << refused.LoadError().toStdString();
    }
}

TEST_F(CADInfoFileTest, AFileThatFailedToLoadIsNeverOverwritten)
{
    const QByteArray damaged = SampleFile().left(60);
    const QString path = Write(damaged);
    CCADInfo model;
    ASSERT_EQ(LoadCadInfoFile(model, path), 0);
    AddStorey(model, 3); // the user goes on modelling

    QString message;
    EXPECT_EQ(SaveCadInfoFile(model, path, &message), 0);
    EXPECT_TRUE(message.contains(QStringLiteral("没有保存"))) << message.toStdString();
    EXPECT_EQ(Read(path), damaged);
    EXPECT_EQ(SaveCadInfoFile(model, QDir(m_dir.path()).filePath(QStringLiteral("./Office.qcd"))), 0)
        << "the same file under another spelling";
    EXPECT_EQ(Read(path), damaged);

    EXPECT_EQ(SaveCadInfoFile(model, PathOf(QStringLiteral("Other.qcd"))), 1)
        << "other files are not protected";

    // Once the damaged file has been moved away, saving writes the model again.
    ASSERT_TRUE(QFile::rename(path, PathOf(QStringLiteral("Office.bad"))));
    ASSERT_EQ(SaveCadInfoFile(model, path), 1);
    CCADInfo reloaded;
    ASSERT_EQ(LoadCadInfoFile(reloaded, path), 1);
    EXPECT_NE(reloaded.FindStorey(3), nullptr);

    // A good load and closing the project both forget the earlier failure.
    ASSERT_EQ(LoadCadInfoFile(model, Write(damaged, QStringLiteral("B.qcd"))), 0);
    ASSERT_EQ(LoadCadInfoFile(model, path), 1);
    EXPECT_FALSE(model.LoadFailed());
    ASSERT_EQ(LoadCadInfoFile(model, Write(damaged, QStringLiteral("C.qcd"))), 0);
    model.Clear();
    EXPECT_FALSE(model.LoadFailed());
}

TEST_F(CADInfoFileTest, SaveReplacesTheWholeFileOrNothing)
{
    const QString path = Write(SampleFile());
    CCADInfo model;
    ASSERT_EQ(SaveCadInfoFile(model, path), 1);
    EXPECT_EQ(Read(path).size(), 18) << "no bytes of the longer previous file remain";
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";

    QString message;
    EXPECT_EQ(SaveCadInfoFile(model, PathOf(QStringLiteral("missing/Office.qcd")), &message), 0);
    EXPECT_TRUE(message.contains(QStringLiteral("无法创建"))) << message.toStdString();

    const QString folder = PathOf(QStringLiteral("Folder.qcd"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(SaveCadInfoFile(model, folder, &message), 0);
    EXPECT_TRUE(message.contains(QStringLiteral("无法创建"))) << message.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A model of a few hundred bytes stays in the write buffer until the commit: when the disk takes
// no more, the saved model is the old one, and the user reads why.
TEST_F(CADInfoFileTest, AFailedWriteKeepsTheOldModelFileAndSaysWhy)
{
    const QString path = Write(SampleFile());
    CCADInfo model;
    ASSERT_EQ(LoadCadInfoFile(model, path), 1);
    AddStorey(model, 99);
    try {
        CFileSizeLimit full;
        SaveCadInfoFile(model, path);
        ADD_FAILURE() << "the save said it was written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("文件超过了系统允许的大小")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(Read(path), SampleFile());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

} // namespace
