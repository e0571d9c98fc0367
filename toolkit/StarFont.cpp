#include "StarFont.h"

#include "Layout.h"

#include <QStringList>

QFont starFont()
{
    const layout::StarFont& spec = layout::starFont;
    QFont font;
    font.setFamilies({QString::fromUtf8(spec.family.data(), qsizetype(spec.family.size())),
                      QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("AR PL UMing CN")});
    font.setStyleHint(QFont::Serif);
    font.setPointSize(spec.pointSize);
    font.setWeight(QFont::Weight(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}
