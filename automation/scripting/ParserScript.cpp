// Scripts' tag parser: the classes TTag and THtmlParser, created and freed by the scripts themselves.
#include "automation/scripting/ScriptAdapters.h"
#include "automation/scripting/ScriptMemberTable.h"

#include "app/config/TagParser.h"
#include "platform/text/StringList.h"
#include "script/HostRegistry.h"

#include <memory>

namespace zolvi {

namespace {

// An object handle whose object's lifetime a token tells, so that the parts it hands out (the current
// tag, a tag's parameter list) read as freed once the object is gone.
class TokenedHandle : public ObjectHandle
{
public:
    using ObjectHandle::ObjectHandle;
    // An expired token means the object is gone. Parts made from this handle copy the token, so
    // they expire at the same time.
    virtual std::weak_ptr<void> token() const = 0;
};

// A tag or parser made by a script: freed by Free or at the end of the run.
template <class T> class ScriptObjectHandle final : public TokenedHandle
{
public:
    // Each Create builds a new default-constructed T that this handle owns alone.
    ScriptObjectHandle() : TokenedHandle(ClassRef::of<T>(), ScriptOwned), m_p(std::make_unique<T>()) {}
    void *pointer() const override { return m_p.get(); }
    void free() override
    {
        // Resetting m_alive expires every token copied from this handle. Part handles and borrowed
        // lists made from this object then read as freed.
        m_alive.reset();
        m_p.reset();
    }
    std::weak_ptr<void> token() const override { return m_alive; }

private:
    // This allocation serves only as a lifetime marker, and its content is never read. Only weak
    // copies of it leave the handle.
    std::shared_ptr<void> m_alive = std::make_shared<char>();
    std::unique_ptr<T> m_p;
};

// A part of another object, alive while its owner is.
class PartHandle final : public TokenedHandle
{
public:
    // `alive` is the owner's token. Because the part is HostOwned and free() does nothing, a
    // script's Free on a part leaves the owner's object untouched.
    PartHandle(void *p, ClassRef cls, std::weak_ptr<void> alive)
        : TokenedHandle(cls, HostOwned), m_p(p), m_alive(std::move(alive)) {}
    // Once the owner's token has expired, this returns nullptr rather than the old address. A tag
    // kept after its parser's Free therefore reads as freed.
    void *pointer() const override { return m_alive.expired() ? nullptr : m_p; }
    void free() override {}
    std::weak_ptr<void> token() const override { return m_alive; }

private:
    void *m_p;
    std::weak_ptr<void> m_alive;
};

// For a handle that is not a TokenedHandle, this gives an empty weak_ptr. That pointer is expired
// from the start, so anything borrowed through it reads as freed at once.
std::weak_ptr<void> tokenOf(const ScriptValue &self)
{
    const auto *h = dynamic_cast<const TokenedHandle *>(self.handle());
    return h ? h->token() : std::weak_ptr<void>();
}

TTag *tag(ScriptArgs &a)
{
    return a.object<TTag>();
}

THtmlParser *parser(ScriptArgs &a)
{
    return a.object<THtmlParser>();
}

constexpr int T = stText, B = stBoolean, O = stObject, Any = stAny;

const ScriptMemberRow kTagMembers[] = {
    {"Create", false, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &) { v = ScriptValue::fromHandle(new ScriptObjectHandle<TTag>); }},
    {"Text", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = tag(a)->Text(); }},
    {"Text", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { tag(a)->SetText(v.toString()); }},
    {"Name", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = tag(a)->Name(); }},
    {"Name", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { tag(a)->SetName(v.toString()); }},
    // The tag's own list: changing it changes the tag.
    {"Params", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &a) {
         // A tag obtained from a parser's Tag carries the parser's token. Its Params list is
         // therefore freed with the parser, not merely with the tag handle.
         v = BorrowedStringList(&tag(a)->Params(), tokenOf(a.self));
     }},
};

const ScriptMemberRow kParserMembers[] = {
    {"Create", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &) { v = ScriptValue::fromHandle(new ScriptObjectHandle<THtmlParser>); }},
    {"Text", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = parser(a)->Text(); }},
    {"Text", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { parser(a)->SetText(v.toString()); }},
    // The parser's own tag, or nil.
    {"Tag", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &a) {
         // Each read wraps the current tag in a new PartHandle tied to the parser's token. When
         // the parser has no current tag, the script gets nil.
         TTag *current = parser(a)->Tag();
         v = current ? ScriptValue::fromHandle(new PartHandle(current, ClassRef::of<TTag>(), tokenOf(a.self)))
                     : ScriptValue::nil();
     }},
    {"RemoveTag", false, 0, {0}, O, [](ScriptValue &, ScriptArgs &a) { parser(a)->RemoveTag(); }},
    {"InsertTag", false, 1, {Any}, O, [](ScriptValue &, ScriptArgs &a) {
         const TTag *inserted = a[0].toObject<TTag>();
         // If the argument gives no TTag, the call stops with the nil error before the parser is
         // touched.
         if (!inserted)
             ScriptArgs::throwNil();
         parser(a)->InsertTag(*inserted);
     }},
    {"InsertText", false, 1, {T}, O, [](ScriptValue &, ScriptArgs &a) { parser(a)->InsertText(a[0].toString()); }},
    {"NextTag", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = parser(a)->NextTag(); }},
    {"PrevTag", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = parser(a)->PrevTag(); }},
    {"GotoBeginning", false, 0, {0}, B, [](ScriptValue &, ScriptArgs &a) { parser(a)->GotoBeginning(); }},
    {"GotoEnd", false, 0, {0}, B, [](ScriptValue &, ScriptArgs &a) { parser(a)->GotoEnd(); }},
    {"LoadFromFile", false, 1, {T}, B, [](ScriptValue &, ScriptArgs &a) { parser(a)->LoadFromFile(a[0].toString()); }},
    {"SaveToFile", false, 1, {T}, B, [](ScriptValue &, ScriptArgs &a) { parser(a)->SaveToFile(a[0].toString()); }},
    {"TextBetween", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = parser(a)->TextBetween(); }},
    {"TextBetween", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { parser(a)->SetTextBetween(v.toString()); }},
};

} // namespace

void RegisterHtmlparserAdapter(HostRegistry &adapter)
{
    // Both classes go into the unit "Htmlparser", TTag before THtmlParser.
    const QString unit = QStringLiteral("Htmlparser");
    RegisterMemberTable(adapter, unit, ClassRef::of<TTag>(), QStringLiteral("TTag"), kTagMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<THtmlParser>(), QStringLiteral("THtmlParser"), kParserMembers);
}

} // namespace zolvi
