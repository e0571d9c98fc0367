// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Every text is Simplified Chinese, so the window looks the same whatever
// language the desktop speaks: punctuation at the bottom left, 哈——哈 with
// one unbroken dash. The fonts and the glyph forms are chosen when the
// program starts, so each language is rendered by a run of this test of its
// own (with QUIBBLEMOOR_RENDER_INTO set), and compared here pixel for pixel
// with the run in Chinese. The locales are generated for the test by
// localedef (a locale that the system lacks would fall back to C, and show
// nothing), and each run finds only those its settings name (LOCPATH), as on
// a machine that has only its desktop's: no other run has a Simplified
// Chinese locale to borrow. Fails on a machine without the CJK fonts or the
// locales' sources (Debian's locales package).
#include "BoxAnswerer.h"
#include "Language.h"
#include "Layout.h"
#include "QtText.h"
#include "Quibblemoor.h"
#include "Texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <clocale>

namespace
{

constexpr const char* renderInto = "QUIBBLEMOOR_RENDER_INTO";
// What a run writes the locale it took into, beside its images.
const QString takenLocale = QStringLiteral("locale.txt");

// The language settings a desktop may hand the program, and the one that
// every other is compared with.
const QString chinese = QStringLiteral("LANG=zh_CN.UTF-8");
const QStringList languages = {
    chinese,
    QStringLiteral("LANG=C"),
    QStringLiteral("LANG=en_US.UTF-8"),
    QStringLiteral("LANG=zh_TW.UTF-8"),
    QStringLiteral("LANG=zh_HK.UTF-8"),
    QStringLiteral("LANG=en_US.UTF-8 LC_ALL=ja_JP.UTF-8"),
    QStringLiteral("LANG=ko_KR.UTF-8"),
    QStringLiteral("LANG=en_US.UTF-8 LANGUAGE=ko:en"),
};

// The variables of a language setting, by name.
QMap<QString, QString> variables(const QString& language)
{
    QMap<QString, QString> set;
    for (const QString& setting : language.split(QLatin1Char(' '))) {
        set.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    return set;
}

// The locale that C programs take for their characters: LC_ALL before
// LC_CTYPE before LANG.
QString characterLocale(const QString& language)
{
    const QMap<QString, QString> set = variables(language);
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (!set.value(QLatin1String(name)).isEmpty()) {
            return set.value(QLatin1String(name));
        }
    }
    return QStringLiteral("C");
}

// The locales that a setting names, other than C: "zh_TW.UTF-8".
QStringList namedLocales(const QString& language)
{
    QStringList names;
    const QMap<QString, QString> set = variables(language);
    for (auto v = set.cbegin(); v != set.cend(); ++v) {
        if ((v.key() == QLatin1String("LANG") || v.key().startsWith(QLatin1String("LC_"))) &&
            v.value() != QLatin1String("C") && !names.contains(v.value())) {
            names << v.value();
        }
    }
    return names;
}

// The images of everything that shows text, by name: the controls of the
// layout table, a star, the count at 20, the question, the whole window,
// and a box.
void render(const QDir& into)
{
    Quibblemoor program;
    QtToolkit& window = program.window();
    window.setLabel2Caption("20");
    window.setText1Text(std::string(texts::question));
    for (const layout::Control& c : layout::controls) {
        if (auto* widget = qobject_cast<QWidget*>(window.control(c.name))) {
            widget->grab().save(into.filePath(qtText(c.name) + QStringLiteral(".png")));
        }
    }
    window.grab(window.stars().rect(0)).save(into.filePath(QStringLiteral("star.png")));
    window.grab().save(into.filePath(QStringLiteral("window.png")));
    BoxAnswerer answerer(BoxAnswerer::How::OK);
    answerer.whileOpen = [&](QMessageBox* box) {
        box->grab().save(into.filePath(QStringLiteral("box.png")));
    };
    window.showMessageBox(std::string(texts::pigMessage), std::string(texts::markingTitle));
}

QStringList imageNames()
{
    QStringList names;
    for (const layout::Control& c : layout::controls) {
        if (c.kind != layout::Kind::Timer && c.kind != layout::Kind::StarArray) {
            names << qtText(c.name);
        }
    }
    return names << QStringLiteral("star") << QStringLiteral("window") << QStringLiteral("box");
}

} // namespace

class TestLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachRunTookItsLocale_data();
    void eachRunTookItsLocale();
    void sameInEveryLanguage_data();
    void sameInEveryLanguage();

private:
    void generateLocales();

    QTemporaryDir locales;
    QTemporaryDir renders;
};

