#pragma once
// A list of strings with an object per line: the host's and the scripts' string list. Errors are
// EStringListError ("List index out of bounds (%d)", "String list does not allow duplicates",
// "Operation not allowed on sorted list"); file errors are EFileError.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace zolvi {

enum TDuplicates { dupIgnore, dupAccept, dupError };

class StringList
{
public:
    using NotifyEvent = std::function<void(StringList *sender)>;

    StringList() = default;
    explicit StringList(const QStringList &lines);
    StringList(const StringList &) = delete;
    StringList &operator=(const StringList &) = delete;
    virtual ~StringList() = default;

    int Count() const { return int(m_items.size()); }
    QString Strings(int index) const;
    void SetStrings(int index, const QString &s);
    QString operator[](int index) const { return Strings(index); }
    QVariant Objects(int index) const;
    void SetObjects(int index, const QVariant &object);

    int Add(const QString &s);
    int AddObject(const QString &s, const QVariant &object);
    void Insert(int index, const QString &s);
    void InsertObject(int index, const QString &s, const QVariant &object);
    void Delete(int index);
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    void AddStrings(const StringList &strings);
    void AddStrings(const QStringList &strings);
    void Assign(const StringList &source); // lines and objects; not Sorted/Duplicates/CaseSensitive
    void Assign(const QStringList &source);

    int IndexOf(const QString &s) const;
    int IndexOfName(const QString &name) const;
    int IndexOfObject(const QVariant &object) const;
    // Sorted lists only: true when found; index = the first match or the insertion point.
    bool Find(const QString &s, int &index) const;
    void Sort(); // no-op on a Sorted list (already in order)

    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return m_duplicates; }
    void SetDuplicates(TDuplicates d) { m_duplicates = d; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool caseSensitive);
    int CompareStrings(const QString &a, const QString &b) const;

    // Each line followed by CR LF; setting splits on CR LF, LF or CR.
    QString Text() const;
    void SetText(const QString &text);
    QString CommaText() const;
    void SetCommaText(const QString &text);
    // CommaText with the list's own delimiter and quote character (',' and '"' at first).
    QString DelimitedText() const;
    void SetDelimitedText(const QString &text);
    QChar Delimiter() const { return m_delimiter; }
    void SetDelimiter(QChar c) { m_delimiter = c; }
    QChar QuoteChar() const { return m_quoteChar; }
    void SetQuoteChar(QChar c) { m_quoteChar = c; }

    QString Names(int index) const; // the part before the first "=", "" without one
    QString Values(const QString &name) const;
    void SetValues(const QString &name, const QString &value); // "" deletes the line
    // A line without "=" is a name without a value: "" here, and setting a value keeps the name.
    QString ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, const QString &value);

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }
    NotifyEvent OnChange;
    NotifyEvent OnChanging;

    // windows-1250, lines ending in CR LF; a system path through the path layer.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;

    QStringList toStringList() const;

protected:
    // Called on every change (also inside BeginUpdate/EndUpdate, and when EndUpdate closes the
    // outermost update); they fire OnChange / OnChanging only outside an update.
    virtual void Changed();
    virtual void Changing();

private:
    struct Item
    {
        QString s;
        QVariant object;
    };
    void checkIndex(int index, int count) const;
    void insertItem(int index, const QString &s, const QVariant &object);
    void sortItems();
    QString delimitedText(QChar delimiter, QChar quote) const;
    void setDelimitedText(const QString &text, QChar delimiter, QChar quote);

    QList<Item> m_items;
    bool m_sorted = false;
    bool m_caseSensitive = false;
    TDuplicates m_duplicates = dupIgnore;
    int m_updateCount = 0;
    QChar m_delimiter = u',';
    QChar m_quoteChar = u'"';
};

} // namespace zolvi
