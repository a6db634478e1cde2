/*
 * Keeps an ordered list of strings, each with a QVariant object; the list can stay sorted in
 * Cp1250 order under a duplicates policy, and it reports changes through OnChanging and OnChange.
 * Editing methods check their indexes, throw EStringListError on a bad index or an edit a sorted
 * list forbids, and wrap the edit in Changing and Changed. Those two fire only while the update
 * count is zero, so bulk methods run inside withUpdate and report one change for the whole batch.
 * The list also reads and writes CRLF lines, delimited and quoted items, and name=value lines, and
 * loads and saves files as windows-1250 bytes.
 */
#include "platform/text/StringList.h"

#include "platform/text/Cp1250.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <algorithm>

namespace zolvi {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

EStringListError sortedListError()
{
    return EStringListError(QStringLiteral("Operation not allowed on sorted list"));
}

EStringListError duplicateError()
{
    return EStringListError(QStringLiteral("String list does not allow duplicates"));
}

// A control character or blank; NUL is an ordinary character of a text.
bool isBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= u' ';
}

// Any of these would end or split an unquoted item when setDelimitedText reads it back.
bool needsQuotes(const QString &s, QChar delimiter, QChar quote)
{
    for (const QChar c : s)
        if (isBlank(c) || c == quote || c == delimiter)
            return true;
    return false;
}

// Runs f between BeginUpdate and EndUpdate, also when f throws.
template <typename F>
void withUpdate(StringList &list, F &&f)
{
    list.BeginUpdate();
    try {
        f();
    } catch (...) {
        list.EndUpdate();
        throw;
    }
    list.EndUpdate();
}

} // namespace

StringList::StringList(const QStringList &lines)
{
    // Fills the items directly, so no change is reported.
    for (const QString &s : lines)
        m_items.append({s, QVariant()});
}

void StringList::checkIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw EStringListError(listIndexError(index).message());
}

void StringList::Changed()
{
    // Suppressed inside an update: EndUpdate reports the whole batch once.
    if (m_updateCount == 0 && OnChange)
        OnChange(this);
}

void StringList::Changing()
{
    if (m_updateCount == 0 && OnChanging)
        OnChanging(this);
}

QString StringList::Strings(int index) const
{
    checkIndex(index, Count());
    return m_items[index].s;
}

void StringList::SetStrings(int index, const QString &s)
{
    if (m_sorted)
        throw sortedListError();
    checkIndex(index, Count());
    Changing();
    m_items[index].s = s;
    Changed();
}

QVariant StringList::Objects(int index) const
{
    checkIndex(index, Count());
    return m_items[index].object;
}

void StringList::SetObjects(int index, const QVariant &object)
{
    checkIndex(index, Count());
    Changing();
    m_items[index].object = object;
    Changed();
}

int StringList::Add(const QString &s)
{
    return AddObject(s, QVariant());
}

int StringList::AddObject(const QString &s, const QVariant &object)
{
    int index = Count();
    // Find sets index to the match or the insertion point; an unsorted list always appends at
    // Count(). With dupIgnore the existing item's index comes back and nothing is inserted, and
    // with dupAccept the new item goes before its equals.
    if (m_sorted && Find(s, index)) {
        if (m_duplicates == dupIgnore)
            return index;
        if (m_duplicates == dupError)
            throw duplicateError();
    }
    insertItem(index, s, object);
    return index;
}

void StringList::Insert(int index, const QString &s)
{
    InsertObject(index, s, QVariant());
}

void StringList::InsertObject(int index, const QString &s, const QVariant &object)
{
    if (m_sorted)
        throw sortedListError();
    // Count() itself is allowed and appends.
    if (index < 0 || index > Count())
        throw EStringListError(listIndexError(index).message());
    insertItem(index, s, object);
}

void StringList::insertItem(int index, const QString &s, const QVariant &object)
{
    Changing();
    m_items.insert(index, {s, object});
    Changed();
}

void StringList::Delete(int index)
{
    checkIndex(index, Count());
    Changing();
    m_items.removeAt(index);
    Changed();
}

void StringList::Clear()
{
    if (m_items.isEmpty())
        return;
    Changing();
    m_items.clear();
    Changed();
}

void StringList::Exchange(int index1, int index2)
{
    checkIndex(index1, Count());
    checkIndex(index2, Count());
    Changing();
    m_items.swapItemsAt(index1, index2);
    Changed();
}

void StringList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    // One update, so listeners see a single change; newIndex counts positions in the list after
    // the item was removed.
    withUpdate(*this, [&] {
        const QString s = Strings(curIndex);
        const QVariant o = Objects(curIndex);
        Delete(curIndex);
        InsertObject(newIndex, s, o);
    });
}

