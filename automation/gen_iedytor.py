#!/usr/bin/env python3
"""Generates the member table, the typed client and the D-Bus introspection from IEdytor.def.

usage: gen_iedytor.py IEdytor.def zolvi_automation.h.in OUTDIR
"""
import sys
from pathlib import Path

TYPES = {"I4": ("i", "int32_t", "Type::I4"), "BSTR": ("s", "QString", "Type::BSTR"), "R8": ("d", "double", "Type::R8")}
BOUNDS = {"": "Bound::Name", "text": "Bound::Text", "message": "Bound::Message"}
DIRS = {"in": "Dir::In", "inout": "Dir::InOut", "retval": "Dir::RetVal"}
KINDS = {"method": "Kind::Method", "get": "Kind::Get", "put": "Kind::Put"}
MAX_PARAMS = 8


def fail(line_no, text):
    sys.exit(f"IEdytor.def:{line_no}: {text}")


def read_table(path):
    rows = []
    for no, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        cols = line.split()
        if len(cols) < 4:
            fail(no, "expected: position name kind dispid parameters...")
        pos, name, kind, dispid = int(cols[0]), cols[1], cols[2], int(cols[3], 16)
        if kind not in KINDS:
            fail(no, f"unknown kind {kind}")
        params = []
        bounds = []
        for p in cols[4:]:
            parts = p.split(":")
            if len(parts) == 3:
                parts.append("")
            if len(parts) != 4 or parts[1] not in TYPES or parts[2] not in DIRS or parts[3] not in BOUNDS:
                fail(no, f"bad parameter {p}")
            if parts[3] and (parts[1] != "BSTR" or parts[2] == "retval"):
                fail(no, f"only a text that comes in has a bound: {p}")
            params.append(tuple(parts[:3]))
            bounds.append(BOUNDS[parts[3]] if parts[1] == "BSTR" and parts[2] != "retval" else "Bound::None")
        if any(d == "retval" for _, _, d in params[:-1]):
            fail(no, "the retval must be the last parameter")
        if len(params) > MAX_PARAMS:
            fail(no, "too many parameters")
        if rows and pos != rows[-1]["pos"] + 1:
            fail(no, f"position {pos} does not follow {rows[-1]['pos']}")
        dbus = ("put_" + name) if kind == "put" else name
        ins = "".join(TYPES[t][0] for _, t, d in params if d in ("in", "inout"))
        outs = "".join(TYPES[t][0] for _, t, d in params if d == "inout")
        outs += "".join(TYPES[t][0] for _, t, d in params if d == "retval")
        rows.append(dict(pos=pos, name=name, kind=kind, dispid=dispid, params=params, bounds=bounds, dbus=dbus,
                         ins=ins, outs=outs))
    return rows


def table_inc(rows):
    out = ["// Generated from IEdytor.def by gen_iedytor.py; do not edit."]
    for r in rows:
        ps = ", ".join(f'{{"{n}", {TYPES[t][2]}, {DIRS[d]}, {b}}}' for (n, t, d), b in zip(r["params"], r["bounds"]))
        out.append(f'{{{r["pos"]}, "{r["name"]}", {KINDS[r["kind"]]}, 0x{r["dispid"]:02X}, "{r["dbus"]}", '
                   f'"{r["ins"]}", "{r["outs"]}", {len(r["params"])}, {{{ps}}}}},')
    return "\n".join(out) + "\n"


def cpp_param(n, t, d):
    ctype = TYPES[t][1]
    if d == "inout":
        return f"{ctype} &{n}"
    return f"const QString &{n}" if t == "BSTR" else f"{ctype} {n}"


def client_signature(r, qualified=False):
    ret = next((TYPES[t][1] for _, t, d in r["params"] if d == "retval"), "void")
    args = ", ".join(cpp_param(*p) for p in r["params"] if p[2] != "retval")
    return ret, f'{"Edytor::" if qualified else ""}{r["dbus"]}({args})'


def client_decl(rows):
    out = ["// Generated from IEdytor.def by gen_iedytor.py; do not edit.",
           "// The typed members of Edytor, one per row of the table (a put is put_ + the name)."]
    for r in rows:
        ret, sig = client_signature(r)
        out.append(f"{ret} {sig};")
    return "\n".join(out) + "\n"


def client_impl(rows):
    out = ["// Generated from IEdytor.def by gen_iedytor.py; do not edit."]
    conv = {"I4": "toInt()", "BSTR": "toString()", "R8": "toDouble()"}
    for i, r in enumerate(rows):
        ret, sig = client_signature(r, True)
        args = [p for p in r["params"] if p[2] != "retval"]
        lst = ", ".join(f"QVariant({n})" for n, _, _ in args)
        body = [f"{ret} {sig}", "{", f"    QVariantList args{{{lst}}};",
                f"    {'const QVariant result = ' if ret != 'void' else ''}invoke(members()[{i}], args);"]
        for k, (n, t, d) in enumerate(args):
            if d == "inout":
                body.append(f"    {n} = args.at({k}).{conv[t]};")
        if ret != "void":
            t = next(t for _, t, d in r["params"] if d == "retval")
            body.append(f"    return result.{conv[t]};")
        body.append("}")
        out.extend(body)
    return "\n".join(out) + "\n"


