// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "AccessibleParts.h"

#include <QAccessibleWidget>
#include <QMessageBox>

namespace
{

// A message box, read as a whole: the alert, its title, and its text as
// the alert's own text. A screen reader reads an alert's own text, or where
// it has none the labels inside it; Orca 48 skips a label of fewer than
// three words, and a Chinese sentence, with no spaces, is one word.
class ReadWhole : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReadWhole(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    // The box's name and description, as Qt gives them.
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }

    // The message, read and not edited: no caret, no selection.
    QString text(int startOffset, int endOffset) const override
    {
        return message().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(message().size()); }
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    QString message() const { return static_cast<QMessageBox*>(widget())->text(); }
};

} // namespace

QAccessibleInterface* accessibility::readWhole(QMessageBox* box)
{
    return new ReadWhole(box);
}
