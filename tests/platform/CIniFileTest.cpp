#include "platform/core/CIniFile.h"
#include "tests/support/TextBytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {
// Written with Windows line ends, as the shipped files come.
const QString IniText = QStringLiteral("; 报表设置\r\n"
                                       "[General]\r\n"
                                       "Language = 中文 \r\n"
                                       "Data=System\\SysData.dat\r\n"
                                       "[报表]\r\n"
                                       ";Title=注释\r\n"
                                       "Title=负荷计算书\r\n"
                                       "Formula=a=b+c\r\n");

// The file in each code another program may write it in: GBK, UTF-8, UTF-16 of either order, each
// with its byte-order mark or without.
class CIniFileTest : public ::testing::TestWithParam<TextBytes::Code>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TextBytes::Of(IniText, GetParam()));
    }
    QString Path() const { return m_dir.filePath("config.ini"); }

    QTemporaryDir m_dir;
};
} // namespace

TEST_P(CIniFileTest, MatchesSectionAndKeyWhateverTheirCase)
{
    const CIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("general", "LANGUAGE"), QStringLiteral("中文"));
    EXPECT_EQ(ini.ReadString("GENERAL", "data"), QStringLiteral("System\\SysData.dat"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("报表"), "title"), QStringLiteral("负荷计算书"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("报表"), "Formula"), QStringLiteral("a=b+c"));
}

TEST_P(CIniFileTest, GivesTheDefaultForAMissingSectionOrKey)
{
    const CIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("Other", "Language", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("General", "Title", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("General", "Missing", "dflt"), "dflt");
    EXPECT_EQ(CIniFile(m_dir.filePath("absent.ini")).ReadString("General", "Language", "dflt"), "dflt");
}

std::string CodeName(const ::testing::TestParamInfo<TextBytes::Code>& info)
{
    static const char* const names[] = {"Gbk",           "Utf8",    "Utf8Marked",   "Utf16LE",
                                        "Utf16LEMarked", "Utf16BE", "Utf16BEMarked"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Encodings, CIniFileTest,
                         ::testing::Values(TextBytes::Code::Gbk, TextBytes::Code::Utf8,
                                           TextBytes::Code::Utf8Marked, TextBytes::Code::Utf16LE,
                                           TextBytes::Code::Utf16LEMarked, TextBytes::Code::Utf16BE,
                                           TextBytes::Code::Utf16BEMarked),
                         CodeName);

TEST_P(CIniFileTest, ListsTheSectionsInFileOrder)
{
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::Append));
    QByteArray more = TextBytes::Of(QStringLiteral("[GENERAL]\r\nOther=1\r\n[setting]\r\n"), GetParam());
    more.remove(0, TextBytes::Of(QString(), GetParam()).size()); // no second mark
    file.write(more);
    file.close();
    EXPECT_EQ(CIniFile(Path()).SectionNames(), (QStringList{"General", QStringLiteral("报表"), "setting"}));
    EXPECT_TRUE(CIniFile(m_dir.filePath("absent.ini")).SectionNames().isEmpty());
}

TEST_P(CIniFileTest, WritesOneValueAndKeepsEveryOtherLineAndTheEncoding)
{
    QFile before(Path());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();

    const CIniFile ini(Path());
    ASSERT_TRUE(ini.WriteString("GENERAL", "language", QStringLiteral("英文")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("报表"), "Footer", QStringLiteral("页脚")));
    ASSERT_TRUE(ini.WriteString("setting", "default", "en"));

    QFile after(Path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    const QByteArray bytes = after.readAll();
    const QString expected = QStringLiteral("; 报表设置\r\n"
                                            "[General]\r\n"
                                            "Language=英文\r\n"
                                            "Data=System\\SysData.dat\r\n"
                                            "[报表]\r\n"
                                            ";Title=注释\r\n"
                                            "Title=负荷计算书\r\n"
                                            "Formula=a=b+c\r\n"
                                            "Footer=页脚\r\n"
                                            "[setting]\r\n"
                                            "default=en\r\n");
    EXPECT_EQ(bytes, TextBytes::Of(expected, GetParam()));
    EXPECT_NE(bytes, original);
    EXPECT_EQ(ini.ReadString("General", "Language"), QStringLiteral("英文"));
}

// A settings file of Latin letters and units in UTF-8 (two bytes each, which GBK reads as Chinese
// inside the Latin words), or of the letters of any alphabet GBK reads as Chinese, reads as written
// and keeps its code when a value is written; so do the program's own GBK names and the same file
// in UTF-16 or beside Chinese.
TEST(CIniFileLetters, LatinLettersAndUnitsReadAndWriteBackInTheirCode)
{
    const QString latin = QStringLiteral("[City]\r\nA=Zürich\r\nB=São Paulo\r\n[Unit]\r\nK=W/(m²·K)\r\n");
    const QString own = QStringLiteral("[City]\r\nA=学校\r\nB=系统1\r\n[Unit]\r\nK=A楼 Low-E位\r\n");
    const QString both = QStringLiteral("[City]\r\nA=Zürich\r\nB=学校\r\n[Unit]\r\nK=m²\r\n");
    struct SCase
    {
        std::string what;
        QString text;
        TextBytes::Code code;
    };
    std::vector<SCase> cases = {
        {"Latin letters in UTF-8", latin, TextBytes::Code::Utf8},
        {"Latin letters in UTF-16", latin, TextBytes::Code::Utf16LE},
        {"Latin letters in UTF-16 behind its mark", latin, TextBytes::Code::Utf16BEMarked},
        {"the program's names in GBK", own, TextBytes::Code::Gbk},
        {"Latin letters beside Chinese in UTF-8", both, TextBytes::Code::Utf8},
    };
    // Every alphabet GBK reads as Chinese, and a unit's sign, in UTF-8.
    for (const QString& name : TextBytes::OtherAlphabetNames())
        cases.push_back({name.toStdString() + " in UTF-8",
                         QStringLiteral("[City]\r\nA=%1\r\nB=%1 1\r\n[Unit]\r\nK=W/(m²·K)\r\n").arg(name),
                         TextBytes::Code::Utf8});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("city.ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TextBytes::Of(c.text, c.code));
        file.close();
        const CIniFile ini(path);
        const QStringList lines = c.text.split(QStringLiteral("\r\n"));
        EXPECT_EQ(ini.ReadString("City", "A"), lines[1].mid(2));
        EXPECT_EQ(ini.ReadString("City", "B"), lines[2].mid(2));
        EXPECT_EQ(ini.ReadString("Unit", "K"), lines[4].mid(2));
        ASSERT_TRUE(ini.WriteString("Unit", "T", QStringLiteral("°C")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString written = c.text + QStringLiteral("T=°C\r\n");
        EXPECT_EQ(file.readAll(), TextBytes::Of(written, c.code));
        EXPECT_EQ(ini.ReadString("Unit", "T"), QStringLiteral("°C"));
    }
}

TEST(CIniFileWrite, CreatesAMissingFileAndRefusesAnUnwritableFolder)
{
    QTemporaryDir dir;
    const CIniFile ini(dir.filePath("new.ini"));
    ASSERT_TRUE(ini.WriteString("setting", "default", "cn"));
    QFile file(ini.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[setting]\ndefault=cn\n"));
    EXPECT_FALSE(CIniFile(dir.filePath("missing/folder/new.ini")).WriteString("setting", "default", "cn"));
}
