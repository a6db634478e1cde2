#include "app/documents/EditorControl.h"

#include "app/config/StruckStyles.h"
#include "app/documents/AsciiRun.h"
#include "app/documents/EditorAccessible.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include "app/documents/TextEncoding.h"
#include "platform/text/Cp1250.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace zolvi {

namespace {

long bgr(const QColor &c)
{
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

int digitsOf(long n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace

EditorControl::EditorControl(QWidget *parent) : QsciScintilla(parent)
{
    useEditorAccessible();
    setUtf8(true);
    setEolMode(EolUnix);
    send(SCI_SETPASTECONVERTENDINGS, 1);
    // Caret beyond the end of a line.
    send(SCI_SETVIRTUALSPACEOPTIONS, SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION);
    setTabWidth(TabWidth);
    setIndentationsUseTabs(false);
    setAutoIndent(true);
    setTabIndents(false);
    setEdgeMode(EdgeLine);
    setEdgeColumn(RightMargin);
    send(SCI_SETMARGINLEFT, 0, 1);
    send(SCI_USEPOPUP, SC_POPUP_NEVER);
    for (int m = 1; m < 5; ++m)
        setMarginWidth(m, 0);
    // Undo and redo keys go through undoEdit/redoEdit, which keep the undo depth.
    for (auto command : {QsciCommand::Undo, QsciCommand::Redo}) {
        if (QsciCommand *c = standardCommands()->find(command)) {
            c->setKey(0);
            c->setAlternateKey(0);
        }
    }

    // No change notices for the styles and line states the highlighter sets as it styles (one per
    // line and per piece of text): text changes always carry an insert or delete flag of their own.
    send(SCI_SETMODEVENTMASK, SC_MODEVENTMASKALL & ~(SC_MOD_CHANGESTYLE | SC_MOD_CHANGELINESTATE | SC_PERFORMED_USER
                                                     | SC_PERFORMED_UNDO | SC_PERFORMED_REDO));
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &EditorControl::onModified);
    ShowStruckStyles(this);
    // The control starts a new undo step after the save point.
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] { m_typed = {}; });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        if (m_settings.gutterVisible && m_settings.gutterLineNumbers && m_settings.gutterZeroStart)
            refreshZeroStartNumbers();
    });
    connect(this, &QsciScintilla::linesChanged, this, [this] {
        if (m_settings.gutterVisible && m_settings.gutterLineNumbers)
            applyGutter();
    });
    applySettings(m_settings);
}

long EditorControl::send(unsigned int msg, unsigned long w, long l) const
{
    return SendScintilla(msg, w, l);
}

void EditorControl::applySettings(const EditorSettings &settings)
{
    m_settings = settings;
    if (m_settings.maxUndo < 0)
        m_settings.maxUndo = 0;
    m_undoSteps = std::min(m_undoSteps, m_settings.maxUndo);
    m_redoSteps = std::min(m_redoSteps, m_settings.maxUndo);
    applyFontAndColours();
    applyGutter();
}

void EditorControl::attachLexer(QsciLexer *newLexer)
{
    if (QsciLexer *old = lexer())
        disconnect(old, nullptr, this, nullptr);
    setLexer(newLexer);
    // No fold margin is shown: the highlighter need not work out fold levels (and notify each line's).
    SendScintilla(SCI_SETPROPERTY, "fold", "0");
    if (newLexer) {
        auto reapply = [this] { applyFontAndColours(); };
        connect(newLexer, &QsciLexer::fontChanged, this, reapply);
        connect(newLexer, &QsciLexer::colorChanged, this, reapply);
        connect(newLexer, &QsciLexer::paperChanged, this, reapply);
        connect(newLexer, &QsciLexer::propertyChanged, this, reapply);
    }
    applyFontAndColours();
    applyGutter();
}

void EditorControl::applyFontAndColours()
{
    const QByteArray family = m_settings.editorFontName.toUtf8();
    const long size = m_settings.editorFontSize > 0 ? m_settings.editorFontSize : 10;
    const long back = bgr(m_settings.editorColor);
    QsciLexer *lx = lexer();
    if (!lx) {
        QFont f(m_settings.editorFontName, int(size));
        setFont(f);
        setPaper(m_settings.editorColor);
        setColor(Qt::black);
    }
    auto styleFont = [&](int style) {
        send(SCI_STYLESETFONT, style, reinterpret_cast<long>(family.constData()));
        send(SCI_STYLESETSIZE, style, size);
    };
    styleFont(STYLE_DEFAULT);
    send(SCI_STYLESETBACK, STYLE_DEFAULT, back);
    if (lx) {
        const QColor defaultPaper = lx->defaultPaper();
        for (int style = 0; style < 256; ++style) {
            const bool predefined = style >= STYLE_DEFAULT && style <= STYLE_LASTPREDEFINED;
            if (predefined || lx->description(style).isEmpty())
                continue;
            styleFont(style);
            if (lx->paper(style) == defaultPaper)
                send(SCI_STYLESETBACK, style, back);
        }
    }
    styleFont(STYLE_LINENUMBER);
    send(SCI_STYLESETBACK, STYLE_LINENUMBER, bgr(m_settings.gutterColor));
}

