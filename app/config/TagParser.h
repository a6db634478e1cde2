#pragma once
// A tag-level reader and editor of XML-like text: walks from one "<...>" to the next, gives the
// current tag (name and raw parameters) and the text between tags, and rewrites either in place.
// No nesting, entities, comments or declarations. Positions are 1-based character positions.
#include "platform/text/StringList.h"

#include <QString>
#include <functional>

namespace zolvi {

class TTag;

// A tag's parameters exactly as written (`caption="Plik"`); every change notifies the owning tag.
class TParams : public StringList
{
public:
    TTag *fTag = nullptr;

protected:
    void Changed() override;
};

class TTag
{
public:
    TTag();
    TTag(const TTag &) = delete;
    TTag &operator=(const TTag &) = delete;

    // Upper case (ASCII letters only): readers compare names through it.
    QString Name() const;
    // Stores a different name (case-sensitive comparison) and notifies.
    void SetName(const QString &name);
    QString StoredName() const { return m_name; }

    // The stored name, then every parameter preceded by one blank.
    QString Text() const;
    // Parses "name param param..."; only the blank separates, quotes group.
    void SetText(const QString &text);

    TParams &Params() { return m_params; }
    const TParams &Params() const { return m_params; }

    std::function<void()> OnChange;
    void DoChange();

private:
    QString m_name;
    TParams m_params;
};

class THtmlParser
{
public:
    THtmlParser();
    THtmlParser(const THtmlParser &) = delete;
    THtmlParser &operator=(const THtmlParser &) = delete;

    const QString &Text() const { return m_text; }
    void SetText(const QString &text); // and GotoBeginning

    // The current tag, or nullptr when none is current.
    TTag *Tag() { return m_tagStart ? &m_tag : nullptr; }

    const QString &TextBetween() const { return m_textBetween; }
    void SetTextBetween(const QString &text);

    bool NextTag() { return MoveToTag(true); }
    bool PrevTag() { return MoveToTag(false); }
    void GotoBeginning();
    void GotoEnd();

    void InsertTag(const TTag &tag);
    void InsertText(const QString &text);
    void RemoveTag();

    // Lines end at CR, LF or CR LF; the text holds them each followed by CR LF. windows-1250.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;

    int Position() const { return m_position; }
    int TagStart() const { return m_tagStart; }
    int TagLength() const { return m_tagLength; }
    int ContentStart() const { return m_contentStart; }

    // 1-based; 0 when not found.
    static int FindCharForward(const QString &text, QChar ch, int from);
    static int FindCharBackward(const QString &text, QChar ch, int from);

private:
    void CheckPosition();
    bool MoveToTag(bool forward);
    void SetTagText(const QString &text);
    void ClearTag();
    void ClearTextBetween();
    void TagChanged();
    QString span(int from, int to) const; // characters from..to inclusive

    QString m_text;
    QString m_textBetween;
    TTag m_tag;
    int m_position = 0;
    int m_tagStart = 0;
    int m_tagLength = 0;
    int m_contentStart = 0;
};

} // namespace zolvi
