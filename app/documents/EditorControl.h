#pragma once
// The editor control of a document: QsciScintilla behind the operations the document model needs.
//
// Text positions follow the object model: every line break counts as two characters (CR LF), offsets
// count characters (not UTF-8 bytes), reads answer 1-based offsets and writes take 0-based ones, rows
// and columns are 1-based. Inside the control every line break is a single LF.
#include "app/documents/TagPosition.h"
#include "app/documents/TextEncoding.h"
#include "app/program/CodePage.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QString>

#include <functional>

namespace zolvi {

// The main window's editor settings, applied to every editor when it is created and by Update.
struct EditorSettings
{
    int maxUndo = 50;
    QColor editorColor = QColor(0xFF, 0xFF, 0xFF);
    QString editorFontName = QStringLiteral("Courier");
    int editorFontSize = 10;
    bool gutterVisible = true;
    QColor gutterColor = QColor(0x80, 0x80, 0x80);
    bool gutterLineNumbers = false;
    bool gutterZeroStart = false;
};

class EditorControl : public QsciScintilla
{
    Q_OBJECT
public:
    static constexpr int TabWidth = 8;
    static constexpr int RightMargin = 80;

    explicit EditorControl(QWidget *parent = nullptr);

    // Settings: undo depth, colours, font and gutter. Text and undo history are kept.
    void applySettings(const EditorSettings &settings);
    const EditorSettings &settings() const { return m_settings; }
    int undoLimit() const { return m_settings.maxUndo; }

    // Attaches a highlighter (nullptr for none) and re-applies the editor font and background to its styles.
    void attachLexer(QsciLexer *lexer);

    // Whole text: every line followed by CR LF; an empty document gives "".
    QString modelText() const;
    // The start of modelText(), made from the first 3 x `characters` bytes of the control (all of it
    // when shorter): at least `characters` characters even when every CR LF is written as one.
    QString modelTextHead(qsizetype characters) const;
    // Its length, counted without building it.
    long modelLength() const;
    // The whole text as a file holds it: modelText() with every CR LF written as `lineBreak`, in
    // windows-1250 as Cp1250::encode gives it (*lossy: a character became "?"), then with `recode`
    // applied to every byte when given (it keeps ASCII). Read in place, handed to `sink` in pieces (no
    // copy of the whole file is made). False, with the bytes handed so far to be dropped, at the first
    // byte that is not well-formed UTF-8: modelText() replaces those, which is for the caller to do.
    bool writeModelCp1250(QByteArrayView lineBreak, const ByteSink &sink, bool *lossy = nullptr,
                          const ByteTable *recode = nullptr) const;
    // The same in UTF-8 after a byte-order mark when `bom` (modelText().toUtf8()); exact when holdsUtf8().
    void writeModelUtf8(QByteArrayView lineBreak, bool bom, const ByteSink &sink) const;
    // Both collected in one array; the windows-1250 bytes are null when the control's are not UTF-8.
    QByteArray modelBytesCp1250(QByteArrayView lineBreak, bool *lossy = nullptr,
                                const ByteTable *recode = nullptr) const;
    QByteArray modelBytesUtf8(QByteArrayView lineBreak, bool bom) const;
    // True when the control's bytes are well-formed UTF-8 (typed and decoded text always is).
    bool holdsUtf8() const;
    // Replaces the whole text as one undoable edit. Any line breaks (CR LF, LF, CR) are accepted.
    void setModelText(const QString &text);
    // Replaces the whole text and forgets the undo history (loading a file).
    void loadModelText(const QString &text);
    // The same in pieces, for large files: UTF-8 text whose line breaks are single LFs.
    // undoable: the loaded text replaces the old one as one step of the undo history, which is kept.
    void beginLoad(qint64 expectedBytes, bool undoable = false);
    void appendLoaded(QByteArrayView utf8);
    // Drops what was appended since beginLoad (the file is given again).
    void restartLoad();
    void endLoad();
    // After a failed read: the text, caret and undo history are as before beginLoad.
    void abortLoad();

    // Selected text with CR LF line breaks.
    QString selectedModelText() const;
    // Replaces the selection (or inserts at the caret) as one undoable edit; the caret ends after it.
    void replaceSelectionText(const QString &text);

    int selStart() const;            // 1-based
    int selEnd() const;              // 1-based
    void setSelStart(int offset);    // 0-based; collapses the selection
    void setSelEnd(int offset);      // 0-based; the start stays

