/*
 * Binds the line edits of the record header to the fields of the single Zapisnica row. The
 * constructor pairs each edit with its field position and entry mask, chains Enter through the
 * edits in record::enterChain order, and listens for focus moves and table changes. Leaving a
 * modified edit writes its text straight into the row, once any masked entry is complete. Table
 * signals redraw the edits, and priprava_zapisnice clears the header with a fresh date-time stamp.
 */
#include "app/header_handlers.h"

#include "app/focus_tracker.h"
#include "app/key_flow.h"
#include "common/guard.h"
#include "common/stamp.h"
#include "common/ui_service.h"
#include "record/record_header.h"
#include "store/schema.h"
#include "store/table.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <utility>

namespace zenta {
namespace {

using record::FieldWrite;
using store::TableId;

// Returns the field's index in the Zapisnica schema, or -1 when the name is absent. The
// constructor skips edits that get -1.
int fieldPosition(const QString &name) {
    const std::vector<store::FieldDef> &fields = store::schema(TableId::Zapisnica).fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return int(i);
    return -1;
}

// All the writes of a fixed list in one edit and one post.
template <std::size_t N, std::size_t... I>
void updateRowWith(store::Table &table, const std::array<FieldWrite, N> &writes, std::index_sequence<I...>) {
    // The index sequence unpacks the array element by element into the braced list that updateRow
    // takes.
    store::updateRow(table, {writes[I]...});
}

} // namespace

HeaderHandlers::HeaderHandlers(UiService &ui, Controls controls, Tables tables, QObject *parent)
    : QObject(parent), m_ui(ui), m_table(tables.zapisnica) {
    for (const auto &[name, edit] : controls.edits) {
        const int field = fieldPosition(name);
        if (field < 0)
            continue;
        // Each binding holds the edit, its field position, its optional entry mask, and the last
        // text shown, which starts empty.
        Binding binding{edit, field, record::entryMask(field), std::nullopt};
        if (binding.mask)
            edit->setInputMask(record::qtInputMask(*binding.mask));
        m_bindings.push_back(std::move(binding));
    }

    // DBEdit1KeyPress ... DBEdit25KeyPress: Enter walks the chain; Enter in
    // the date of the election, where the chain ends, does nothing.
    auto *flow = new KeyFlow(this);
    const std::vector<int> &chain = record::enterChain();
    const auto editOf = [this](int field) -> QLineEdit * {
        for (const Binding &b : m_bindings)
            if (b.field == field)
                return b.edit;
        return nullptr;
    };
    // Example: for a chain a, b, c, Enter in a moves to b, Enter in b moves to c, and Enter in c
    // runs the empty Move. Fields with no bound edit are skipped.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        QLineEdit *edit = editOf(chain[i]);
        if (!edit)
            continue;
        QLineEdit *next = i + 1 < chain.size() ? editOf(chain[i + 1]) : nullptr;
        flow->map(edit, {}, {}, next ? focusTo(next) : KeyFlow::Move([] {}));
    }

    auto *tracker = new FocusTracker(controls.window);
    connect(tracker, &FocusTracker::moved, this, [this](QWidget *from, QWidget *) { onFocusMoved(from); });
    // A layout reset redraws every edit. A row change redraws only edits the user has not modified
    // whose stored text differs from what they show.
    connect(&m_table, &store::Table::layoutReset, this, [this] { refresh(true); });
    connect(&m_table, &store::Table::rowChanged, this, [this] { refresh(false); });
    refresh(true);
}

HeaderHandlers::Binding *HeaderHandlers::bindingOf(const QWidget *widget) {
    for (Binding &b : m_bindings)
        if (b.edit == widget)
            return &b;
    return nullptr;
}

// Only bound edits react to losing the focus.
void HeaderHandlers::onFocusMoved(QWidget *from) {
    Binding *binding = bindingOf(from);
    if (!binding)
        return;
    // After the focus change has completed, so that a refusal never fights
    // the move that triggered it.
    QPointer<QLineEdit> edit = binding->edit;
    // The QPointer lets the queued call skip an edit destroyed before it runs.
    runQueued(m_ui, this, [this, edit] {
        if (edit)
            editLeft(edit);
    });
}

void HeaderHandlers::editLeft(QLineEdit *edit) {
    Binding *binding = bindingOf(edit);
    // Read-only or unmodified edits are never written back.
    if (!binding || edit->isReadOnly() || !edit->isModified())
        return;
    QString text = edit->text();
    if (binding->mask) {
        const record::MaskedEntry entry = record::readMaskedEntry(*binding->mask, edit->displayText());
        // The edit keeps its modified flag and gets the focus back, so leaving it again repeats
        // the check.
        if (entry.state == record::EntryState::Incomplete) {
            m_ui.error(record::incompleteEntryMessage(*binding->mask));
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
        text = entry.stored;
    }
    // Straight into the file: nothing typed waits for a later post.
    m_table.first();
    store::updateRow(m_table, {{binding->field, text}});
    // show sets the text from the stored row, and setText clears the modified flag, so later row
    // changes refresh this edit again.
    show(*binding, rowText(binding->field));
}

void HeaderHandlers::priprava_zapisnice() {
    // headerClearing builds kClearingWrites writes around the current stamp. They go into one row
    // update, and then every edit is redrawn.
    const auto writes = record::headerClearing(dateTimeStamp(QDateTime::currentDateTime()));
    m_table.first();
    updateRowWith(m_table, writes, std::make_index_sequence<record::kClearingWrites>{});
    refresh(true);
}

void HeaderHandlers::refresh(bool all) {
    for (Binding &b : m_bindings) {
        const QString text = rowText(b.field);
        if (all || (!b.edit->isModified() && b.shown != text))
            show(b, text);
    }
}

void HeaderHandlers::show(Binding &binding, const QString &text) {
    binding.edit->setText(binding.mask ? record::maskedEditText(*binding.mask, text) : text);
    // shown records the stored row text, not the masked display, so refresh compares like with
    // like.
    binding.shown = text;
}

QString HeaderHandlers::rowText(int field) const {
    // The header has a single row; a table without it shows empty fields.
    if (!m_table.isOpen() || m_table.recordCount() == 0)
        return {};
    return m_table.textAt(0, field);
}

} // namespace zenta