void EditorControl::applyGutter()
{
    // Clearing visits every line with a change notice each: only when there are texts to clear.
    if (m_marginTexts) {
        send(SCI_MARGINTEXTCLEARALL);
        m_marginTexts = false;
    }
    if (!m_settings.gutterVisible) {
        setMarginWidth(0, 0);
        return;
    }
    setMarginsBackgroundColor(m_settings.gutterColor);
    if (!m_settings.gutterLineNumbers) {
        setMarginType(0, SymbolMargin);
        setMarginWidth(0, 30);
        return;
    }
    const long lines = lineCount();
    const int digits = std::max(3, digitsOf(m_settings.gutterZeroStart ? lines - 1 : lines));
    setMarginType(0, m_settings.gutterZeroStart ? TextMarginRightJustified : NumberMargin);
    setMarginWidth(0, QString(digits + 1, QLatin1Char('0')));
    if (m_settings.gutterZeroStart)
        refreshZeroStartNumbers();
}

// Scintilla numbers lines from 1 only; numbering from 0 writes the visible lines' numbers as margin text.
void EditorControl::refreshZeroStartNumbers()
{
    const long lines = lineCount();
    const long first = send(SCI_DOCLINEFROMVISIBLE, send(SCI_GETFIRSTVISIBLELINE));
    const long last = std::min(lines, first + send(SCI_LINESONSCREEN) + 2);
    for (long line = first; line < last; ++line)
        setMarginText(int(line), QString::number(line), STYLE_LINENUMBER);
    m_marginTexts = m_marginTexts || first < last;
}

long EditorControl::lineCount() const
{
    return send(SCI_GETLINECOUNT);
}

