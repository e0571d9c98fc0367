// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "ScreenReader.h"

#include "DieWithTest.h"
#include "Wait.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace
{

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Ends each line the voice writes down: a line said may hold line breaks.
constexpr char endOfLine = '\036';

} // namespace

ScreenReader::ScreenReader(const QString& display)
{
    if (!home.isValid()) {
        failure = QStringLiteral("no temporary folder");
        return;
    }
    if (startSpeech()) {
        startOrca(display);
    }
}

ScreenReader::~ScreenReader()
{
    endProcess(orca);
    endProcess(speech);
}

// What Orca and the speech dispatcher see: a home, settings and a runtime
// folder of their own (the speech dispatcher's socket goes into the runtime
// folder of the session); messages in English, whatever the machine's locale.
QProcessEnvironment ScreenReader::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    return environment;
}

// The speech dispatcher with one module, sd_generic, whose synthesizer
// writes the time and the line it is given into a file, and sounds nothing
// (its audio goes to libao's null driver, so no sound card is opened). The
// line comes whole (split only at "~", which nothing here says, not at full
// stops), in UTF-8 whatever the voice's language ("c" is the language of a
// C locale), and as Orca gave it (no symbols spelt out). sd_generic quotes
// the line for the shell itself.
bool ScreenReader::startSpeech()
{
    const QString config = home.filePath(QStringLiteral("config/speech-dispatcher/"));
    spoken.setFileName(home.filePath(QStringLiteral("spoken")));
    QByteArray module = "GenericExecuteSynth \"printf \\'%s %s\\\\036\\' "
                        "\\\"$(date +%s%N)\\\" \\'$DATA\\' >> " +
                        QFile::encodeName(spoken.fileName()) +
                        "\"\n"
                        "GenericDelimiters \"~\"\n"
                        "GenericMaxChunkLength 1000000\n";
    for (const char* language : {"c", "en", "en-us", "zh", "zh-cn"}) {
        module +=
            QByteArray("GenericLanguage \"") + language + "\" \"" + language + "\" \"utf-8\"\n";
    }
    module += "AddVoice \"en\" \"MALE1\" \"recording\"\n"
              "AddVoice \"zh\" \"MALE1\" \"recording\"\n"
              "DefaultVoice \"recording\"\n";
    if (!writeFile(config + QStringLiteral("speechd.conf"),
                   "AudioOutputMethod \"libao\"\n"
                   "SymbolsPreproc \"no\"\n"
                   "AddModule \"recording\" \"sd_generic\" \"recording.conf\"\n"
                   "DefaultModule \"recording\"\n") ||
        !writeFile(config + QStringLiteral("modules/recording.conf"), module) ||
        !writeFile(home.filePath(QStringLiteral(".libao")), "default_driver=null\n")) {
        failure = QStringLiteral("cannot write the speech dispatcher's settings");
        return false;
    }
    dieWithTest(speech);
    speech.setProcessEnvironment(environment());
    speech.setStandardOutputFile(QProcess::nullDevice());
    speech.setStandardErrorFile(home.filePath(QStringLiteral("speech-dispatcher.err")));
    // In the foreground, until it is ended, with or without clients.
    speech.start(
        QStringLiteral("speech-dispatcher"),
        {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0")});
    if (!speech.waitForStarted(5000)) {
        failure = QStringLiteral("speech-dispatcher did not start (scripts/install-deps test)");
        return false;
    }
    // It listens once its socket is there.
    const QString socket = QDir(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")))
                               .filePath(QStringLiteral("speech-dispatcher/speechd.sock"));
    if (!harness::within(
            30000,
            [&] { return QFileInfo::exists(socket) || speech.state() == QProcess::NotRunning; }) ||
        speech.state() == QProcess::NotRunning) {
        failure = QStringLiteral("speech-dispatcher did not come up");
        return false;
    }
    return true;
}

bool ScreenReader::startOrca(const QString& display)
{
    // Keys are not echoed, which the user here does not want to hear: up to
    // Orca 48 in its own place for a user's Python customizations; from
    // Orca 51 on in its GSettings (the default profile's typing echo), kept
    // here in GLib's key file, which needs no settings service.
    const QString prefs = home.filePath(QStringLiteral("orca"));
    if (!writeFile(prefs + QStringLiteral("/orca-customizations.py"),
                   "from orca import settings\n"
                   "settings.enableKeyEcho = False\n") ||
        !writeFile(home.filePath(QStringLiteral("config/glib-2.0/settings/keyfile")),
                   "[org/gnome/orca/default/typing-echo]\n"
                   "key-echo=false\n")) {
        failure = QStringLiteral("cannot write Orca's settings");
        return false;
    }

    QProcess versionOf;
    dieWithTest(versionOf);
    versionOf.setProcessEnvironment(environment());
    versionOf.start(QStringLiteral("orca"), {QStringLiteral("--version")});
    if (!versionOf.waitForFinished(30000)) {
        failure = QStringLiteral("orca did not start (scripts/install-deps test)");
        return false;
    }
    orcaVersion = QString::fromUtf8(versionOf.readAllStandardOutput()).trimmed();

    QProcessEnvironment orcaEnvironment = environment();
    orcaEnvironment.insert(QStringLiteral("DISPLAY"), display);
    orcaEnvironment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    dieWithTest(orca);
    orca.setProcessEnvironment(orcaEnvironment);
    orca.setStandardOutputFile(QProcess::nullDevice());
    orca.setStandardErrorFile(home.filePath(QStringLiteral("orca.err")));
    // Not --replace: that ends every other Orca of this user, a desktop's
    // own screen reader too. Orca refuses to start beside one.
    orca.start(QStringLiteral("orca"), {QStringLiteral("--user-prefs"), prefs});
    if (!orca.waitForStarted(5000)) {
        failure = QStringLiteral("orca did not start (scripts/install-deps test)");
        return false;
    }
    // It says so once it runs.
    if (!harness::within(
            60000, [&] { return !heard().isEmpty() || orca.state() == QProcess::NotRunning; }) ||
        heard().isEmpty()) {
        QFile errors(home.filePath(QStringLiteral("orca.err")));
        const QString said = errors.open(QIODevice::ReadOnly)
                                 ? QString::fromUtf8(errors.readAll().right(2000))
                                 : QString();
        failure =
            (orca.state() == QProcess::NotRunning
                 ? QStringLiteral("orca ended at start (does another Orca run for this user?)")
                 : QStringLiteral("orca said nothing")) +
            QStringLiteral("; it wrote:\n") + said;
        return false;
    }
    return true;
}

QList<ScreenReader::Line> ScreenReader::heard()
{
    // Unbuffered: what is written after the end read so far is read next.
    if (!spoken.isOpen() && !spoken.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return lines;
    }
    unread += spoken.readAll();
    qsizetype end = 0;
    while ((end = unread.indexOf(endOfLine)) >= 0) {
        // "<ns since the epoch> <line>"
        const QByteArray line = unread.left(end);
        const qsizetype space = line.indexOf(' ');
        lines.append(
            {line.left(space).toLongLong() / 1000000, QString::fromUtf8(line.mid(space + 1))});
        unread.remove(0, end + 1);
    }
    return lines;
}