void StringList::AddStrings(const StringList &strings)
{
    // A copy first: the source may be this list.
    const QList<Item> items = strings.m_items;
    withUpdate(*this, [&] {
        for (const Item &i : items)
            AddObject(i.s, i.object);
    });
}

void StringList::AddStrings(const QStringList &strings)
{
    withUpdate(*this, [&] {
        for (const QString &s : strings)
            Add(s);
    });
}

void StringList::Assign(const StringList &source)
{
    // Clear would empty the source too, leaving nothing to copy.
    if (&source == this)
        return;
    withUpdate(*this, [&] {
        Clear();
        AddStrings(source);
    });
}

void StringList::Assign(const QStringList &source)
{
    withUpdate(*this, [&] {
        Clear();
        AddStrings(source);
    });
}

int StringList::CompareStrings(const QString &a, const QString &b) const
{
    return Cp1250::compare(a, b, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

int StringList::IndexOf(const QString &s) const
{
    // Sorted lists search by halves, so among duplicates the result is the one Find lands on;
    // unsorted lists return the first match. Both use CompareStrings, so a case-insensitive list
    // finds "abc" for "ABC".
    if (m_sorted) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(m_items[i].s, s) == 0)
            return i;
    return -1;
}

int StringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString &s = m_items[i].s;
        const int eq = s.indexOf(QLatin1Char('='));
        // The name is the text before the first "="; a line without one never matches.
        if (eq >= 0 && CompareStrings(s.left(eq), name) == 0)
            return i;
    }
    return -1;
}

int StringList::IndexOfObject(const QVariant &object) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[i].object == object)
            return i;
    return -1;
}