long EditorControl::lineStartIndex(long line) const
{
    if (!m_characterIndex) {
        // Kept up to date by the control from now on.
        send(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
        m_characterIndex = true;
    }
    return send(SCI_INDEXPOSITIONFROMLINE, line, SC_LINECHARACTERINDEX_UTF16);
}

long EditorControl::lineLengthChars(long line) const
{
    return send(SCI_COUNTCODEUNITS, send(SCI_POSITIONFROMLINE, line), send(SCI_GETLINEENDPOSITION, line));
}

long EditorControl::modelOffsetOf(long bytePos, long virtualSpace) const
{
    const long line = send(SCI_LINEFROMPOSITION, bytePos);
    const long units = send(SCI_COUNTCODEUNITS, send(SCI_POSITIONFROMLINE, line), bytePos);
    // Each line break before this line counts as two characters; the index counts it once.
    return lineStartIndex(line) + line + units + virtualSpace;
}

long EditorControl::textIndexOf(long bytePos) const
{
    const long line = send(SCI_LINEFROMPOSITION, bytePos);
    return lineStartIndex(line) + send(SCI_COUNTCODEUNITS, send(SCI_POSITIONFROMLINE, line), bytePos);
}

long EditorControl::bytePosOfTextIndex(long index) const
{
    lineStartIndex(0); // builds the index when it is not there yet
    index = std::clamp(index, 0L, textIndexCount());
    const long line = send(SCI_LINEFROMINDEXPOSITION, index, SC_LINECHARACTERINDEX_UTF16);
    const long start = send(SCI_POSITIONFROMLINE, line);
    const long units = index - lineStartIndex(line);
    return units > 0 ? send(SCI_POSITIONRELATIVECODEUNITS, start, units) : start;
}

long EditorControl::textIndexCount() const
{
    return textIndexOf(send(SCI_GETLENGTH));
}

long EditorControl::bytePosOfLineCol(long line, long col0) const
{
    const long start = send(SCI_POSITIONFROMLINE, line);
    if (col0 <= 0)
        return start;
    return send(SCI_POSITIONRELATIVECODEUNITS, start, col0);
}

long EditorControl::bytePosOfModelOffset(long offset) const
{
    if (offset < 0)
        offset = 0;
    long lo = 0, hi = lineCount() - 1;
    while (lo < hi) {
        const long mid = (lo + hi + 1) / 2;
        if (lineStartIndex(mid) + mid <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const long col0 = std::min(offset - (lineStartIndex(lo) + lo), lineLengthChars(lo));
    return bytePosOfLineCol(lo, col0);
}

QString EditorControl::toControlBreaks(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out(text.size(), Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = p + text.size();
    for (; p != end; ++p) {
        if (*p != u'\r') {
            *o++ = *p;
            continue;
        }
        *o++ = u'\n';
        if (p + 1 != end && p[1] == u'\n')
            ++p;
    }
    out.truncate(o - reinterpret_cast<const char16_t *>(out.constData()));
    return out;
}

namespace {

// LF -> CR LF; with withFinalBreak a text not ending in a break gets one. One pass over the characters.
QString toModelBreaks(QStringView text, bool withFinalBreak)
{
    if (text.isEmpty())
        return QString();
    const qsizetype breaks = text.count(QLatin1Char('\n'));
    const bool addFinal = withFinalBreak && text.back() != QLatin1Char('\n');
    QString out(text.size() + breaks + (addFinal ? 2 : 0), Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (const char16_t *p = text.utf16(), *end = p + text.size(); p != end; ++p) {
        if (*p == u'\n')
            *o++ = u'\r';
        *o++ = *p;
    }
    if (addFinal) {
        *o++ = u'\r';
        *o++ = u'\n';
    }
    return out;
}

} // namespace

QString EditorControl::modelText() const
{
    return modelTextOf(send(SCI_GETLENGTH));
}

QString EditorControl::modelTextHead(qsizetype characters) const
{
    // No character takes more than three bytes per UTF-16 unit, so this many bytes give at least
    // `characters` units, even when every CR LF is later written as one; the cut ends on a character.
    const long len = send(SCI_GETLENGTH);
    long bytes = std::min<long>(len, long(characters) * 3);
    while (bytes < len && (send(SCI_GETCHARAT, bytes) & 0xC0) == 0x80)
        ++bytes;
    return modelTextOf(bytes);
}

QString EditorControl::modelTextOf(long len) const
{
    if (len == 0)
        return {};
    const char *p = reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, 0, len));
    const bool whole = len == send(SCI_GETLENGTH);
    const long breaks = send(SCI_LINEFROMPOSITION, len - 1) + (p[len - 1] == '\n' ? 1 : 0);
    const bool addFinal = whole && p[len - 1] != '\n';
    const long extra = breaks + (addFinal ? 2 : 0);
    // Decode behind room for one CR per break, then move the text forward inserting the CRs.
    // UTF-16 never needs more units than UTF-8 has bytes.
    QString out(len + extra, Qt::Uninitialized);
    QChar *const base = out.data();
    // A U+FEFF at the start is text: the file's byte-order mark never reaches the control.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QChar *const decodedEnd = utf8.appendToBuffer(base + extra, QByteArrayView(p, len));
    const char16_t *r = reinterpret_cast<const char16_t *>(base + extra);
    const char16_t *const rEnd = reinterpret_cast<const char16_t *>(decodedEnd);
    char16_t *o = reinterpret_cast<char16_t *>(base);
    while (r != rEnd) {
        const qsizetype lf = QStringView(r, rEnd).indexOf(u'\n');
        const qsizetype run = lf < 0 ? rEnd - r : lf;
        std::memmove(o, r, size_t(run) * sizeof(char16_t));   // o may overlap r: o never passes it
        o += run;
        r += run;
        if (lf < 0)
            break;
        *o++ = u'\r';
        *o++ = u'\n';
        ++r;
    }
    if (addFinal) {
        *o++ = u'\r';
        *o++ = u'\n';
    }
    out.truncate(o - reinterpret_cast<const char16_t *>(base));
    return out;
}

long EditorControl::modelLength() const
{
    const long len = send(SCI_GETLENGTH);
    if (len == 0)
        return 0;
    // The character index counts every LF once and answers the whole text's count for the line past the
    // last; the model adds a CR to every break and a final CR LF when the text does not end in one.
    const long lines = lineCount();
    return lineStartIndex(lines) + lines - 1 + (char(send(SCI_GETCHARAT, len - 1)) != '\n' ? 2 : 0);
}

int EditorControl::pieces(long from, long to, Piece out[2]) const
{
    int n = 0;
    const auto add = [&](long a, long b) {
        if (b > a)
            out[n++] = {reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, a, b - a)), a, b - a};
    };
    const long gap = send(SCI_GETGAPPOSITION);
    if (from < gap && gap < to) {
        add(from, gap);
        add(gap, to);
    } else {
        add(from, to);
    }
    return n;
}

namespace {

// Collects encoded bytes in a buffer of ChunkSize (plus room for one more step) and hands every full
// one to the sink: the whole file is never built in memory.
class ChunkWriter
{
public:
    static constexpr qsizetype ChunkSize = 64 * 1024;

    ChunkWriter(const ByteSink &sink, qsizetype stepSize)
        : m_sink(sink), m_buffer(ChunkSize + stepSize, Qt::Uninitialized), o(m_buffer.data()),
          limit(m_buffer.data() + ChunkSize)
    {
    }
    // Makes room for a copy of at most limit - o bytes followed by one step of at most stepSize bytes.
    void makeRoom()
    {
        if (o >= limit)
            flush();
    }
    void put(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return; // an empty view may hold no pointer at all
        std::memcpy(o, bytes.data(), size_t(bytes.size()));
        o += bytes.size();
    }
    void flush()
    {
        if (o != m_buffer.constData())
            m_sink(QByteArrayView(m_buffer.constData(), o - m_buffer.constData()));
        o = m_buffer.data();
    }

private:
    const ByteSink &m_sink;
    QByteArray m_buffer;

public:
    char *o;            // the next byte to write
    char *const limit;  // a full chunk ends here
};

QByteArray collected(const std::function<void(const ByteSink &)> &write)
{
    QByteArray out;
    write([&out](QByteArrayView bytes) { out.append(bytes); });
    return out;
}

} // namespace

QByteArray EditorControl::modelBytesCp1250(QByteArrayView lineBreak, bool *lossy, const ByteTable *recode) const
{
    bool utf8 = true;
    QByteArray bytes = collected([&](const ByteSink &sink) { utf8 = writeModelCp1250(lineBreak, sink, lossy, recode); });
    return utf8 ? bytes : QByteArray();
}

QByteArray EditorControl::modelBytesUtf8(QByteArrayView lineBreak, bool bom) const
{
    return collected([&](const ByteSink &sink) { writeModelUtf8(lineBreak, bom, sink); });
}

bool EditorControl::writeModelCp1250(QByteArrayView lineBreak, const ByteSink &sink, bool *lossy,
                                     const ByteTable *recode) const
{
    const long len = send(SCI_GETLENGTH);
    bool lost = false;
    if (len > 0) {
        // Every round of the loop below writes a run up to the chunk's limit and one step after it.
        ChunkWriter w(sink, std::max<qsizetype>(lineBreak.size(), 1));
        // The codes of U+0000..U+07FF, every character of two bytes in UTF-8.
        static const auto twoByteCodes = [] {
            std::array<std::int16_t, 0x800> codes;
            for (char16_t ch = 0; ch < 0x800; ++ch)
                codes[ch] = std::int16_t(Cp1250::fromUnicode(ch));
            return codes;
        }();
        const auto putCode = [&](int b) {   // -1: the code page has no such character
            const int out = b < 0 ? '?' : recode ? (*recode)[b] : b;
            lost |= out == '?' && b != '?';   // also a byte the table gives no place
            *w.o++ = char(out);
        };
        const auto put = [&](char32_t cp) { putCode(cp <= 0xFFFF ? Cp1250::fromUnicode(char16_t(cp)) : -1); };
        char32_t cp = 0;
        int need = 0;     // continuation bytes still due: a character may span the gap
        int length = 0;   // of the sequence being read
        Piece p[2];
        for (int i = 0, n = pieces(0, len, p); i < n; ++i) {
            const auto *s = reinterpret_cast<const unsigned char *>(p[i].data);
            const auto *const e = s + p[i].size;
            while (s < e) {
                w.makeRoom();
                if (need > 0) {
                    if ((*s & 0xC0) != 0x80)
                        return false;
                    cp = (cp << 6) | (*s++ & 0x3F);
                    if (--need == 0) {
                        if (!Utf8ValueFits(cp, length))
                            return false;
                        put(cp);
                    }
                    continue;
                }
                const auto *const runEnd = s + std::min<qsizetype>(e - s, w.limit - w.o);
                const qsizetype run = CopyAsciiRun(s, runEnd, '\n', w.o);
                w.o += run;
                s += run;
                if (s == runEnd)
                    continue;
                const unsigned char c = *s++;
                if (c == '\n') {
                    w.put(lineBreak);
                } else if (c >= 0xC2 && c < 0xE0 && s < e && (*s & 0xC0) == 0x80) {
                    putCode(twoByteCodes[(c & 0x1F) << 6 | (*s++ & 0x3F)]);   // the common case: a whole letter
                } else if ((length = Utf8SequenceLength(c)) > 0) {
                    cp = c & Utf8LeadBits(length);
                    need = length - 1;
                } else {
                    return false;
                }
            }
        }
        if (need > 0)
            return false;
        if (char(send(SCI_GETCHARAT, len - 1)) != '\n') {
            w.makeRoom();
            w.put(lineBreak);
        }
        w.flush();
    }
    if (lossy)
        *lossy = lost;
    return true;
}

bool EditorControl::holdsUtf8() const
{
    const long len = send(SCI_GETLENGTH);
    return IsValidUtf8(QByteArrayView(reinterpret_cast<const char *>(send(SCI_GETCHARACTERPOINTER)), len));
}

void EditorControl::writeModelUtf8(QByteArrayView lineBreak, bool bom, const ByteSink &sink) const
{
    if (bom)
        sink(Utf8Bom);
    const long len = send(SCI_GETLENGTH);
    if (len == 0)
        return;
    Piece p[2];
    const int n = pieces(0, len, p);
    if (lineBreak == "\n") {
        for (int i = 0; i < n; ++i)
            sink(QByteArrayView(p[i].data, p[i].size));
    } else {
        ChunkWriter w(sink, lineBreak.size());
        for (int i = 0; i < n; ++i) {
            const char *s = p[i].data;
            const char *const e = s + p[i].size;
            while (s < e) {
                w.makeRoom();
                const qsizetype room = std::min<qsizetype>(e - s, w.limit - w.o);
                const char *const lf = static_cast<const char *>(std::memchr(s, '\n', size_t(room)));
                const char *const runEnd = lf ? lf : s + room;
                w.put(QByteArrayView(s, runEnd - s));
                s = runEnd;
                if (lf) {
                    w.put(lineBreak);
                    ++s;
                }
            }
        }
        w.flush();
    }
    if (char(send(SCI_GETCHARAT, len - 1)) != '\n')
        sink(lineBreak);
}

qsizetype EditorTagText::size() const
{
    return m_editor.modelLength();
}

qsizetype EditorTagText::lastBracket(qsizetype count, QChar &bracket) const
{
    // Backwards in blocks, so only the stretch up to the nearest bracket is read.
    constexpr long block = 4096;
    long bytes = m_editor.bytePosOfModelOffset(long(count));
    if (bytes <= 0 && count > 0)   // inside a surrogate pair (no byte position): its first half is no bracket
        bytes = m_editor.bytePosOfModelOffset(long(count) - 1);
    EditorControl::Piece p[2];
    for (int i = m_editor.pieces(0, bytes, p) - 1; i >= 0; --i) {
        for (long end = p[i].size; end > 0; end -= block) {
            const long start = std::max(0L, end - block);
            const char *hit = nullptr;
            for (const char b : {'<', '>'}) {
                const auto *h = static_cast<const char *>(memrchr(p[i].data + start, b, size_t(end - start)));
                if (h && (!hit || h > hit))
                    hit = h;
            }
            if (hit) {
                bracket = QLatin1Char(*hit);
                return m_editor.modelOffsetOf(p[i].pos + (hit - p[i].data), 0);
            }
        }
    }
    return -1;
}

QString EditorTagText::nameFrom(qsizetype from) const
{
    // In the buffer every line break is an LF, which the model writes as CR LF: the name ends there.
    QByteArray name;
    EditorControl::Piece p[2];
    const long start = m_editor.bytePosOfModelOffset(long(from));
    for (int i = 0, n = m_editor.pieces(start, m_editor.send(QsciScintillaBase::SCI_GETLENGTH), p); i < n; ++i) {
        const char *const e = p[i].data + p[i].size;
        const char *c = p[i].data;
        while (c != e && *c != ' ' && *c != '>' && *c != '\n' && *c != '\r')
            ++c;
        name.append(p[i].data, c - p[i].data);
        if (c != e)
            break;
    }
    return QString::fromUtf8(name);
}

void EditorControl::replaceBytes(long from, long to, const QString &text)
{
    const QByteArray bytes = toControlBreaks(text).toUtf8();
    send(SCI_SETTARGETSTART, from);
    send(SCI_SETTARGETEND, to);
    send(SCI_REPLACETARGET, bytes.size(), reinterpret_cast<long>(bytes.constData()));
}

void EditorControl::setModelText(const QString &text)
{
    send(SCI_BEGINUNDOACTION);
    replaceBytes(0, send(SCI_GETLENGTH), text);
    send(SCI_ENDUNDOACTION);
    send(SCI_GOTOPOS, 0);
}

void EditorControl::loadModelText(const QString &text)
{
    const QByteArray bytes = toControlBreaks(text).toUtf8();
    beginLoad(bytes.size());
    appendLoaded(bytes);
    endLoad();
}

void EditorControl::beginLoad(qint64 expectedBytes, bool undoable)
{
    // No change notices while loading: the library's own handler of each one counts the characters from
    // the document's start and copies the inserted text. endLoad reports the change once.
    m_loadEventMask = send(SCI_GETMODEVENTMASK);
    send(SCI_SETMODEVENTMASK, 0);
    // The text replaced stays in the undo history until the file has been read (abortLoad puts it back).
    m_loadReplaces = send(SCI_GETLENGTH) > 0;
    m_loadCaret = send(SCI_GETCURRENTPOS);
    m_loadAnchor = send(SCI_GETANCHOR);
    m_loadFirstLine = send(SCI_GETFIRSTVISIBLELINE);
    m_loadUndoable = undoable;
    m_loadAppended = false;
    if (undoable)
        send(SCI_BEGINUNDOACTION);
    send(SCI_CLEARALL);
    if (!undoable)
        send(SCI_SETUNDOCOLLECTION, 0);
    // Room for the text at once (a little more for letters that take two bytes in UTF-8), rather than
    // growing the buffer, with a copy each time, while the pieces come in.
    send(SCI_ALLOCATE, expectedBytes + expectedBytes / 16);
    // The character index is built again when it is next asked for, not kept up to date piece by piece.
    if (m_characterIndex) {
        send(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
        m_characterIndex = false;
    }
}

void EditorControl::appendLoaded(QByteArrayView utf8)
{
    send(SCI_APPENDTEXT, utf8.size(), reinterpret_cast<long>(utf8.data()));
    m_loadAppended |= !utf8.isEmpty();
}

void EditorControl::restartLoad()
{
    send(SCI_CLEARALL);
}

void EditorControl::endLoad()
{
    send(SCI_SETMODEVENTMASK, m_loadEventMask);
    emit textChanged();
    emit linesChanged();
    if (m_loadUndoable) {
        send(SCI_ENDUNDOACTION);
        if (m_loadReplaces || m_loadAppended) {
            m_undoSteps = std::min(m_undoSteps + 1, m_settings.maxUndo);
            m_redoSteps = 0;
        }
    } else {
        send(SCI_SETUNDOCOLLECTION, 1);
        send(SCI_EMPTYUNDOBUFFER);
        m_undoSteps = m_redoSteps = 0;
    }
    send(SCI_SETSAVEPOINT);
    m_typed = {};
    send(SCI_GOTOPOS, 0);
    // The character index (offsets, the status bar) is built once the document is shown, not at the
    // first key.
    QTimer::singleShot(0, this, [this] { lineStartIndex(0); });
}

void EditorControl::abortLoad()
{
    if (m_loadUndoable) {
        send(SCI_ENDUNDOACTION);
    } else {
        send(SCI_CLEARALL);
        send(SCI_SETUNDOCOLLECTION, 1);
    }
    if (m_loadReplaces || (m_loadUndoable && m_loadAppended))
        send(SCI_UNDO);
    m_redoSteps = 0;
    m_typed = {};
    send(SCI_SETSEL, m_loadAnchor, m_loadCaret);
    send(SCI_SETFIRSTVISIBLELINE, m_loadFirstLine);
    send(SCI_SETMODEVENTMASK, m_loadEventMask);
    emit textChanged();
    emit linesChanged();
}

void EditorControl::selectionBounds(long &start, long &startVs, long &end, long &endVs) const
{
    const long main = send(SCI_GETMAINSELECTION);
    const long caret = send(SCI_GETSELECTIONNCARET, main);
    const long anchor = send(SCI_GETSELECTIONNANCHOR, main);
    const long caretVs = send(SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
    const long anchorVs = send(SCI_GETSELECTIONNANCHORVIRTUALSPACE, main);
    const bool caretFirst = caret < anchor || (caret == anchor && caretVs < anchorVs);
    start = caretFirst ? caret : anchor;
    startVs = caretFirst ? caretVs : anchorVs;
    end = caretFirst ? anchor : caret;
    endVs = caretFirst ? anchorVs : caretVs;
}

QString EditorControl::selectedModelText() const
{
    long start, startVs, end, endVs;
    selectionBounds(start, startVs, end, endVs);
    if (end <= start)
        return {};
    const char *p = reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, start, end - start));
    return toModelBreaks(QString::fromUtf8(p, end - start), false);
}

void EditorControl::replaceSelectionText(const QString &text)
{
    long start, startVs, end, endVs;
    selectionBounds(start, startVs, end, endVs);
    QString insert = text;
    if (start == end && startVs > 0)
        insert.prepend(QString(startVs, QLatin1Char(' ')));   // realise the caret's virtual space
    send(SCI_BEGINUNDOACTION);
    replaceBytes(start, end, insert);
    const long after = send(SCI_GETTARGETEND);
    send(SCI_ENDUNDOACTION);
    send(SCI_SETEMPTYSELECTION, after);
    send(SCI_SCROLLCARET);
}

int EditorControl::selStart() const
{
    long start, startVs, end, endVs;
    selectionBounds(start, startVs, end, endVs);
    return int(modelOffsetOf(start, startVs) + 1);
}

int EditorControl::selEnd() const
{
    long start, startVs, end, endVs;
    selectionBounds(start, startVs, end, endVs);
    return int(modelOffsetOf(end, endVs) + 1);
}

void EditorControl::setSelStart(int offset)
{
    send(SCI_SETEMPTYSELECTION, bytePosOfModelOffset(offset));
    send(SCI_SCROLLCARET);
}

void EditorControl::setSelEnd(int offset)
{
    long start, startVs, end, endVs;
    selectionBounds(start, startVs, end, endVs);
    send(SCI_SETSEL, start, bytePosOfModelOffset(offset));
    send(SCI_SCROLLCARET);
}

int EditorControl::caretRow() const
{
    return int(send(SCI_LINEFROMPOSITION, send(SCI_GETCURRENTPOS)) + 1);
}

QString EditorControl::wordAtCaret() const
{
    // Letters of any script, digits and "_" make words, whatever highlighter is attached.
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const long pos = send(SCI_GETCURRENTPOS);
    const long line = send(SCI_LINEFROMPOSITION, pos);
    const QString lineText = text(int(line));
    const long col = send(SCI_COUNTCODEUNITS, send(SCI_POSITIONFROMLINE, line), pos);
    qsizetype start = std::min<qsizetype>(col, lineText.size());
    qsizetype end = start;
    while (start > 0 && isWordChar(lineText.at(start - 1)))
        --start;
    while (end < lineText.size() && isWordChar(lineText.at(end)))
        ++end;
    return lineText.mid(start, end - start);
}

int EditorControl::caretCol() const
{
    const long pos = send(SCI_GETCURRENTPOS);
    const long line = send(SCI_LINEFROMPOSITION, pos);
    const long vs = send(SCI_GETSELECTIONNCARETVIRTUALSPACE, send(SCI_GETMAINSELECTION));
    return int(send(SCI_COUNTCODEUNITS, send(SCI_POSITIONFROMLINE, line), pos) + vs + 1);
}

namespace {

// The most columns the caret may stand beyond a line's end: the control cannot hold far more.
constexpr long MaxVirtualSpace = 100000;

} // namespace

void EditorControl::moveCaretTo(long line, long col0)
{
    line = std::clamp(line, 0L, lineCount() - 1);
    const long len = lineLengthChars(line);
    col0 = std::clamp(col0, 0L, len + MaxVirtualSpace);
    if (col0 <= len) {
        send(SCI_SETEMPTYSELECTION, bytePosOfLineCol(line, col0));
    } else {
        const long end = send(SCI_GETLINEENDPOSITION, line);
        send(SCI_SETEMPTYSELECTION, end);
        send(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, col0 - len);
        send(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, col0 - len);
    }
    send(SCI_SCROLLCARET);
}

void EditorControl::setCaretRow(int row)
{
    moveCaretTo(long(row) - 1, long(caretCol()) - 1);
}

void EditorControl::setCaretCol(int col)
{
    moveCaretTo(long(caretRow()) - 1, long(col) - 1);
}

void EditorControl::copyToClipboard()
{
    // The desktop clipboard gets the platform's line breaks.
    QGuiApplication::clipboard()->setText(toControlBreaks(selectedModelText()));
}

void EditorControl::cutToClipboard()
{
    copyToClipboard();
    long start, startVs, end, endVs;
    selectionBounds(start, startVs, end, endVs);
    if (end > start)
        replaceSelectionText(QString());
}

void EditorControl::pasteFromClipboard()
{
    replaceSelectionText(QGuiApplication::clipboard()->text());
}

void EditorControl::onModified(int position, int type, const char *, int length, int, int, int, int, int, int)
{
    if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) {
        if (m_key.active) {
            // Without the change notices the library reports nothing to accessibility clients.
            reportEditorChange(this, type & SC_MOD_BEFOREINSERT, position, length);
            noteTypedChange(position, type, length);
        }
        else
            m_typed = {};
    }
    if (!(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
        return;
    m_key.unreported = false;   // the control's own handler reports this change
    if (type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO))
        return;
    if (type & SC_STARTACTION)
        noteUndoStep();
}

void EditorControl::noteUndoStep()
{
    if (!send(SCI_GETUNDOCOLLECTION))
        return;
    m_undoSteps = std::min(m_undoSteps + 1, m_settings.maxUndo);
    m_redoSteps = 0;
}

void EditorControl::undoEdit()
{
    if (m_undoSteps <= 0 || !send(SCI_CANUNDO))
        return;
    send(SCI_UNDO);
    --m_undoSteps;
    ++m_redoSteps;
}

void EditorControl::redoEdit()
{
    if (m_redoSteps <= 0 || !send(SCI_CANREDO))
        return;
    send(SCI_REDO);
    --m_redoSteps;
    m_undoSteps = std::min(m_undoSteps + 1, m_settings.maxUndo);
}

// Smart tab: the caret goes below the start of the next word of the nearest longer line above;
// without such a line, to the next tab stop. Blanks are inserted.
bool EditorControl::smartTab()
{
    long start, startVs, end, endVs;
    selectionBounds(start, startVs, end, endVs);
    if (start != end || startVs != endVs)
        return false;
    const long col0 = caretCol() - 1;
    long target = -1;
    for (long line = caretRow() - 2; line >= 0 && target < 0; --line) {
        if (lineLengthChars(line) <= col0)
            continue;
        const QString above = text(int(line));
        qsizetype i = col0;
        while (i < above.size() && !above.at(i).isSpace())
            ++i;
        while (i < above.size() && above.at(i).isSpace() && above.at(i) != QLatin1Char('\n'))
            ++i;
        if (i < above.size() && above.at(i) != QLatin1Char('\n') && i > col0)
            target = i;
        else
            break;
    }
    if (target < 0)
        target = (col0 / TabWidth + 1) * TabWidth;
    replaceSelectionText(QString(target - col0, QLatin1Char(' ')));
    return true;
}

namespace {

// The flags a notice of changed text may carry, except the start of an undo step.
constexpr long TextChangeFlags = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT
    | QsciScintillaBase::SC_PERFORMED_USER | QsciScintillaBase::SC_PERFORMED_UNDO
    | QsciScintillaBase::SC_PERFORMED_REDO | QsciScintillaBase::SC_MULTISTEPUNDOREDO
    | QsciScintillaBase::SC_LASTSTEPINUNDOREDO | QsciScintillaBase::SC_MULTILINEUNDOREDO;

// A key whose change the control may add to the undo step of the change before it: one that types a
// character, a line break or deletes one character, which the control does outside an undo group.
bool joinsTyping(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    const QString text = key.text();
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

} // namespace

// The library's handler of every notice of changed text counts the characters from the document's start
// to the change for accessibility clients: a key typed at the end of a large document would cost a pass
// over all of it. A key is handled with the notices of changed text off (those sent before a change stay
// on and report it to accessibility clients); textChanged and linesChanged follow the key once.
// The undo depth counts the steps the key starts without those notices:
// - its first change joins the step of the last typed change where the control joins them (an insertion
//   right behind an insertion, a deletion of one character next to a deletion, outside an undo group and
//   not at the save point); any other first change is made to start a step by an empty group before it;
// - for any further change the notice of a step's start is turned on: only the control knows.
void EditorControl::asTyping(const QKeyEvent *key, const std::function<void()> &handle)
{
    const long mask = send(SCI_GETMODEVENTMASK);
    if (m_key.active || !(mask & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))) {
        handle();
        return;
    }
    const long lines = lineCount();
    m_key = TypedKey{};
    m_key.active = true;
    m_key.mask = mask;
    m_key.mayExtend = key && joinsTyping(*key) && m_typed.kind != TypedChange::None
                      && send(SCI_GETSELECTIONS) == 1 && send(SCI_GETSELECTIONEMPTY) && !send(SCI_GETOVERTYPE)
                      && send(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0) == 0;
    send(SCI_SETMODEVENTMASK, mask & ~(TextChangeFlags | SC_STARTACTION));
    QPointer<EditorControl> self(this);
    handle();
    if (!self)
        return;
    reportEditorChangesMade(this);
    send(SCI_SETMODEVENTMASK, mask);
    const TypedKey done = std::exchange(m_key, TypedKey{});
    if (done.changes == 1 && key)
        m_typed = done.first;
    else if (done.changes > 0 || !key)
        m_typed = {};
    if (done.unreported)
        emit textChanged();
    if (lineCount() != lines)
        emit linesChanged();
}

void EditorControl::noteTypedChange(long position, int type, long length)
{
    m_key.unreported = true;
    if (++m_key.changes > 1) {
        if (m_key.changes == 2)
            send(SCI_SETMODEVENTMASK, m_key.mask & ~TextChangeFlags);
        return;
    }
    if (!(type & SC_PERFORMED_USER))
        return;
    const bool inserts = type & SC_MOD_BEFOREINSERT;
    m_key.first = {inserts ? TypedChange::Insert : TypedChange::Delete, position, length};
    const TypedChange &last = m_typed;
    const bool joins = m_key.mayExtend && last.kind == m_key.first.kind
                       && (inserts ? position == last.position + last.length
                                   : (length == 1 || length == 2)
                                         && (position + length == last.position || position == last.position));
    if (joins)
        return;
    send(SCI_BEGINUNDOACTION);
    send(SCI_ENDUNDOACTION);
    noteUndoStep();
}

void EditorControl::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        undoEdit();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)
        || (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        redoEdit();
        event->accept();
        return;
    }
    asTyping(event, [this, event] {
        if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier && !isReadOnly() && smartTab())
            event->accept();
        else
            QsciScintilla::keyPressEvent(event);
    });
}

void EditorControl::inputMethodEvent(QInputMethodEvent *event)
{
    asTyping(nullptr, [this, event] { QsciScintilla::inputMethodEvent(event); });
}

void EditorControl::keyReleaseEvent(QKeyEvent *event)
{
    QsciScintilla::keyReleaseEvent(event);
    emit keyReleased(event->key(), event->modifiers());
}

} // namespace zolvi
