// The one rule by which texts another program may have written are read: a file of names in GBK,
// UTF-8 or UTF-16 of either order, with or without byte-order marks, reads as written; where bytes
// read in two codes, UTF-8 with a sign of three bytes is UTF-8 (GBK Chinese almost never forms
// one), two-byte signs alone are GBK, and the reading is named where the other is likely; the
// program's own GBK names stay silent.
#include "platform/core/CFileTextDecoder.h"
#include "tests/support/TextBytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>

#include <gtest/gtest.h>

namespace {
struct SRead
{
    QStringList texts;
    QStringList problems;
    QString note;
    QString code;
};

SRead Decode(const QList<QByteArray>& files)
{
    CFileTextDecoder decoder;
    for (const QByteArray& bytes : files)
        decoder.Add(bytes);
    decoder.Decode();
    SRead read;
    for (int i = 0; i < decoder.Count(); ++i) {
        read.texts << decoder.Text(i);
        read.problems << decoder.Problem(i);
    }
    read.note = decoder.ReadingNote(QStringLiteral("F"));
    read.code = decoder.Code().Name();
    return read;
}

QList<QByteArray> InCode(const QStringList& texts, TextBytes::Code code)
{
    QList<QByteArray> bytes;
    for (const QString& text : texts)
        bytes << TextBytes::Of(text, code);
    return bytes;
}
} // namespace

// Names of every kind in every code, each file in one: read as written, silently where the file
// says its code (GBK as the format has it, or marks); a file without marks in UTF-8 or UTF-16 that
// GBK would read too is read in its own code, and its note says so.
TEST(CFileTextDecoder, FilesOfNamesInEveryCodeReadAsWritten)
{
    const QStringList files[] = {
        // 一 in UTF-16 is a NUL and "N": alone it reads in either order.
        {QStringLiteral("系统1"), QStringLiteral("学校"), QStringLiteral("一")},
        {QStringLiteral("A楼.dxf"), QStringLiteral("墙"), QStringLiteral("楼层平面")},
        {QStringLiteral("FUZZ办公室窗"), QStringLiteral("泡沫"), QStringLiteral("岩棉")},
        {QStringLiteral("房间甲"), QStringLiteral("国家1"), QStringLiteral("门厅（东）"),
         QStringLiteral("一层1")},
    };
    for (const QStringList& texts : files)
        for (const TextBytes::SCode& code : TextBytes::AllCodes()) {
            SCOPED_TRACE(texts.join(' ').toStdString() + " in " + code.name);
            const SRead read = Decode(InCode(texts, code.code));
            EXPECT_EQ(read.texts, texts);
            EXPECT_EQ(read.problems.join(QString()), QString());
            EXPECT_EQ(read.code, TextBytes::IsUtf16(code.code)       ? QStringLiteral("UTF-16")
                                 : code.code == TextBytes::Code::Gbk ? QStringLiteral("GBK")
                                                                     : QStringLiteral("UTF-8"));
            const bool guessed = code.code == TextBytes::Code::Utf8 ||
                                 code.code == TextBytes::Code::Utf16LE ||
                                 code.code == TextBytes::Code::Utf16BE;
            if (!guessed) {
                EXPECT_EQ(read.note, QString());
            } else if (!read.note.isEmpty()) {
                EXPECT_TRUE(read.note.startsWith(QStringLiteral("F的文字按%1编码读取，其中").arg(read.code)))
                    << read.note.toStdString();
            }
        }
    // UTF-8 Chinese is GBK too: the note gives the other reading.
    EXPECT_EQ(Decode(InCode({QStringLiteral("系统1")}, TextBytes::Code::Utf8)).note,
              QStringLiteral("F的文字按UTF-8编码读取，其中“系统1”按GBK编码则读作“绯荤粺1”。"));
}

