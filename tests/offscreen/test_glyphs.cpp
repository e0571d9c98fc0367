// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Every text the program shows can be drawn by the font that draws it: no
// missing-glyph boxes. Fails on a machine without the CJK fonts.
#include "Layout.h"
#include "QtText.h"
#include "Quibblemoor.h"
#include "Texts.h"

#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>

namespace
{

// The characters of text that no font in the fallback chain of font can draw.
QString missingGlyphs(const QString& text, const QFont& font)
{
    QString missing;
    for (const QChar c : text) {
        QTextLayout line(QString(c), font);
        line.beginLayout();
        line.createLine();
        line.endLayout();
        for (const QGlyphRun& run : line.glyphRuns()) {
            if (run.glyphIndexes().contains(0u)) {
                missing += c;
            }
        }
    }
    return missing;
}

} // namespace

class TestGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void drawable_data();
    void drawable();
};

void TestGlyphs::drawable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    Quibblemoor program;
    for (const layout::Control& c : layout::controls) {
        auto* widget = qobject_cast<QWidget*>(program.window().control(c.name));
        if (widget && !c.text.empty()) {
            QTest::newRow(c.name.data()) << qtText(c.text) << widget->font();
        }
    }
    QTest::newRow("stars") << QStringLiteral("★") << program.window().stars().font();
    const QFont text1 = qobject_cast<QWidget*>(program.window().control("Text1"))->font();
    QTest::newRow("question") << qtText(texts::question) << text1;
    const QFont label2 = qobject_cast<QWidget*>(program.window().control("Label2"))->font();
    QTest::newRow("count") << QStringLiteral("0123456789") << label2;

    QMessageBox box;
    for (auto text : {texts::refereeMessage, texts::pigMessage, texts::donkeyMessage,
                      texts::exitText, texts::markingTitle, texts::farewellTitle}) {
        QTest::newRow(qtText(text).left(6).toUtf8()) << qtText(text) << box.font();
    }
    QTest::newRow("box buttons") << QStringLiteral("确定取消") << box.font();
}

void TestGlyphs::drawable()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QCOMPARE(missingGlyphs(text, font), QString());
}

QTEST_MAIN(TestGlyphs)
#include "test_glyphs.moc"