bool StringList::Find(const QString &s, int &index) const
{
    bool found = false;
    // Binary search for the place s fits. Example: in [a, b, c], looking for "b" hits mid 1 with c
    // == 0; unless duplicates are accepted lo becomes 1, the loop ends and index is 1. Looking for
    // "bb" moves lo to 2 past "b", then hi to 1 before "c", giving index 2, the insertion point.
    int lo = 0, hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(m_items[mid].s, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // With dupAccept the search goes on leftwards and ends at the first of a run of
                // equal items.
                if (m_duplicates != dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

void StringList::sortItems()
{
    // Stable, so items that compare equal keep their order.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const Item &a, const Item &b) { return CompareStrings(a.s, b.s) < 0; });
}

void StringList::Sort()
{
    // A sorted list is kept in order already.
    if (m_sorted || Count() < 2)
        return;
    Changing();
    sortItems();
    Changed();
}

void StringList::SetSorted(bool sorted)
{
    if (m_sorted == sorted)
        return;
    // Turning sorting off keeps the current order.
    if (sorted && Count() > 1) {
        Changing();
        sortItems();
        Changed();
    }
    m_sorted = sorted;
}

void StringList::SetCaseSensitive(bool caseSensitive)
{
    if (m_caseSensitive == caseSensitive)
        return;
    m_caseSensitive = caseSensitive;
    // The case setting changes the comparison, so a sorted list is put back in order under the new
    // one.
    if (m_sorted && Count() > 1) {
        Changing();
        sortItems();
        Changed();
    }
}

QString StringList::Text() const
{
    QString text;
    qsizetype size = 0;
    for (const Item &i : m_items)
        size += i.s.size() + 2;
    text.reserve(size);
    for (const Item &i : m_items) {
        text += i.s;
        text += kLineBreak;
    }
    return text;
}

void StringList::SetText(const QString &text)
{
    QList<Item> lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    // Each CR, LF or CRLF ends one line. Example: "a\r\n\nb" gives [a, "", b].
    while (i < n) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append({text.mid(start, i - start), QVariant()});
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = ++i;
    }
    // Text after the last break forms a line only when it is not empty, so "a\r\nb\r\n" gives [a,
    // b] and Text() reproduces it.
    if (start < n)
        lines.append({text.mid(start), QVariant()});

    withUpdate(*this, [&] {
        Clear();
        // Unsorted lines are moved in as they are; a sorted list adds them one by one so that
        // order and the duplicate policy apply.
        if (!m_sorted) {
            Changing();
            m_items = std::move(lines);
            Changed();
        } else {
            for (const Item &l : lines)
                Add(l.s);
        }
    });
}

QString StringList::CommaText() const
{
    return delimitedText(u',', u'"');
}

void StringList::SetCommaText(const QString &text)
{
    setDelimitedText(text, u',', u'"');
}

QString StringList::DelimitedText() const
{
    return delimitedText(m_delimiter, m_quoteChar);
}

void StringList::SetDelimitedText(const QString &text)
{
    setDelimitedText(text, m_delimiter, m_quoteChar);
}

QString StringList::delimitedText(QChar delimiter, QChar quote) const
{
    const QString quote1(quote), quote2 = QString(quote) + quote;
    // Written as a quote pair; otherwise a single empty item would give the same "" as an empty
    // list.
    if (Count() == 1 && m_items[0].s.isEmpty())
        return quote2;
    QString result;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            result += delimiter;
        const QString &s = m_items[i].s;
        // Example: the items a b and x"y are written quoted, the first for its blank and the
        // second with its inner quote doubled.
        if (needsQuotes(s, delimiter, quote)) {
            QString q = s;
            q.replace(quote1, quote2);
            result += quote + q + quote;
        } else {
            result += s;
        }
    }
    return result;
}

void StringList::setDelimitedText(const QString &text, QChar delimiter, QChar quote)
{
    withUpdate(*this, [&] {
        Clear();
        const qsizetype n = text.size();
        qsizetype p = 0;
        // Leading blanks and control characters are skipped; text of only blanks gives an empty
        // list.
        while (p < n && isBlank(text.at(p)))
            ++p;
        while (p < n) {
            QString s;
            if (text.at(p) == quote) {
                ++p;
                while (p < n) {
                    if (text.at(p) == quote) {
                        // A doubled quote inside a quoted item is one quote; a quote without a
                        // closing one takes the rest of the text.
                        if (p + 1 < n && text.at(p + 1) == quote) {
                            s += quote;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    s += text.at(p++);
                }
            } else {
                const qsizetype from = p;
                // An unquoted item ends at a blank or the delimiter, so "a b,c" gives three items:
                // a, b and c.
                while (p < n && !isBlank(text.at(p)) && text.at(p) != delimiter)
                    ++p;
                s = text.mid(from, p - from);
            }
            Add(s);
            while (p < n && isBlank(text.at(p)))
                ++p;
            if (p < n && text.at(p) == delimiter) {
                // A delimiter at the very end adds a final empty item, so ",," gives three empty
                // items.
                if (p + 1 == n)
                    Add(QString());
                do
                    ++p;
                while (p < n && isBlank(text.at(p)));
            }
        }
    });
}

QString StringList::Names(int index) const
{
    const QString s = Strings(index);
    const int eq = s.indexOf(QLatin1Char('='));
    // Lines without "=" have no name.
    return eq >= 0 ? s.left(eq) : QString();
}

QString StringList::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    // CompareStrings gives 0 only for texts of equal length, so name.size() is the length of the
    // matched name and the value starts right after its "=".
    return i >= 0 ? m_items[i].s.mid(name.size() + 1) : QString();
}

void StringList::SetValues(const QString &name, const QString &value)
{
    int i = IndexOfName(name);
    // An empty value removes the line.
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    if (i < 0)
        i = Add(QString());
    SetStrings(i, name + QLatin1Char('=') + value);
}

QString StringList::ValueFromIndex(int index) const
{
    // A negative index gives "" while an index past the end throws through Strings.
    if (index < 0)
        return QString();
    const QString s = Strings(index);
    const int eq = s.indexOf(QLatin1Char('='));
    return eq >= 0 ? s.mid(eq + 1) : QString();
}

void StringList::SetValueFromIndex(int index, const QString &value)
{
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    if (index < 0)
        index = Add(QString());
    // A line without "=" is a name without a value.
    const QString line = Strings(index);
    const int eq = line.indexOf(QLatin1Char('='));
    SetStrings(index, (eq >= 0 ? line.left(eq) : line) + QLatin1Char('=') + value);
}

void StringList::BeginUpdate()
{
    // Only the outermost BeginUpdate reports Changing; nested calls just count.
    if (m_updateCount == 0)
        Changing();
    ++m_updateCount;
}

void StringList::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (m_updateCount <= 0)
        return;
    if (--m_updateCount == 0)
        Changed();
}

void StringList::LoadFromFile(const QString &fileName)
{
    // Every byte decodes to one character, then SetText splits the lines.
    SetText(Cp1250::decode(readFileBytes(fileName)));
}

void StringList::SaveToFile(const QString &fileName) const
{
    // Characters without a windows-1250 byte are saved as "?".
    writeFileBytes(fileName, Cp1250::encode(Text()));
}

QStringList StringList::toStringList() const
{
    QStringList l;
    l.reserve(Count());
    for (const Item &i : m_items)
        l.append(i.s);
    return l;
}

} // namespace zolvi
