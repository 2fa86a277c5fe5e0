#pragma once

#include "widgets/align_edit.h"

#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small helpers that build the controls of the main window's panels and
// pages in one way: object names, captions, fonts, and the link between a
// field and the label that names it.
namespace zenta::form {

// A font that only asks for bold; family and size come from the window.
QFont bold();

QLabel *label(QWidget *parent, const QString &text, const QRect &geometry, bool isBold = false,
              const QString &objectName = QString());
// Centred label that wraps onto more lines.
QLabel *wrappedLabel(QWidget *parent, const QString &text, const QRect &geometry);

// The label's text without the blanks, full stops and colons that lead to
// its field ("Kontrolné číslo 2 :" -> "Kontrolné číslo 2").
QString accessibleText(const QString &labelText);
// Makes the label the field's buddy and names the field after it.
void name(QLabel *label, QWidget *field);

// Digits-only edit with its maximum length and initial text.
TAlignEdit *digitEdit(QWidget *parent, const QString &objectName, const QRect &geometry, int maxLength,
                      const QString &text, TAlignEdit::Alignment alignment = TAlignEdit::RightJustify);
// Field of a check number: right-aligned, read-only, bold red, "0".
TAlignEdit *checkField(QWidget *parent, const QString &objectName, const QRect &geometry);
QLineEdit *lineEdit(QWidget *parent, const QString &objectName, const QRect &geometry, int maxLength = 0,
                    const QString &text = QString());
QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption, const QRect &geometry);
QCheckBox *checkBox(QWidget *parent, const QString &objectName, const QString &caption, const QRect &geometry,
                    bool checked = false);

} // namespace zenta::form
