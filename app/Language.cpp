// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Language.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QObject>
#include <QTranslator>

#include <cstdio>

#if QT_VERSION < QT_VERSION_CHECK(6, 7, 0)
#include <hb.h>
#else
namespace
{

constexpr QFont::Tag regionalForms("locl");

// The desktop's font, with each face's own forms.
QFont withOwnForms(QFont font)
{
    font.setFeature(regionalForms, 0);
    return font;
}

// Once the program has set the application's font, Qt no longer takes the
// desktop's: this takes it in its place, when a platform theme sets the font
// (qt6ct, Plasma) and when one only tells of a change (GNOME).
class DesktopFont : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ThemeChange) {
            QApplication::setFont(
                withOwnForms(QFontDatabase::systemFont(QFontDatabase::GeneralFont)));
        } else if (event->type() == QEvent::ApplicationFontChange &&
                   !QApplication::font().isFeatureSet(regionalForms)) {
            QApplication::setFont(withOwnForms(QApplication::font()));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace
#endif

QString translated(const char* message)
{
    // Qt's own search, through the languages that the reader asks for
    // (LANGUAGE, else LC_ALL, LC_MESSAGES or LANG) and each one's fallbacks:
    // every Chinese locale, zh_TW and zh_HK too, finds the Chinese catalogue
    // (quibblemoor_zh). Two choices of ours on top, as gettext makes the
    // first: the C locale reads English whatever LANGUAGE asks; and English
    // has a catalogue of its own, empty, so that a reader who puts it before
    // Chinese in LANGUAGE reads English, in which the messages are written.
    // A message is rare (the help, a refusal, an error), and the catalogue
    // is built in: it is read for each one.
    const QLocale reader;
    QTranslator catalogue;
    if (reader.language() != QLocale::C) {
        static_cast<void>(catalogue.load(reader, QStringLiteral("quibblemoor"), QStringLiteral("_"),
                                         QStringLiteral(":/i18n")));
    }
    const QString text = catalogue.translate("quibblemoor", message);
    return text.isEmpty() ? QString::fromUtf8(message) : text;
}

void drawTextsAsSimplifiedChinese()
{
    // Fontconfig takes FC_LANG before the locale's variables.
    qputenv("FC_LANG", QByteArrayLiteral("zh-cn"));
#if QT_VERSION < QT_VERSION_CHECK(6, 7, 0)
    // HarfBuzz reads its default language, which this Qt shapes every text
    // in, from the C library's locale the first time it is asked, and keeps
    // it. The program is still in the C locale, which has no forms of its
    // own; the application takes the environment's when it is built.
    hb_language_get_default();
#endif
}

void shapeTextsAsSimplifiedChinese()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // Every control's font derives from the application's.
    QApplication::setFont(withOwnForms(QApplication::font()));
    qApp->installEventFilter(new DesktopFont(qApp));
#endif
}

void translateQtsOwnTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

void hintMissingChineseFont()
{
    // The minimal and offscreen platforms draw for no one.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("minimal") || platform == QLatin1String("offscreen")) {
        return;
    }
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
        const QString hint = translated(QT_TRANSLATE_NOOP(
            "quibblemoor", "quibblemoor: no installed font has Chinese characters, so the texts "
                           "show as empty boxes; install a CJK font (fonts-noto-cjk on Debian and "
                           "Ubuntu).\n"));
        std::fputs(hint.toLocal8Bit().constData(), stderr);
    }
}