C_TYPES = {"I4": "int32_t", "BSTR": "char *", "R8": "double"}
C_VALUE = {"I4": "ZOLVI_I4", "BSTR": "ZOLVI_BSTR", "R8": "ZOLVI_R8"}
C_FIELD = {"I4": "i4", "BSTR": "text", "R8": "r8"}


def c_param(n, t, d):
    if d == "in":
        return "const char *" + n if t == "BSTR" else f"{C_TYPES[t]} {n}"
    return f"{C_TYPES[t]}{'' if t == 'BSTR' else ' '}*{n}"


def c_signature(r):
    params = ["zolvi_editor *editor"] + [c_param(*p) for p in r["params"]]
    return f'int zolvi_{r["dbus"]}({", ".join(params)})'


def c_header(rows, template):
    out = []
    for r in rows:
        out.append(f'/* {r["name"]} ({r["kind"]}, position {r["pos"]}) */')
        out.append(f"ZOLVI_AUTOMATION_API {c_signature(r)};")
    marker = "@MEMBERS@"
    if template.count(marker) != 1:
        sys.exit("zolvi_automation.h.in: expected one @MEMBERS@")
    return template.replace(marker, "\n".join(out))


def c_impl(rows):
    out = ["// Generated from IEdytor.def by gen_iedytor.py; do not edit."]
    for i, r in enumerate(rows):
        args = [p for p in r["params"] if p[2] != "retval"]
        ret = next((p for p in r["params"] if p[2] == "retval"), None)
        body = [c_signature(r), "{"]
        items = []
        for n, t, d in args:
            if d == "in":
                value = f"const_cast<char *>({n})" if t == "BSTR" else n
            else:
                value = f"{n} ? *{n} : nullptr" if t == "BSTR" else f"{n} ? *{n} : 0"
            items.append(f"cValue({C_VALUE[t]}, {value})")
        body.append(f"    zolvi_value args[{max(len(args), 1)}] = {{{', '.join(items) if items else 'zolvi_value{}'}}};")
        body.append("    zolvi_value result{};")
        body.append(f"    const int rc = callMember(editor, members()[{i}], args, {len(args)}, &result);")
        body.append("    if (rc != ZOLVI_OK)")
        body.append("        return rc;")
        for k, (n, t, d) in enumerate(args):
            if d == "inout":
                body.append(f"    if ({n})")
                body.append(f"        *{n} = args[{k}].{C_FIELD[t]};")
                if t == "BSTR":
                    body.append("    else")
                    body.append(f"        std::free(args[{k}].text);")
        if ret:
            n, t, _ = ret
            body.append(f"    if ({n})")
            body.append(f"        *{n} = result.{C_FIELD[t]};")
            if t == "BSTR":
                body.append("    else")
                body.append("        std::free(result.text);")
        body.append("    return ZOLVI_OK;")
        body.append("}")
        out.extend(body)
    return "\n".join(out) + "\n"


def introspection(rows):
    out = ['<interface name="Zolvi.IEdytor">',
           '  <method name="CreateInstance"><arg name="object" type="o" direction="out"/></method>',
           '  <method name="Release"/>']
    for r in rows:
        args = []
        for n, t, d in r["params"]:
            if d in ("in", "inout"):
                args.append(f'<arg name="{n}" type="{TYPES[t][0]}" direction="in"/>')
        for n, t, d in r["params"]:
            if d == "inout":
                args.append(f'<arg name="{n}" type="{TYPES[t][0]}" direction="out"/>')
        for n, t, d in r["params"]:
            if d == "retval":
                args.append(f'<arg name="{n}" type="{TYPES[t][0]}" direction="out"/>')
        out.append(f'  <method name="{r["dbus"]}">{"".join(args)}</method>')
    out.append("</interface>")
    return "\n".join(out) + "\n"


def main():
    rows = read_table(sys.argv[1])
    template = Path(sys.argv[2]).read_text(encoding="utf-8")
    outdir = Path(sys.argv[3])
    outdir.mkdir(parents=True, exist_ok=True)
    xml = introspection(rows)
    files = {
        "IEdytorTable.inc": table_inc(rows),
        "IEdytorClient.inc": client_decl(rows),
        "IEdytorClientMethods.inc": client_impl(rows),
        "zolvi_automation.h": c_header(rows, template),
        "IEdytorC.inc": c_impl(rows),
        "Zolvi.IEdytor.xml": xml,
        "IEdytorIntrospection.inc": 'R"zolvi(' + xml + ')zolvi"\n',
    }
    for name, text in files.items():
        p = outdir / name
        if not p.exists() or p.read_text(encoding="utf-8") != text:
            p.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
