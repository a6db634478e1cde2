/*
 * Registry of host-visible classes, members, global functions and record types. Each class is a
 * ClassEntry that owns its members and holds separate lower-case getter and setter tables. At
 * registration it is linked to the nearest registered base class, found in this registry or, for a
 * host registry, in runtimeClassRegistry, and member lookup then walks that parent chain. A class
 * must be registered before its members, and a base before the classes derived from it, or the
 * link is not found. Every registration records its unit name once, compared without case.
 */
#include "script/HostRegistry.h"
#include "script/Ast.h"
#include "script/ScriptErrors.h"

namespace zolvi {

// findMember and the register calls static_cast ScriptClass pointers to this type. That holds
// because every class a HostRegistry creates is a ClassEntry. store owns the members; the two
// hashes only point into it.
struct HostRegistry::ClassEntry : ScriptClass
{
    QHash<QString, ScriptMember *> getters;
    QHash<QString, ScriptMember *> setters;
    std::vector<std::unique_ptr<ScriptMember>> store;
};

void ScriptArgs::throwNil() { scriptError(QStringLiteral("Object reference is nil"), "EAccessViolation"); }

// Walks this class and its parents, so a class is a itself, and a null other gives false.
bool ScriptClass::isA(const ScriptClass *other) const
{
    for (const ScriptClass *c = this; c; c = c->parent)
        if (c == other)
            return true;
    return false;
}

// interpreterOwn stops base lookups from reaching runtimeClassRegistry, so the interpreter's own
// registry searches only itself.
HostRegistry::HostRegistry(bool interpreterOwn) : m_interpreterOwn(interpreterOwn) {}
HostRegistry::~HostRegistry() = default;

static std::vector<int> typeList(std::initializer_list<int> types) { return std::vector<int>(types); }

// Linear search in registration order; an unregistered class throws rather than returning null.
ScriptClass *HostRegistry::classFor(const ClassRef &ref, const char *what)
{
    for (auto &e : m_classes)
        if (e->ref == ref)
            return e.get();
    // Members are registered after their class; anything else is a fault of the registering code.
    throw Error(QStringLiteral("%1: class not registered").arg(QLatin1String(what)));
}

void HostRegistry::RegisterScriptClass(const QString &unitName, ClassRef cls, const QString &scriptName)
{
    auto e = std::make_unique<ClassEntry>();
    e->unitName = unitName;
    e->name = scriptName;
    e->ref = cls;
    // Nearest registered base class, here or among the interpreter's own (TStrings, TObject).
    auto findBase = [this](const ClassRef &r) -> const ScriptClass * {
        if (const ScriptClass *c = findClass(r))
            return c;
        return m_interpreterOwn ? nullptr : runtimeClassRegistry().findClass(r);
    };
    // For a QObject class, the meta-object chain is climbed from the direct superclass until one
    // is registered; if only the grandparent is registered, it becomes the parent. Otherwise only
    // the single named base type is looked up, with no further climbing.
    if (cls.meta) {
        for (const QMetaObject *m = cls.meta->superClass(); m && !e->parent; m = m->superClass()) {
            ClassRef r;
            r.meta = m;
            e->parent = findBase(r);
        }
    } else if (cls.baseTypeName) {
        ClassRef r;
        r.typeName = cls.baseTypeName;
        e->parent = findBase(r);
    }
    // A later class with the same script name replaces the earlier one in name lookup, though both
    // stay in m_classes.
    m_classesByName.insert(scriptName.toLower(), e.get());
    if (!m_units.contains(unitName, Qt::CaseInsensitive))
        m_units << unitName;
    m_classes.push_back(std::move(e));
}

void HostRegistry::RegisterScriptGetter(ClassRef cls, const QString &member, ScriptCallback callback, int paramCount,
                                        std::initializer_list<int> paramTypes, int resultType)
{
    ScriptClass *c = classFor(cls, "RegisterScriptGetter");
    ClassEntry *e = static_cast<ClassEntry *>(c);
    // The class's store owns the member, and the getter table is keyed by the lower-case name. A
    // second getter of the same name replaces the first in lookup but stays in store.
    auto m = std::make_unique<ScriptMember>(ScriptMember{member, std::move(callback), paramCount, typeList(paramTypes), resultType});
    e->getters.insert(member.toLower(), m.get());
    e->store.push_back(std::move(m));
}

void HostRegistry::RegisterScriptSetter(ClassRef cls, const QString &member, ScriptCallback callback, int paramCount,
                                        std::initializer_list<int> paramTypes)
{
    ScriptClass *c = classFor(cls, "RegisterScriptSetter");
    ClassEntry *e = static_cast<ClassEntry *>(c);
    // Setters have no result, so their result type is stored as 0.
    auto m = std::make_unique<ScriptMember>(ScriptMember{member, std::move(callback), paramCount, typeList(paramTypes), 0});
    e->setters.insert(member.toLower(), m.get());
    e->store.push_back(std::move(m));
}

void HostRegistry::RegisterScriptFunction(const QString &unitName, const QString &name, ScriptCallback callback,
                                          int paramCount, std::initializer_list<int> paramTypes, int resultType)
{
    // Global functions are owned by m_functionStore and looked up by lower-case name; a repeated
    // name replaces the earlier one.
    auto m = std::make_unique<ScriptMember>(ScriptMember{name, std::move(callback), paramCount, typeList(paramTypes), resultType});
    m_functions.insert(name.toLower(), m.get());
    m_functionStore.push_back(std::move(m));
    if (!m_units.contains(unitName, Qt::CaseInsensitive))
        m_units << unitName;
}

const ScriptClass *HostRegistry::findClass(const QString &name) const
{
    // This lower-cases the name itself, unlike findFunction and findRecord, whose callers must
    // pass a lower-case name.
    return m_classesByName.value(name.toLower());
}

const ScriptClass *HostRegistry::findClass(const ClassRef &ref) const
{
    for (auto &e : m_classes)
        if (e->ref == ref)
            return e.get();
    return nullptr;
}

// A QObject is matched by its own meta-object chain, most derived first, so an unregistered
// subclass still finds its registered ancestor. Other objects are matched by their class reference
// alone, and a null handle gives nullptr.
const ScriptClass *HostRegistry::classOf(const ObjectHandle *h) const
{
    if (!h)
        return nullptr;
    if (QObject *o = h->qobject()) {
        for (const QMetaObject *m = o->metaObject(); m; m = m->superClass()) {
            ClassRef r;
            r.meta = m;
            if (const ScriptClass *c = findClass(r))
                return c;
        }
        return nullptr;
    }
    return findClass(h->classRef());
}

const ScriptMember *HostRegistry::findMember(const ScriptClass *cls, const QString &name, bool exactClass,
                                          bool setter) const
{
    // Climbs the parent chain so that a member registered on a base serves derived objects;
    // exactClass checks only cls itself. name must already be lower-case.
    for (const ScriptClass *c = cls; c; c = c->parent) {
        auto *e = static_cast<const ClassEntry *>(c);
        if (ScriptMember *m = (setter ? e->setters : e->getters).value(name))
            return m;
        if (exactClass)
            break;
    }
    return nullptr;
}

const ScriptMember *HostRegistry::findGetter(const ScriptClass *cls, const QString &name, bool exactClass) const
{
    return findMember(cls, name, exactClass, false);
}

const ScriptMember *HostRegistry::findSetter(const ScriptClass *cls, const QString &name, bool exactClass) const
{
    return findMember(cls, name, exactClass, true);
}

const ScriptMember *HostRegistry::findFunction(const QString &name) const { return m_functions.value(name); }

RecordTypeRef HostRegistry::RegisterScriptRecord(const QString &unitName, const QString &name,
                                                 std::initializer_list<std::pair<const char *, int>> fields)
{
    auto rt = std::make_shared<ScriptRecordType>();
    rt->name = name;
    for (const auto &f : fields) {
        auto t = std::make_shared<TypeDesc>();
        // The stVar bit is masked off before mapping. Any other code, such as stAny, leaves base
        // as the new TypeDesc was built.
        switch (f.second & ~stVar) {
        case stInteger: t->base = TypeDesc::Int; break;
        case stDouble: t->base = TypeDesc::Double; break;
        case stDate: t->base = TypeDesc::Date; break;
        case stBoolean: t->base = TypeDesc::Bool; break;
        case stText: t->base = TypeDesc::Str; break;
        case stObject: t->base = TypeDesc::Obj; break;
        default: break;
        }
        const QString n = QString::fromUtf8(f.first);
        // Each field keeps both its written name and its lower-case name.
        rt->fields.push_back({n, n.toLower(), t});
    }
    // A record type with the same lower-case name replaces the earlier one.
    m_records.insert(name.toLower(), rt);
    if (!m_units.contains(unitName, Qt::CaseInsensitive))
        m_units << unitName;
    return rt;
}

RecordTypeRef HostRegistry::findRecord(const QString &name) const { return m_records.value(name); }

bool HostRegistry::isUnit(const QString &name) const { return m_units.contains(name, Qt::CaseInsensitive); }

// A function-local static, built on first use and shared by the whole process. It is constructed
// without interpreterOwn, so its base lookups can reach runtimeClassRegistry.
HostRegistry &GlobalScriptAdapter()
{
    static HostRegistry registry;
    return registry;
}

} // namespace zolvi
