/*
 * Gives each EditorControl an accessible object that answers text, caret, selection and edit
 * queries in UTF-16 offsets. Offsets are converted through the control's line-start index
 * (textIndexOf, bytePosOfTextIndex) instead of a scan from the start of the text. Each control's
 * UI updates drive caretMoved, which compares the caret and selection with the last ones it sent
 * and raises an event only on a change. Changes made while a key is handled arrive through
 * reportEditorChange. Removals are sent at once, while their text still exists; an insertion is
 * kept in one pending slot until its text is there.
 */
#include "app/documents/EditorAccessible.h"

#include "app/documents/EditorControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace zolvi {

namespace {

using Sci = QsciScintillaBase;

// The text of the bytes [from, to), copied out without moving the buffer's gap.
QString bytesText(const EditorControl *editor, long from, long to)
{
    const long length = editor->SendScintilla(Sci::SCI_GETLENGTH);
    // Both ends are kept within 0 .. length with to never below from: a reversed range such as
    // from 5, to 3 becomes 5..5 and gives an empty string.
    from = std::clamp(from, 0L, length);
    to = std::clamp(to, from, length);
    if (to == from)
        return QString();
    // One byte more than the range, for the terminating NUL that SCI_GETTEXTRANGE writes, which
    // chop(1) then removes.
    QByteArray bytes(qsizetype(to - from + 1), '\0');
    editor->SendScintilla(Sci::SCI_GETTEXTRANGE, from, to, bytes.data());
    bytes.chop(1);
    return QString::fromUtf8(bytes);
}

class EditorAccessibleText : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    explicit EditorAccessibleText(EditorControl *editor) : QAccessibleWidget(editor, QAccessible::EditableText)
    {
        // The lambda captures the control, not this object, and finds the interface again through
        // Qt. Only selection or content updates lead to caretMoved.
        QObject::connect(editor, &Sci::SCN_UPDATEUI, editor, [editor](int updated) {
            if (updated & (Sci::SC_UPDATE_SELECTION | Sci::SC_UPDATE_CONTENT))
                caretMoved(editor);
        });
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Both flags come from isReadOnly, so exactly one of editable and readOnly is set.
        s.editable = !editor()->isReadOnly();
        s.readOnly = editor()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // Text
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Only selection 0 exists; an empty one is reported as 0..0, the values set just above.
        if (selectionIndex != 0 || send(Sci::SCI_GETSELECTIONEMPTY))
            return;
        *startOffset = offsetOf(send(Sci::SCI_GETSELECTIONSTART));
        *endOffset = offsetOf(send(Sci::SCI_GETSELECTIONEND));
    }
    // Gives 0 or 1, matching the single index that selection() answers.
    int selectionCount() const override { return send(Sci::SCI_GETSELECTIONEMPTY) ? 0 : 1; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        // Removing collapses the selection at the caret, leaving the caret where it was.
        if (selectionIndex == 0)
            send(Sci::SCI_SETEMPTYSELECTION, send(Sci::SCI_GETCURRENTPOS));
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            send(Sci::SCI_SETSEL, positionOf(startOffset), positionOf(endOffset));
    }
    int cursorPosition() const override { return offsetOf(send(Sci::SCI_GETCURRENTPOS)); }
    void setCursorPosition(int position) override { send(Sci::SCI_GOTOPOS, positionOf(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        return textBetween(positionOf(startOffset), positionOf(endOffset));
    }
    // The UTF-16 offset of the end of the text, which is the character count.
    int characterCount() const override { return int(editor()->textIndexCount()); }
    QRect characterRect(int offset) const override
    {
        const long pos = positionOf(offset);
        // Coordinates come from the viewport, mapped to global. The width is that of the character
        // up to the next position, in the widget's font, and the height is the font's line height.
        const QPoint at(int(send(Sci::SCI_POINTXFROMPOSITION, 0, pos)), int(send(Sci::SCI_POINTYFROMPOSITION, 0, pos)));
        const QFontMetrics metrics(editor()->font());
        const QString ch = textBetween(pos, send(Sci::SCI_POSITIONAFTER, pos));
        const QRect r(editor()->viewport()->mapToGlobal(at), QSize(metrics.horizontalAdvance(ch), metrics.height()));
        return r;
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint p = editor()->viewport()->mapFromGlobal(point);
        const long pos = send(Sci::SCI_POSITIONFROMPOINTCLOSE, p.x(), p.y());
        // SCI_POSITIONFROMPOINTCLOSE gives -1 for a point away from any text, passed on as -1.
        return pos < 0 ? -1 : offsetOf(pos);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // SCI_SCROLLRANGE takes the secondary position first, then the primary one that must be
        // visible, so the start of the substring wins.
        send(Sci::SCI_SCROLLRANGE, positionOf(endIndex), positionOf(startIndex));
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        return piece(offset, type, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        return piece(offset, type, 1, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        return piece(offset, type, 0, startOffset, endOffset);
    }

    // Editable text
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // A read-only control ignores edits from clients.
        if (editor()->isReadOnly())
            return;
        send(Sci::SCI_SETTARGETRANGE, positionOf(startOffset), positionOf(endOffset));
        // Breaks become the control's: CR LF and a lone CR turn into LF, so "a\r\nb" is inserted
        // as "a\nb". SCI_REPLACETARGET takes the length in bytes.
        const QByteArray bytes = EditorControl::toControlBreaks(text).toUtf8();
        editor()->SendScintilla(Sci::SCI_REPLACETARGET, bytes.size(), bytes.constData());
    }

    static void caretMoved(EditorControl *editor)
    {
        // Without a listening client, nothing is computed.
        if (!QAccessible::isActive())
            return;
        // The interface Qt holds for the control may be of another type, so it is checked before
        // its fields are used.
        auto *self = dynamic_cast<EditorAccessibleText *>(QAccessible::queryAccessibleInterface(editor));
        if (!self)
            return;
        const int caret = self->cursorPosition();
        // m_caret starts at -1, so the first update always sends a cursor event.
        if (caret != self->m_caret) {
            self->m_caret = caret;
            QAccessibleTextCursorEvent moved(editor, caret);
            QAccessible::updateAccessibility(&moved);
        }
        int start = 0, end = 0;
        self->selection(0, &start, &end);
        if (start != self->m_selStart || end != self->m_selEnd) {
            self->m_selStart = start;
            self->m_selEnd = end;
            QAccessibleTextSelectionEvent selected(editor, start, end);
            QAccessible::updateAccessibility(&selected);
        }
    }

private:
    EditorControl *editor() const { return static_cast<EditorControl *>(widget()); }
    long send(unsigned int msg, unsigned long w = 0, long l = 0) const { return editor()->SendScintilla(msg, w, l); }
    int offsetOf(long pos) const { return int(editor()->textIndexOf(pos)); }
    long positionOf(int offset) const
    {
        // -1 stands for the end of the text.
        return offset < 0 ? send(Sci::SCI_GETLENGTH) : editor()->bytePosOfTextIndex(offset);
    }
    QString textBetween(long from, long to) const { return bytesText(editor(), from, to); }
    // The byte range of the piece of kind `type` around `pos`; false when there is none.
    bool bounds(long pos, QAccessible::TextBoundaryType type, long &from, long &to) const
    {
        switch (type) {
        case QAccessible::CharBoundary:
            from = pos;
            // The next position, not pos + 1, so a character of several UTF-8 bytes is taken
            // whole.
            to = send(Sci::SCI_POSITIONAFTER, pos);
            break;
        case QAccessible::WordBoundary:
            from = send(Sci::SCI_WORDSTARTPOSITION, pos, 1);
            to = send(Sci::SCI_WORDENDPOSITION, pos, 1);
            // Example: in "ab cd" at the space (byte 2), both word-only calls give 2. The calls
            // with 0 then take the run of like characters, giving 2..3.
            if (to <= from) { // white space or punctuation: its run
                from = send(Sci::SCI_WORDSTARTPOSITION, pos, 0);
                to = send(Sci::SCI_WORDENDPOSITION, pos, 0);
            }
            break;
        case QAccessible::NoBoundary:
            from = 0;
            to = send(Sci::SCI_GETLENGTH);
            break;
        default: { // a line with its break; sentences and paragraphs of source text are taken as lines
            const long line = send(Sci::SCI_LINEFROMPOSITION, pos);
            from = send(Sci::SCI_POSITIONFROMLINE, line);
            to = send(Sci::SCI_POSITIONFROMLINE, line + 1);
            // Past the last line, SCI_POSITIONFROMLINE gives -1, so the piece runs to the end of
            // the text.
            if (to < from)
                to = send(Sci::SCI_GETLENGTH);
            break;
        }
        }
        // At the end of the text, each kind gives an empty range, hence false.
        return to > from;
    }
    // The piece at the offset, the one before it (direction -1) or after it (1).
    QString piece(int offset, QAccessible::TextBoundaryType type, int direction, int *startOffset,
                  int *endOffset) const
    {
        *startOffset = *endOffset = -1;
        const long length = send(Sci::SCI_GETLENGTH);
        long pos = std::min(positionOf(offset), length);
        long from = pos, to = pos;
        if (direction != 0) {
            // First the piece around pos is found; with none, its bounds collapse to pos, so the
            // step goes one position from there.
            if (!bounds(pos, type, from, to))
                from = to = pos;
            if (direction < 0) {
                if (from <= 0)
                    return QString();
                // Example: "ab cd", word before offset 3. The piece at 3 is 3..5; the position
                // before 3 is 2, whose piece is the blank 2..3.
                pos = send(Sci::SCI_POSITIONBEFORE, from);
            } else {
                if (to >= length)
                    return QString();
                // The piece after is the one that starts at this piece's end. When nothing
                // surrounds pos, it is the one after the next character.
                pos = to > pos ? to : send(Sci::SCI_POSITIONAFTER, pos);
            }
        }
        // When no piece is found, the offsets stay -1 and the text is empty.
        if (!bounds(pos, type, from, to))
            return QString();
        *startOffset = offsetOf(from);
        *endOffset = offsetOf(to);
        return textBetween(from, to);
    }
    int m_caret = -1;
    int m_selStart = 0;
    int m_selEnd = 0;
};

QAccessibleInterface *editorAccessible(const QString &className, QObject *object)
{
    // Any other class name gives nullptr, leaving the object to other factories or Qt's default.
    if (className != QLatin1String(EditorControl::staticMetaObject.className()))
        return nullptr;
    auto *editor = qobject_cast<EditorControl *>(object);
    return editor ? new EditorAccessibleText(editor) : nullptr;
}

// An insertion reported before it was made, sent once it is.
struct PendingInsertion
{
    // Held as a QPointer, so a control destroyed before the report clears it.
    QPointer<EditorControl> editor;
    // Position and length are in bytes. The offset is the UTF-16 offset of the position, taken
    // before the insertion, which does not shift it.
    long position = 0;
    long length = 0;
    int offset = 0;
};

PendingInsertion &pending()
{
    // A single slot for the whole program, shared by all controls.
    static PendingInsertion p;
    return p;
}

} // namespace

void useEditorAccessible()
{
    // The static's initializer runs once, so the factory is never installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(editorAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void reportEditorChangesMade(EditorControl *editor)
{
    // The slot is taken and cleared first, so an insertion is sent at most once. One whose control
    // is gone, differs from `editor` or has no listener is dropped.
    PendingInsertion p = std::exchange(pending(), PendingInsertion{});
    if (!p.editor || p.editor != editor || !QAccessible::isActive())
        return;
    // Its text is read now that the insertion is made.
    QAccessibleTextInsertEvent inserted(editor, p.offset, bytesText(editor, p.position, p.position + p.length));
    QAccessible::updateAccessibility(&inserted);
}

void reportEditorChange(EditorControl *editor, bool insertion, long position, long length)
{
    // A pending insertion is already made when the next change is reported, so it is sent before
    // that change.
    if (pending().editor)
        reportEditorChangesMade(pending().editor);
    if (!QAccessible::isActive() || length <= 0)
        return;
    const int offset = int(editor->textIndexOf(position));
    if (insertion) {
        pending() = {editor, position, length, offset};
        return;
    }
    // A removal is reported before it is made, so its text is still there to read.
    QAccessibleTextRemoveEvent removed(editor, offset, bytesText(editor, position, position + length));
    QAccessible::updateAccessibility(&removed);
}

} // namespace zolvi
