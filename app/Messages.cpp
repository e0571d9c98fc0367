// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Messages.h"

#include <QStringList>
#include <QTranslator>

namespace
{

bool wantsChinese()
{
    // The locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; an empty
    // one counts as unset.
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty()) {
            break;
        }
    }
    // No locale, or C or POSIX, gives English whatever LANGUAGE says.
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
        locale.startsWith(QLatin1String("C."))) {
        return false;
    }
    QStringList languages = qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts);
    if (languages.isEmpty()) {
        languages << locale;
    }
    // Entries are tried in order: the first zh one gives Chinese, the first en one or C gives
    // English, and others are passed over, so "fr:zh_CN" gives Chinese and "en_GB:zh" English.
    for (const QString& language : languages) {
        if (language.startsWith(QLatin1String("zh"))) {
            return true;
        }
        if (language.startsWith(QLatin1String("en")) || language == QLatin1String("C")) {
            return false;
        }
    }
    return false;
}

} // namespace

QString translated(const char* message)
{
    static QTranslator catalogue;
    // As function statics, the environment is read and the catalogue loaded once, on the first
    // call; when either fails, translate() finds nothing and the message comes back as written.
    static const bool loaded =
        wantsChinese() && catalogue.load(QStringLiteral(":/i18n/quibblemoor_zh_CN.qm"));
    static_cast<void>(loaded);
    const QString text = catalogue.translate("quibblemoor", message);
    return text.isEmpty() ? QString::fromUtf8(message) : text;
}