    // The word at the caret (the caret inside it or just behind it); empty when there is none.
    // The selection is left as it is.
    QString wordAtCaret() const;

    int caretRow() const;            // 1-based
    int caretCol() const;            // 1-based, counts characters, may lie beyond the line's end
    void setCaretRow(int row);
    void setCaretCol(int col);

    // Clipboard commands working on the model's text (an empty selection copies an empty text).
    void copyToClipboard();
    void cutToClipboard();
    void pasteFromClipboard();

    // Undo and redo within the configured depth.
    void undoEdit();
    void redoEdit();
    int undoSteps() const { return m_undoSteps; }

    // Line breaks normalised to LF, as the control holds them.
    static QString toControlBreaks(const QString &text);

    // Accessible text offsets: UTF-16 code units of the control's text, a line break counted once.
    // Found from the character index of line starts and the one line at hand.
    long textIndexOf(long bytePos) const;
    long bytePosOfTextIndex(long index) const;   // clamped into the text
    long textIndexCount() const;

signals:
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    friend class EditorTagText;
    struct Piece
    {
        const char *data;
        long pos;
        long size;
    };
    // The bytes [from, to) where they lie, in at most two pieces split at the buffer's gap: reading
    // them moves no text. Answers the number of pieces.
    int pieces(long from, long to, Piece out[2]) const;
    // modelText() of the first `bytes` bytes, which end on a character.
    QString modelTextOf(long bytes) const;
    long send(unsigned int msg, unsigned long w = 0, long l = 0) const;
    long lineCount() const;
    long lineStartIndex(long line) const;           // UTF-16 index of a line's start (LF counted once)
    long lineLengthChars(long line) const;
    long modelOffsetOf(long bytePos, long virtualSpace) const;   // 0-based model offset
    long bytePosOfModelOffset(long offset) const;                // clamped into the text
    long bytePosOfLineCol(long line, long col0) const;
    void replaceBytes(long from, long to, const QString &text);
    void selectionBounds(long &start, long &startVs, long &end, long &endVs) const;
    void moveCaretTo(long line, long col0);          // col0 may lie in virtual space
    bool smartTab();
    void applyFontAndColours();
    void applyGutter();
    void refreshZeroStartNumbers();
    void onModified(int position, int type, const char *, int length, int, int, int, int, int, int);
    void noteUndoStep();
    // Handles one key (nullptr: an input-method event) as typing (see the .cpp).
    void asTyping(const QKeyEvent *key, const std::function<void()> &handle);
    void noteTypedChange(long position, int type, long length);

    EditorSettings m_settings;
    int m_undoSteps = 0;
    int m_redoSteps = 0;
    bool m_inUndoRedo = false;
    long m_loadEventMask = 0;
    bool m_loadUndoable = false;
    bool m_loadAppended = false;   // an undoable load has inserted text
    bool m_loadReplaces = false;   // the load replaces text, kept in the undo history until it ends
    long m_loadCaret = 0, m_loadAnchor = 0, m_loadFirstLine = 0;
    // The control's UTF-16 index of line starts is built on first use: a loaded file needs none at once.
    mutable bool m_characterIndex = false;
    bool m_marginTexts = false;   // refreshZeroStartNumbers wrote margin texts
    // The change of the last key that made one, while its undo step may still grow.
    struct TypedChange
    {
        enum Kind { None, Insert, Delete } kind = None;
        long position = 0;
        long length = 0;
    };
    TypedChange m_typed;
    // The key being handled by asTyping.
    struct TypedKey
    {
        bool active = false;
        bool mayExtend = false;    // its first change may join the undo step of the last typed change
        long mask = 0;             // the change notices wanted outside typing
        int changes = 0;
        TypedChange first;         // its first change, when the user made it
        bool unreported = false;   // a change no textChanged has reported yet
    };
    TypedKey m_key;
};

// The tag-position test's view of an editor's text: reads the buffer in place, never the whole text.
class EditorTagText : public TagText
{
public:
    explicit EditorTagText(const EditorControl &editor) : m_editor(editor) {}
    qsizetype size() const override;
    qsizetype lastBracket(qsizetype count, QChar &bracket) const override;
    QString nameFrom(qsizetype from) const override;

private:
    const EditorControl &m_editor;
};

} // namespace zolvi