// Each locale from its source, "zh_TW" in UTF-8, into a folder of the
// test's own; the system's locales are left as they are.
void TestLocale::generateLocales()
{
    QVERIFY(locales.isValid());
    QStringList names;
    for (const QString& language : languages) {
        for (const QString& name : namedLocales(language)) {
            if (!names.contains(name)) {
                names << name;
            }
        }
    }
    for (const QString& name : names) {
        QProcess localedef;
        localedef.setProcessChannelMode(QProcess::MergedChannels);
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), name.section(QLatin1Char('.'), 0, 0),
                         QStringLiteral("-f"), name.section(QLatin1Char('.'), 1),
                         locales.filePath(name)});
        QVERIFY2(localedef.waitForFinished(120000),
                 qPrintable(QStringLiteral("localedef did not make %1: %2")
                                .arg(name, localedef.errorString())));
        // localedef warns with status 1 and still writes the locale.
        QVERIFY2(localedef.exitStatus() == QProcess::NormalExit && localedef.exitCode() <= 1 &&
                     QFileInfo::exists(locales.filePath(name) + QStringLiteral("/LC_CTYPE")),
                 qPrintable(QStringLiteral("localedef did not make %1 (are Debian's locales "
                                           "installed?): %2")
                                .arg(name, QString::fromLocal8Bit(localedef.readAll()))));
    }
}

// One run per language, each in a folder of its own.
void TestLocale::initTestCase()
{
    generateLocales();
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(renders.isValid());
    for (int k = 0; k < languages.size(); ++k) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys()) {
            if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANG") ||
                name == QLatin1String("LANGUAGE") || name == QLatin1String("FC_LANG")) {
                environment.remove(name);
            }
        }
        const QMap<QString, QString> set = variables(languages[k]);
        for (auto v = set.cbegin(); v != set.cend(); ++v) {
            environment.insert(v.key(), v.value());
        }
        const QString folder = renders.filePath(QString::number(k));
        QVERIFY(QDir().mkpath(folder));
        // The run's own locales, linked from where they were generated.
        const QString own = renders.filePath(QString::number(k) + QStringLiteral("-locales"));
        QVERIFY(QDir().mkpath(own));
        for (const QString& name : namedLocales(languages[k])) {
            QVERIFY(QFile::link(locales.filePath(name), QDir(own).filePath(name)));
        }
        environment.insert(QStringLiteral("LOCPATH"), own);
        environment.insert(QString::fromLatin1(renderInto), folder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.setStandardOutputFile(QProcess::nullDevice());
        run.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY2(run.waitForFinished(60000) && run.exitStatus() == QProcess::NormalExit &&
                     run.exitCode() == 0,
                 qPrintable(QStringLiteral("the run under %1 failed").arg(languages[k])));
    }
}

void TestLocale::eachRunTookItsLocale_data()
{
    QTest::addColumn<int>("language");
    for (int k = 0; k < languages.size(); ++k) {
        QTest::addRow("%s", qPrintable(languages[k])) << k;
    }
}

// A locale that the C library cannot load leaves the run in C, which would
// compare a language with C, not with itself. (Asked for C, Qt 6.8 takes
// C.UTF-8: it wants a UTF-8 locale.)
void TestLocale::eachRunTookItsLocale()
{
    QFETCH(int, language);
    QFile taken(QDir(renders.filePath(QString::number(language))).filePath(takenLocale));
    QVERIFY2(taken.open(QIODevice::ReadOnly), qPrintable(taken.errorString()));
    const QString took = QString::fromLatin1(taken.readAll());
    const QString asked = characterLocale(languages[language]);
    QVERIFY2(took == asked || (asked == QStringLiteral("C") && took == QStringLiteral("C.UTF-8")),
             qPrintable(QStringLiteral("asked for %1, took %2").arg(asked, took)));
}

void TestLocale::sameInEveryLanguage_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("language");
    for (const QString& image : imageNames()) {
        for (int k = 1; k < languages.size(); ++k) {
            QTest::addRow("%s, %s", qPrintable(image), qPrintable(languages[k])) << image << k;
        }
    }
}

void TestLocale::sameInEveryLanguage()
{
    QFETCH(QString, image);
    QFETCH(int, language);
    const QString file = image + QStringLiteral(".png");
    const QImage expected(QDir(renders.filePath(QStringLiteral("0"))).filePath(file));
    const QImage shown(QDir(renders.filePath(QString::number(language))).filePath(file));
    QVERIFY(!expected.isNull() && !shown.isNull());
    QCOMPARE(shown.size(), expected.size());
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differ += shown.pixel(x, y) != expected.pixel(x, y);
        }
    }
    if (differ > 0) {
        // Both side by side beside the test, for a look.
        const QString name = QStringLiteral("locale-%1-%2").arg(image).arg(language);
        expected.save(name + QStringLiteral("-zh_CN.png"));
        shown.save(name + QStringLiteral(".png"));
    }
    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ from the Chinese desktop's; "
                                                    "see %2")
                                         .arg(differ)
                                         .arg(QDir::currentPath())));
}

int main(int argc, char* argv[])
{
    const QString folder = qEnvironmentVariable(renderInto);
    if (!folder.isEmpty()) {
        // As the program starts.
        drawTextsAsSimplifiedChinese();
        QApplication app(argc, argv);
        // QApplication has taken the locale from the environment, or failed
        // to and stayed in C.
        QFile taken(QDir(folder).filePath(takenLocale));
        if (!taken.open(QIODevice::WriteOnly) ||
            taken.write(std::setlocale(LC_CTYPE, nullptr)) < 0) {
            return 1;
        }
        taken.close();
        shapeTextsAsSimplifiedChinese();
        render(QDir(folder));
        return 0;
    }
    QApplication app(argc, argv);
    TestLocale test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_locale.moc"