// Where the bytes say less, the rule decides; the texts read, and the note. Texts of two codes in
// one file are each read in the code they show.
TEST(CFileTextDecoder, BytesOfTwoCodesAreReadByTheRuleAndNamed)
{
    const auto gbk = [](const QString& text) { return TextBytes::Of(text, TextBytes::Code::Gbk); };
    const auto utf8 = [](const QString& text) { return text.toUtf8(); };
    const auto utf16 = [](const QString& text) { return TextBytes::Of(text, TextBytes::Code::Utf16LE); };
    const struct
    {
        const char* what;
        QList<QByteArray> bytes;
        QStringList read;
        const char* note; // after "F的文字按"; nullptr: none
    } cases[] = {
        // The program's own names in GBK, which UTF-8 reads as two-byte signs: silent.
        {"学校, ѧУ in UTF-8", {gbk(QStringLiteral("学校"))}, {QStringLiteral("学校")}, nullptr},
        {"系统1, ϵͳ1 in UTF-8", {gbk(QStringLiteral("系统1"))}, {QStringLiteral("系统1")}, nullptr},
        {"A楼, A¥ in UTF-8", {gbk(QStringLiteral("A楼"))}, {QStringLiteral("A楼")}, nullptr},
        {"墙, ǽ in UTF-8", {gbk(QStringLiteral("墙"))}, {QStringLiteral("墙")}, nullptr},
        {"門廳, Chinese in UTF-16 too", {gbk(QStringLiteral("門廳"))}, {QStringLiteral("門廳")}, nullptr},
        // So are Latin and Greek signs of the program's own names, whose GBK reading has no Chinese
        // character inside a Latin word or outside GB 2312.
        {"Low-E位 and 系统1, Low-Eλ and ϵͳ1 in UTF-8",
         {gbk(QStringLiteral("Low-E位")), gbk(QStringLiteral("系统1"))},
         {QStringLiteral("Low-E位"), QStringLiteral("系统1")},
         nullptr},
        // Latin and Greek letters and units in UTF-8 that GBK reads as Chinese inside Latin words or
        // as rare characters: UTF-8, the GBK reading named.
        {"Café in UTF-8",
         {utf8(QStringLiteral("Café"))},
         {QStringLiteral("Café")},
         "UTF-8编码读取，其中“Café”按GBK编码则读作“Caf茅”。"},
        {"m²·K and λ·m in UTF-8",
         {utf8(QStringLiteral("m²·K")), utf8(QStringLiteral("λ·m"))},
         {QStringLiteral("m²·K"), QStringLiteral("λ·m")},
         "UTF-8编码读取，其中“m²·K”按GBK编码则读作“m虏路K”，“λ·m”按GBK编码则读作“位路m”。"},
        // Beside a text that shows UTF-8, a text of neither leans to GBK, the format's code.
        {"m²·K and λ in UTF-8",
         {utf8(QStringLiteral("m²·K")), utf8(QStringLiteral("λ"))},
         {QStringLiteral("m²·K"), QStringLiteral("位")},
         "GBK编码读取，其中“m²·K”按UTF-8编码读取（按GBK编码则读作“m虏路K”），“位”按UTF-8编码则读作“λ”。"},
        {"MÜNCHEN in UTF-8, a character outside GB 2312 in GBK",
         {utf8(QStringLiteral("MÜNCHEN"))},
         {QStringLiteral("MÜNCHEN")},
         "UTF-8编码读取，其中“MÜNCHEN”按GBK编码则读作“M脺NCHEN”。"},
        // Texts of two codes in one file: each read in the code it shows, the file's code that of
        // most texts; those read in the other code named.
        {"方案 in UTF-8 among 系统1 and 学校 in GBK",
         {gbk(QStringLiteral("系统1")), gbk(QStringLiteral("学校")), utf8(QStringLiteral("方案"))},
         {QStringLiteral("系统1"), QStringLiteral("学校"), QStringLiteral("方案")},
         "GBK编码读取，其中“方案”按UTF-8编码读取。"},
        {"方案二 in UTF-8 beside 方案一 in GBK",
         {gbk(QStringLiteral("方案一")), utf8(QStringLiteral("方案二"))},
         {QStringLiteral("方案一"), QStringLiteral("方案二")},
         "GBK编码读取，其中“方案二”按UTF-8编码读取。"},
        {"FUZZCafé and m²·K in UTF-8 among GBK",
         {gbk(QStringLiteral("名称")), gbk(QStringLiteral("外墙")), gbk(QStringLiteral("保温层")),
          utf8(QStringLiteral("FUZZCafé")), utf8(QStringLiteral("m²·K"))},
         {QStringLiteral("名称"), QStringLiteral("外墙"), QStringLiteral("保温层"), QStringLiteral("FUZZCafé"),
          QStringLiteral("m²·K")},
         "GBK编码读取，其中“FUZZCafé”按UTF-8编码读取（按GBK编码则读作“FUZZCaf茅”），“m²·K”按UTF-8编码读取（按GBK"
         "编码则读作“m虏路K”）。"},
        {"墙 in GBK among UTF-8 Chinese",
         {utf8(QStringLiteral("办公室")), utf8(QStringLiteral("会议室")), gbk(QStringLiteral("外墙"))},
         {QStringLiteral("办公室"), QStringLiteral("会议室"), QStringLiteral("外墙")},
         "UTF-8编码读取，其中“外墙”按GBK编码读取。"},
        // Beside a sign of three bytes they are UTF-8.
        {"Café beside 泡沫 in UTF-8",
         {utf8(QStringLiteral("Café")), utf8(QStringLiteral("泡沫"))},
         {QStringLiteral("Café"), QStringLiteral("泡沫")},
         "UTF-8编码读取，其中“Café”按GBK编码则读作“Caf茅”，“泡沫”按GBK编码则读作“娉℃搏”。"},
        // UTF-16 without a NUL byte among GBK is GBK, named where it reads as everyday Chinese.
        {"国家 in UTF-16 alone",
         {utf16(QStringLiteral("国家"))},
         {QStringLiteral("齎禰")},
         "GBK编码读取，其中“齎禰”按UTF-16编码则读作“国家”。"},
        {"国家 beside a name with a Latin letter",
         {utf16(QStringLiteral("国家")), utf16(QStringLiteral("A楼"))},
         {QStringLiteral("国家"), QStringLiteral("A楼")},
         "UTF-16编码读取，其中“国家”按GBK编码则读作“齎禰”。"},
        // A word of Greek or Cyrillic letters in UTF-8 that GBK reads as everyday Chinese, among
        // GBK: GBK, as the file is, and the other reading named; a single letter stays GBK's.
        {"βιβλίο and вода in UTF-8 among GBK",
         {gbk(QStringLiteral("名称")), gbk(QStringLiteral("外墙")), utf8(QStringLiteral("βιβλίο")),
          utf8(QStringLiteral("вода")), gbk(QStringLiteral("一"))},
         {QStringLiteral("名称"), QStringLiteral("外墙"), QStringLiteral("尾喂尾位委慰"), QStringLiteral("胁芯写邪"),
          QStringLiteral("一")},
         "GBK编码读取，其中“尾喂尾位委慰”按UTF-8编码则读作“βιβλίο”，“胁芯写邪”按UTF-8编码则读作“вода”。"},
        // UTF-8 pasted among GBK: GBK, as the file is, but named.
        {"FUZZ办公室窗 in UTF-8 among GBK",
         {gbk(QStringLiteral("名称")), utf8(QStringLiteral("FUZZ办公室窗"))},
         {QStringLiteral("名称"), QStringLiteral("FUZZ鍔炲叕瀹ょ獥")},
         "GBK编码读取，其中“FUZZ鍔炲叕瀹ょ獥”按UTF-8编码则读作“FUZZ办公室窗”。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SRead read = Decode(c.bytes);
        EXPECT_EQ(read.texts, c.read);
        EXPECT_EQ(read.problems.join(QString()), QString());
        EXPECT_EQ(read.note, c.note ? QStringLiteral("F的文字按") + QString::fromUtf8(c.note) : QString());
    }
}

// A text of UTF-16 among eight-bit codes or the other way round, of no code, or with a control
// character is refused, named by what it shows.
TEST(CFileTextDecoder, TextsTheFilesCodeDoesNotReadAreRefused)
{
    const auto gbk = [](const QString& text) { return TextBytes::Of(text, TextBytes::Code::Gbk); };
    const struct
    {
        const char* what;
        QList<QByteArray> bytes;
        int refused;
        QString shown;
        QString problem;
    } cases[] = {
        {"UTF-16 among GBK",
         {gbk(QStringLiteral("办公室")), TextBytes::Of(QStringLiteral("ab"), TextBytes::Code::Utf16LE)},
         1,
         QStringLiteral("ab"),
         QStringLiteral("是UTF-16编码，而文件的其他文字是GBK编码")},
        {"GBK among UTF-16",
         {TextBytes::Of(QStringLiteral("a1"), TextBytes::Code::Utf16BE),
          TextBytes::Of(QStringLiteral("b2"), TextBytes::Code::Utf16BE), gbk(QStringLiteral("办公室"))},
         2,
         QStringLiteral("办公室"),
         QStringLiteral("是GBK编码，而文件的其他文字是UTF-16编码")},
        {"a lone half of a pair in UTF-16",
         {QByteArray("\xFF\xFE"
                     "a\0\x00\xD8",
                     6)},
         0,
         QStringLiteral("a\uFFFD"),
         QStringLiteral("含有UTF-16不能读的字节")},
        {"a NUL in GBK",
         {gbk(QStringLiteral("方案")) + QByteArray(1, '\0')},
         0,
         QStringLiteral("方案\uFFFD"),
         QStringLiteral("含有控制字符0x00")},
        {"a line separator in UTF-16",
         {TextBytes::Of(QStringLiteral("A\u2028B"), TextBytes::Code::Utf16LEMarked)},
         0,
         QStringLiteral("A\uFFFDB"),
         QStringLiteral("含有控制字符U+2028")},
        {"bytes neither reads",
         {QByteArray("\xFF")},
         0,
         QStringLiteral("\uFFFD"),
         QStringLiteral("含有GBK和UTF-8都不能读的字节")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SRead read = Decode(c.bytes);
        for (int i = 0; i < read.problems.size(); ++i)
            EXPECT_EQ(read.problems[i].isEmpty(), i != c.refused) << i;
        EXPECT_EQ(read.texts.value(c.refused), c.shown);
        EXPECT_EQ(read.problems.value(c.refused), c.problem);
        EXPECT_EQ(read.note, QString());
    }
}

// A whole text file (settings, lists, the weather file's header, a drawing) by the same rule: its
// line ends are text, and the code it was read in, its mark too, is the one it is written back in.
TEST(CFileTextDecoder, WholeFilesInEveryCodeReadAndWriteBackAsWritten)
{
    const QString text = QStringLiteral("[setting]\r\ndefault=英文\r\n\t系统1=学校\r\n");
    for (const TextBytes::SCode& code : TextBytes::AllCodes()) {
        SCOPED_TRACE(code.name);
        const QByteArray bytes = TextBytes::Of(text, code.code);
        const CFileTextDecoder::SWholeText read = CFileTextDecoder::DecodeWhole(bytes);
        EXPECT_EQ(read.Text, text);
        EXPECT_EQ(CFileTextDecoder::EncodeWhole(text, read.Code), bytes);
    }
    // The rule's edges: ASCII and a new file are written in UTF-8, a sign the file's code lacks in
    // UTF-8 behind its mark.
    const CTextCode gbk = CFileTextDecoder::DecodeWhole(TextBytes::Of(text, TextBytes::Code::Gbk)).Code;
    EXPECT_EQ(
        CFileTextDecoder::EncodeWhole(QStringLiteral("a=中文"), CFileTextDecoder::DecodeWhole("a=1").Code),
        QStringLiteral("a=中文").toUtf8());
    EXPECT_EQ(CFileTextDecoder::EncodeWhole(QStringLiteral("a=m²"), gbk),
              QByteArray("\xEF\xBB\xBF") + "a=m\xC2\xB2");
    EXPECT_EQ(
        CFileTextDecoder::EncodeWhole(QStringLiteral("a=Café"), CFileTextDecoder::DecodeWhole("a=1").Code),
        QByteArray("a=Caf\xC3\xA9"));
}

// A whole file gives more to go on than a name: its text of Latin and Greek letters and units in
// UTF-8 is UTF-8 where GBK reads Chinese inside Latin words or rare characters, the program's own
// GBK files stay GBK, and a file with a long sign is UTF-8.
TEST(CFileTextDecoder, WholeFilesOfTwoByteLettersReadAsWritten)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString read;
        const char* code;
    } cases[] = {
        {"a weather file's place in UTF-8", QStringLiteral("LOCATION,São Paulo,SP,BRA\r\n").toUtf8(),
         QStringLiteral("LOCATION,São Paulo,SP,BRA\r\n"), "UTF-8"},
        {"settings in UTF-8", QStringLiteral("[城市]\r\nA=Zürich\r\nB=Café\r\n").toUtf8(),
         QStringLiteral("[城市]\r\nA=Zürich\r\nB=Café\r\n"), "UTF-8"},
        {"units in UTF-8", QStringLiteral("K=0.5 W/(m²·K)\r\n").toUtf8(), QStringLiteral("K=0.5 W/(m²·K)\r\n"),
         "UTF-8"},
        {"capitals in UTF-8", QStringLiteral("ÄRZTEHAUS ΔT\r\n").toUtf8(), QStringLiteral("ÄRZTEHAUS ΔT\r\n"), "UTF-8"},
        {"the program's names in GBK", TextBytes::Of(QStringLiteral("学校=系统1\r\nA楼=墙\r\nLow-E位=路\r\n"), TextBytes::Code::Gbk),
         QStringLiteral("学校=系统1\r\nA楼=墙\r\nLow-E位=路\r\n"), "GBK"},
        {"Chinese and Latin letters in UTF-8", QStringLiteral("办公室=Café\r\n").toUtf8(),
         QStringLiteral("办公室=Café\r\n"), "UTF-8"},
        {"Chinese in GBK beside Latin letters in UTF-8",
         TextBytes::Of(QStringLiteral("办公室="), TextBytes::Code::Gbk) + QStringLiteral("Café\r\n").toUtf8(),
         QStringLiteral("办公室=Caf茅\r\n"), "GBK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CFileTextDecoder::SWholeText read = CFileTextDecoder::DecodeWhole(c.bytes);
        EXPECT_EQ(read.Text, c.read);
        EXPECT_EQ(read.Code.Name(), QString::fromUtf8(c.code));
        EXPECT_EQ(CFileTextDecoder::EncodeWhole(read.Text, read.Code), c.bytes);
    }
}

// Names in UTF-8 of any of the alphabets (Greek, Latin Extended, Cyrillic) or with a unit's sign,
// which GBK reads as Chinese, read as written: alone, among GBK names (in the code they show) and
// as a whole file; the program's own GBK names among them read as written too (系统1 is "ϵͳ1" in
// UTF-8), and each text another code reads otherwise is named with that reading.
TEST(CFileTextDecoder, NamesOfEveryAlphabetInUtf8ReadAsWritten)
{
    const auto gbk = [](const QString& text) { return TextBytes::Of(text, TextBytes::Code::Gbk); };
    for (const QString& name : TextBytes::OtherAlphabetNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString misread = TextBytes::GbkReadingOfUtf8(name);
        ASSERT_NE(misread, name);
        SRead read = Decode({name.toUtf8()});
        EXPECT_EQ(read.texts, QStringList{name});
        EXPECT_EQ(read.note, QStringLiteral("F的文字按UTF-8编码读取，其中“%1”按GBK编码则读作“%2”。").arg(name, misread));
        read = Decode({gbk(QStringLiteral("外墙")), gbk(QStringLiteral("保温层")), name.toUtf8()});
        EXPECT_EQ(read.texts, (QStringList{QStringLiteral("外墙"), QStringLiteral("保温层"), name}));
        EXPECT_EQ(read.note, QStringLiteral("F的文字按GBK编码读取，其中“%1”按UTF-8编码读取（按GBK编码则读作“%2”）。")
                                 .arg(name, misread));
        const QString whole = QStringLiteral("[城市]\r\nA=%1\r\n").arg(name);
        const CFileTextDecoder::SWholeText wholeRead =
            CFileTextDecoder::DecodeWhole(QStringLiteral("[City]\r\nA=%1\r\n").arg(name).toUtf8());
        EXPECT_EQ(wholeRead.Text, QStringLiteral("[City]\r\nA=%1\r\n").arg(name));
        EXPECT_EQ(wholeRead.Code.Name(), QStringLiteral("UTF-8"));
        EXPECT_EQ(CFileTextDecoder::DecodeWhole(whole.toUtf8()).Text, whole);
    }
    // A file of one GBK name and two UTF-8 names is UTF-8; the GBK name, which UTF-8 reads as no
    // text, is GBK, and each is named with its other reading.
    const SRead mixed = Decode({gbk(QStringLiteral("系统1")), QStringLiteral("Αθήνα").toUtf8(), QStringLiteral("Gdańsk").toUtf8()});
    EXPECT_EQ(mixed.texts, (QStringList{QStringLiteral("系统1"), QStringLiteral("Αθήνα"), QStringLiteral("Gdańsk")}));
    EXPECT_EQ(mixed.note, QStringLiteral("F的文字按UTF-8编码读取，其中“系统1”按GBK编码读取（按UTF-8编码则读作“ϵͳ1”），"
                                         "“Αθήνα”按GBK编码则读作“螒胃萎谓伪”，“Gdańsk”按GBK编码则读作“Gda艅sk”。"));
    for (const QString& own : {QStringLiteral("学校"), QStringLiteral("系统1"), QStringLiteral("A楼"), QStringLiteral("墙"),
                               QStringLiteral("路"), QStringLiteral("Low-E位")}) {
        SCOPED_TRACE(own.toStdString());
        const SRead read = Decode({QStringLiteral("Москва").toUtf8(), QStringLiteral("Łódź").toUtf8(), gbk(own)});
        EXPECT_EQ(read.texts, (QStringList{QStringLiteral("Москва"), QStringLiteral("Łódź"), own}));
        EXPECT_TRUE(read.note.contains(QStringLiteral("“%1”按GBK编码读取").arg(own))) << read.note.toStdString();
    }
}

namespace {
// The runs of Chinese characters in the shipped data's sources (rooms, constructions, materials,
// cities, schedules, defaults, output options, the language file, the formula texts), each once.
QStringList ShippedChinese()
{
    QStringList texts;
    static const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]+"));
    for (QDirIterator files(QStringLiteral(SHIPPED_DATA_SOURCES), QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (auto match = chinese.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();)
            texts << match.next().captured();
    }
    texts.removeDuplicates();
    return texts;
}
} // namespace

// Chinese as the program and its users write it in GBK reads as GBK whatever UTF-8 makes of its
// bytes, where UTF-8 reads them as letters too ("小写" is "Сд" there): every Chinese text of the
// shipped data, alone and beside digits and Latin letters, each as a file's only text and in a
// settings file; and every character of GB 2312 so, but those whose UTF-8 reading is a unit's
// sign where units stand ("5掳" is "5°", "卤5" "±5").
TEST(CFileTextDecoder, ChineseInGbkReadsAsGbk)
{
    const QStringList shipped = ShippedChinese();
    ASSERT_GT(shipped.size(), 2000);
    const QStringList around[] = {{QString(), QString()}, {QStringLiteral("1"), QString()}, {QString(), QStringLiteral("2")},
                                  {QStringLiteral("A"), QString()}, {QString(), QStringLiteral("C")},
                                  {QStringLiteral("B-"), QStringLiteral("3")}};
    QStringList misread;
    for (const QString& word : shipped)
        for (const QStringList& sides : around) {
            const QString text = sides[0] + word + sides[1];
            const QByteArray bytes = TextBytes::Of(text, TextBytes::Code::Gbk);
            if (Decode({bytes}).texts != QStringList{text} ||
                CFileTextDecoder::DecodeWhole("a=" + bytes + "\r\n").Text != QStringLiteral("a=%1\r\n").arg(text))
                misread << text;
        }
    EXPECT_TRUE(misread.isEmpty()) << misread.mid(0, 20).join(' ').toStdString();

    misread.clear();
    QTextCodec* codec = QTextCodec::codecForName("GBK");
    for (int lead = 0xA1; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const QByteArray pair = QByteArray(1, char(lead)) + char(trail);
            const QString sign = codec->toUnicode(pair);
            if (sign.size() != 1 || sign.at(0).category() == QChar::Other_PrivateUse || codec->fromUnicode(sign) != pair)
                continue;
            for (const QStringList& sides : around) {
                const QString text = sides[0] + sign + sides[1];
                if (Decode({TextBytes::Of(text, TextBytes::Code::Gbk)}).texts != QStringList{text})
                    misread << text;
            }
        }
    EXPECT_EQ(misread.join(' '), QStringLiteral("1掳 掳C 卤2 B-卤3")) << misread.join(' ').toStdString();
}
