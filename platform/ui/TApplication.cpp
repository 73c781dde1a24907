#include "platform/ui/TApplication.h"

#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/ui/TToolDialogs.h"

#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace {
// Texts of Qt's file dialog that Qt's Chinese translation does not hold.
class CQtTextSupplement : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        static const QHash<QByteArray, QString> texts{
            {"QAbstractFileIconProvider|Folder", QStringLiteral("文件夹")},
            {"QAbstractFileIconProvider|File", QStringLiteral("文件")},
            {"QAbstractFileIconProvider|Drive", QStringLiteral("驱动器")},
            {"QAbstractFileIconProvider|%1 File", QStringLiteral("%1 文件")},
            {"QFileIconProvider|Folder", QStringLiteral("文件夹")},
            {"QFileIconProvider|File", QStringLiteral("文件")},
            {"QFileIconProvider|Drive", QStringLiteral("驱动器")},
            {"QFileIconProvider|%1 File", QStringLiteral("%1 文件")},
            {"QFileDialog|Computer", QStringLiteral("计算机")},
        };
        return texts.value(QByteArray(context) + '|' + sourceText);
    }
};

QString& TitleText()
{
    static QString title;
    return title;
}
} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& e) {
        ShowException(e.Message());
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void TApplication::ShowException(const QString& message)
{
    if (CTool::Exists()) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), message, 6, 1);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"), message);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    TToolDialogs::FitTitle(box);
    box.exec();
}

void TApplication::SetTitle(const QString& title)
{
    TitleText() = title;
}

QString TApplication::Title()
{
    return TitleText().isEmpty() ? QCoreApplication::applicationName() : TitleText();
}

bool TApplication::LoadQtTranslations()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The interface is Chinese whatever the system's language is: type names of files among others.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // The translator installed last is asked first: the supplement answers only what Qt's lacks.
    QCoreApplication::installTranslator(new CQtTextSupplement(app));
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void TApplication::UseChineseDates()
{
    qputenv("LC_TIME", "zh_CN.UTF-8");
}
