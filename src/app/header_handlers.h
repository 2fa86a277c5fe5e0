#pragma once

#include "app/record_peers.h"

#include <QObject>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

namespace zenta {

class UiService;
namespace store {
class Table;
}

// The record header page bound to the single row of table_zapisnica: every
// header edit shows its field, a typed text reaches the file as soon as the
// edit is left, Enter walks the header chain, and the date and the two times
// are typed through their masks. A masked edit may be left empty; one left
// half filled is refused with a message and gets the focus back. The clock
// field is not bound; DBEdit8 shows DAT_HOD_PO and is never typed into.
class HeaderHandlers : public QObject, public HeaderPreparation {
    Q_OBJECT
public:
    struct Controls {
        // Each edit with the name of the header field it shows; an edit
        // whose name is no field of the header (the clock) is left alone.
        std::vector<std::pair<QString, QLineEdit *>> edits;
        // The window the page is placed in: leaving an edit is followed
        // within it.
        QWidget *window;
    };
    struct Tables {
        store::Table &zapisnica;
    };

    HeaderHandlers(UiService &ui, Controls controls, Tables tables, QObject *parent = nullptr);

    // Empties the header except the date of the election and stamps it, in
    // one edit and one post; on a table without a row this starts the row.
    void priprava_zapisnice() override;

private:
    struct Binding {
        QLineEdit *edit;
        int field;
        std::optional<QString> mask;
        // The row's text the edit was last given, so that a change elsewhere
        // in the row leaves the edit alone.
        std::optional<QString> shown;
    };

    Binding *bindingOf(const QWidget *widget);
    void onFocusMoved(QWidget *from);
    // DBEdit1Exit ... DBEdit25Exit: the typed text is checked against the
    // mask and written through.
    void editLeft(QLineEdit *edit);
    // Shows the row in the edits; `all` also replaces what was typed.
    void refresh(bool all);
    void show(Binding &binding, const QString &text);
    QString rowText(int field) const;

    UiService &m_ui;
    store::Table &m_table;
    std::vector<Binding> m_bindings;
};

} // namespace zenta
