/*
 * Builds labels, edits, buttons and check boxes as children of a given parent at fixed geometries.
 * It sets object names, captions, fonts and accessible names in one place. Each factory returns
 * the new widget, which its parent owns through Qt's parent-child ownership. Accessible names come
 * either from the caption or, through name(), from the label text with its leaders cut.
 */
#include "app/form_builder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace zenta::form {

QFont bold() {
    QFont font;
    font.setBold(true);
    return font;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &geometry, bool isBold, const QString &objectName) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(geometry);
    if (isBold)
        l->setFont(bold());
    // An empty name keeps Qt's default object name, so most labels pass none.
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

QLabel *wrappedLabel(QWidget *parent, const QString &text, const QRect &geometry) {
    QLabel *l = label(parent, text, geometry);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return l;
}

// Example: "Spolu\n:" first becomes "Spolu :". end then steps back over ":" and " ", leaving
// "Spolu". simplified() finally collapses any inner runs of blanks.
QString accessibleText(const QString &labelText) {
    QString text = labelText;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qsizetype end = text.size();
    // Walks back from the end while the character is a full stop, colon or blank. A text made only
    // of such characters yields an empty name.
    while (end > 0) {
        const QChar c = text.at(end - 1);
        if (c != QLatin1Char('.') && c != QLatin1Char(':') && !c.isSpace())
            break;
        --end;
    }
    // "Časť III.A >>" and "KČ 1" keep their ends; only leaders are cut.
    return text.left(end).simplified();
}

void name(QLabel *label, QWidget *field) {
    label->setBuddy(field);
    field->setAccessibleName(accessibleText(label->text()));
}

TAlignEdit *digitEdit(QWidget *parent, const QString &objectName, const QRect &geometry, int maxLength,
                      const QString &text, TAlignEdit::Alignment alignment) {
    auto *e = new TAlignEdit(parent);
    e->setObjectName(objectName);
    e->setGeometry(geometry);
    e->setAlignment(alignment);
    e->setMaxLength(maxLength);
    e->setText(text);
    return e;
}

TAlignEdit *checkField(QWidget *parent, const QString &objectName, const QRect &geometry) {
    auto *e = new TAlignEdit(parent);
    e->setObjectName(objectName);
    e->setGeometry(geometry);
    e->setAlignment(TAlignEdit::RightJustify);
    e->setReadOnly(true);
    e->setFont(bold());
    QPalette palette = e->palette();
    palette.setColor(QPalette::Text, Qt::red);
    e->setPalette(palette);
    e->setText(QStringLiteral("0"));
    return e;
}

QLineEdit *lineEdit(QWidget *parent, const QString &objectName, const QRect &geometry, int maxLength,
                    const QString &text) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setGeometry(geometry);
    // A maxLength of zero or less keeps QLineEdit's default limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setText(text);
    return e;
}

QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption, const QRect &geometry) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setGeometry(geometry);
    // The copy replaces line breaks with spaces for the accessible name only; the visible caption
    // keeps its line breaks.
    b->setAccessibleName(QString(caption).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return b;
}

QCheckBox *checkBox(QWidget *parent, const QString &objectName, const QString &caption, const QRect &geometry,
                    bool checked) {
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(objectName);
    c->setGeometry(geometry);
    c->setChecked(checked);
    // Blanks at either end of the caption are left out of the accessible name.
    c->setAccessibleName(caption.trimmed());
    return c;
}

} // namespace zenta::form
